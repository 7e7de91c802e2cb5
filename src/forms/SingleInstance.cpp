// SingleInstance: an flock'ed file; a second flock on it fails while the first holder lives.
#include "forms/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vermo::forms {

namespace {

const char* const kTokenName = "Vermo.exe.lock";

} // namespace

bool SingleInstance::isPrivateDirectory(const std::filesystem::path& directory) {
    struct stat info {};
    return ::lstat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 0077) == 0;
}

std::filesystem::path SingleInstance::privateDirectory(const std::filesystem::path& parent) {
    std::filesystem::path directory = parent / ("vermo-" + std::to_string(::geteuid()));
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    // Someone else's directory, a link or a directory others can write would let them hold
    // or replace the lock: such a place is refused, never repaired.
    return isPrivateDirectory(directory) ? directory : std::filesystem::path();
}

std::filesystem::path SingleInstance::defaultDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        if (isPrivateDirectory(runtime))
            return runtime;
    std::error_code ignored;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ignored);
    return privateDirectory(temp.empty() ? std::filesystem::path("/tmp") : temp);
}

SingleInstance::SingleInstance() : SingleInstance(defaultDirectory()) {}

SingleInstance::SingleInstance(const std::filesystem::path& directory) {
    if (directory.empty())
        return;
    std::filesystem::path file = directory / kTokenName;
    m_fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return;
    struct stat info {};
    if (::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_outcome = Outcome::First;
            return;
        }
        if (errno == EWOULDBLOCK)
            m_outcome = Outcome::AlreadyRunning;
    }
    ::close(m_fd);
    m_fd = -1;
}

SingleInstance::~SingleInstance() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace vermo::forms
