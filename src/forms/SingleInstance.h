// SingleInstance: the system-wide token "Vermo.exe" that lets only one copy of the program run.
#pragma once

#include <filesystem>

namespace vermo::forms {

class SingleInstance {
  public:
    enum class Outcome { First, AlreadyRunning, Failed };

    // Takes the lock file named after "Vermo.exe" in $XDG_RUNTIME_DIR (else the temporary
    // directory). The kernel releases the lock when the process ends, however it ends.
    SingleInstance();
    // The same in a chosen directory (for tests).
    explicit SingleInstance(const std::filesystem::path& directory);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const { return m_outcome; }

    static std::filesystem::path defaultDirectory();

  private:
    int m_fd = -1;
    Outcome m_outcome = Outcome::Failed;
};

} // namespace vermo::forms
