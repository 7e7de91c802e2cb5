// SingleInstance: the system-wide token "Vermo.exe" that lets only one copy of the program run.
#pragma once

#include <filesystem>

namespace vermo::forms {

class SingleInstance {
  public:
    enum class Outcome { First, AlreadyRunning, Failed };

    // Takes the lock file named after "Vermo.exe" in the user's own directory (see
    // defaultDirectory), never following a link. The kernel releases the lock when the
    // process ends, however it ends.
    SingleInstance();
    // The same in a chosen directory (for tests); an empty one fails.
    explicit SingleInstance(const std::filesystem::path& directory);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const { return m_outcome; }

    // $XDG_RUNTIME_DIR when it is private to the user, else privateDirectory of the temporary
    // directory; empty when there is no such place.
    static std::filesystem::path defaultDirectory();
    // parent/vermo-<uid>, made with mode 0700 when missing; empty unless it is then a real
    // directory of the user's own that nobody else can enter.
    static std::filesystem::path privateDirectory(const std::filesystem::path& parent);
    static bool isPrivateDirectory(const std::filesystem::path& directory);

  private:
    int m_fd = -1;
    Outcome m_outcome = Outcome::Failed;
};

} // namespace vermo::forms
