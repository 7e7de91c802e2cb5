// SingleInstance: the system-wide token "Vermo.exe" that lets only one copy of the program run.
#pragma once

#include <filesystem>
#include <string>

namespace vermo::forms {

class SingleInstance {
  public:
    enum class Outcome { First, AlreadyRunning, Refused };

    // A directory for the lock, or why there is none (the place and the reason).
    struct Place {
        std::filesystem::path directory;
        std::string refusal;
    };

    // Takes the lock file named after "Vermo.exe" in the user's own directory (see
    // defaultPlace), never following a link. The kernel releases the lock when the process
    // ends, however it ends.
    SingleInstance();
    // The same in a chosen place (for tests).
    explicit SingleInstance(const Place& place);
    explicit SingleInstance(const std::filesystem::path& directory);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const { return m_outcome; }
    // For Refused: the message that names the refused place and the reason.
    const std::string& refusal() const { return m_refusal; }

    // placeAmong($XDG_RUNTIME_DIR, /run/user/<uid>, the temporary directory).
    static Place defaultPlace();
    // The runtime directory when it is private to the user; else the session's directory
    // (what the runtime directory is where a login session has one, so a start without the
    // variable, from su or a service, finds the same lock as one from the desktop); else
    // privatePlace of the temporary directory.
    static Place placeAmong(const char* runtime, const std::filesystem::path& session,
                            const std::filesystem::path& temp);
    // parent/vermo-<uid>, made with mode 0700 when missing; refused unless it is then a real
    // directory of the user's own that nobody else can enter.
    static Place privatePlace(const std::filesystem::path& parent);
    // Empty when the directory is private to the user, else the reason it is not.
    static std::string whyNotPrivate(const std::filesystem::path& directory);

  private:
    void refuse(const std::filesystem::path& place, const std::string& reason);

    int m_fd = -1;
    Outcome m_outcome = Outcome::Refused;
    std::string m_refusal;
};

} // namespace vermo::forms
