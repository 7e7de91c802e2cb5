// SingleInstance: an flock'ed file; a second flock on it fails while the first holder lives.
#include "forms/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vermo::forms {

namespace {
const char* const kTokenName = "Vermo.exe.lock";
}

std::filesystem::path SingleInstance::defaultDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    std::error_code ignored;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ignored);
    return temp.empty() ? std::filesystem::path("/tmp") : temp;
}

SingleInstance::SingleInstance() : SingleInstance(defaultDirectory()) {}

SingleInstance::SingleInstance(const std::filesystem::path& directory) {
    std::filesystem::path file = directory / kTokenName;
    m_fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        m_outcome = Outcome::Failed;
        return;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_outcome = Outcome::First;
        return;
    }
    m_outcome = errno == EWOULDBLOCK ? Outcome::AlreadyRunning : Outcome::Failed;
    ::close(m_fd);
    m_fd = -1;
}

SingleInstance::~SingleInstance() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace vermo::forms
