// SingleInstance: an flock'ed file; a second flock on it fails while the first holder lives.
#include "forms/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vermo::forms {

namespace {

// Keeps the program to one running copy by holding an exclusive flock on a file in a directory
// private to the user. The place is chosen first: placeAmong goes through the candidates,
// whyNotPrivate judges them, and a failure travels on as text in Place. The constructor then opens
// the file there and turns the result of flock into the outcome. Only Outcome::First keeps m_fd
// open; closing it gives up the lock, so the object must live as long as the program runs.
const char* const kTokenName = "Vermo.exe.lock";

std::string refusalText(const std::filesystem::path& place, const std::string& reason) {
    return "Не удаётся проверить, не запущена ли уже другая копия программы: место её "
           "блокировки " +
           place.string() + " не годится (" + reason + ").";
}

} // namespace

std::string SingleInstance::whyNotPrivate(const std::filesystem::path& directory) {
    struct stat info {};
    // lstat looks at the link itself; stat would follow it, and the link test below could never
    // hold.
    if (::lstat(directory.c_str(), &info) != 0)
        return std::strerror(errno);
    if (S_ISLNK(info.st_mode))
        return "это символическая ссылка";
    if (!S_ISDIR(info.st_mode))
        return "это не каталог";
    if (info.st_uid != ::geteuid())
        return "каталог принадлежит другому пользователю";
    // No bit for group or others may be set: 0700 & 0077 is 0 and passes, while 0750 leaves 0050
    // and is refused.
    if ((info.st_mode & 0077) != 0)
        return "в каталог могут войти другие пользователи";
    return {};
}

SingleInstance::Place SingleInstance::privatePlace(const std::filesystem::path& parent) {
    std::filesystem::path directory = parent / ("vermo-" + std::to_string(::geteuid()));
    // EEXIST is normal after an earlier start; the directory found is then judged like a new one.
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return {{}, refusalText(directory, std::strerror(errno))};
    // Someone else's directory, a link or a directory others can write would let them hold
    // or replace the lock: such a place is refused, never repaired.
    if (std::string why = whyNotPrivate(directory); !why.empty())
        return {{}, refusalText(directory, why)};
    return {directory, {}};
}

SingleInstance::Place SingleInstance::placeAmong(const char* runtime,
                                                 const std::filesystem::path& session,
                                                 const std::filesystem::path& temp) {
    if (runtime && *runtime && whyNotPrivate(runtime).empty())
        return {runtime, {}};
    if (whyNotPrivate(session).empty())
        return {session, {}};
    return privatePlace(temp.empty() ? std::filesystem::path("/tmp") : temp);
}

SingleInstance::Place SingleInstance::defaultPlace() {
    // With an error code temp_directory_path does not throw but returns an empty path, which
    // placeAmong replaces with /tmp.
    std::error_code ignored;
    return placeAmong(std::getenv("XDG_RUNTIME_DIR"),
                      std::filesystem::path("/run/user") / std::to_string(::geteuid()),
                      std::filesystem::temp_directory_path(ignored));
}

SingleInstance::SingleInstance() : SingleInstance(defaultPlace()) {}

SingleInstance::SingleInstance(const std::filesystem::path& directory)
    : SingleInstance(Place{directory, {}}) {}

void SingleInstance::refuse(const std::filesystem::path& place, const std::string& reason) {
    m_outcome = Outcome::Refused;
    m_refusal = refusalText(place, reason);
}

SingleInstance::SingleInstance(const Place& place) {
    if (place.directory.empty()) {
        // m_outcome already starts as Refused, so only the text is needed.
        m_refusal = place.refusal.empty() ? refusalText("", "не указано") : place.refusal;
        return;
    }
    std::filesystem::path file = place.directory / kTokenName;
    // O_NONBLOCK keeps the open from waiting if the name is a FIFO, which the fstat test then
    // refuses. O_CLOEXEC keeps a started program from inheriting the descriptor and holding the
    // lock after this one ends.
    m_fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        refuse(file, errno == ELOOP ? "это символическая ссылка" : std::strerror(errno));
        return;
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refuse(file, "это не обычный файл");
    } else if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_outcome = Outcome::First;
        return;
    } else if (errno == EWOULDBLOCK) {
        m_outcome = Outcome::AlreadyRunning;
    } else {
        refuse(file, std::strerror(errno));
    }
    ::close(m_fd);
    // Stops the destructor from closing the same number again.
    m_fd = -1;
}

SingleInstance::~SingleInstance() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace vermo::forms
