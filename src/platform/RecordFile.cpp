// RecordFile: POSIX file operations with the system's reason on every failure.
#include "platform/RecordFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace vermo {

namespace {

std::function<bool(const std::filesystem::path&)>& writeFault() {
    static std::function<bool(const std::filesystem::path&)> fault;
    return fault;
}

class Fd {
  public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

  private:
    int m_fd;
};

// Writes everything or reports errno; honours the injected fault.
int writeAll(int fd, const std::filesystem::path& file, const unsigned char* data,
             std::size_t size) {
    std::size_t limit = size;
    bool inject = writeFault() && writeFault()(file);
    if (inject)
        limit = size / 2;
    std::size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, data + done, limit - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return inject ? EIO : 0;
}

} // namespace

IoStatus IoStatus::failure(const std::filesystem::path& file, int errnoValue) {
    IoStatus status;
    status.ok = false;
    status.error = "\"" + file.filename().string() + "\": " + std::strerror(errnoValue);
    return status;
}

namespace {

// A regular file opened for reading, or the reason. O_NONBLOCK keeps the open of a pipe
// from waiting for a writer; for a regular file it changes nothing.
struct OpenedFile {
    int fd = -1;
    std::size_t size = 0;
    IoStatus status;
};

OpenedFile openRegularFile(const std::filesystem::path& file) {
    OpenedFile opened;
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        opened.status = IoStatus::failure(file, errno);
        return opened;
    }
    Fd guard(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        opened.status = IoStatus::failure(file, errno);
        return opened;
    }
    if (!S_ISREG(info.st_mode)) {
        opened.status =
            S_ISDIR(info.st_mode) ? IoStatus::failure(file, EISDIR) : IoStatus::notRegular(file);
        return opened;
    }
    opened.size = static_cast<std::size_t>(info.st_size);
    opened.fd = guard.release();
    return opened;
}

// Reads up to count bytes into a buffer of that size, trimmed to what was read.
ReadResult readOpened(const std::filesystem::path& file, int fd, std::size_t count) {
    ReadResult result;
    try {
        result.bytes.resize(count);
    } catch (const std::bad_alloc&) {
        result.status = IoStatus::failure(file, ENOMEM);
        return result;
    }
    std::size_t done = 0;
    while (done < result.bytes.size()) {
        ssize_t n = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.status = IoStatus::failure(file, errno);
            result.bytes.clear();
            return result;
        }
        if (n == 0)
            break; // the file shrank while we read it
        done += static_cast<std::size_t>(n);
    }
    result.bytes.resize(done);
    return result;
}

} // namespace

IoStatus IoStatus::notRegular(const std::filesystem::path& file) {
    IoStatus status;
    status.ok = false;
    status.error = "\"" + file.filename().string() + "\": не обычный файл";
    return status;
}

ReadResult readWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    OpenedFile opened = openRegularFile(file);
    if (!opened.status)
        return {opened.status, {}};
    Fd fd(opened.fd);
    if (opened.size > maxBytes)
        return {IoStatus::failure(file, EFBIG), {}};
    return readOpened(file, fd.get(), opened.size);
}

ReadResult readFileStart(const std::filesystem::path& file, std::size_t count) {
    OpenedFile opened = openRegularFile(file);
    if (!opened.status)
        return {opened.status, {}};
    Fd fd(opened.fd);
    return readOpened(file, fd.get(), std::min(count, opened.size));
}

IoStatus appendToFile(const std::filesystem::path& file, const unsigned char* data,
                      std::size_t size) {
    Fd fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return IoStatus::failure(file, errno);
    if (int err = writeAll(fd.get(), file, data, size))
        return IoStatus::failure(file, err);
    if (::close(fd.release()) != 0)
        return IoStatus::failure(file, errno);
    return {};
}

IoStatus replaceFileAtomically(const std::filesystem::path& file, const Bytes& data,
                               const std::string& tempName) {
    std::filesystem::path temp =
        file.parent_path() / (tempName.empty() ? file.filename().string() + ".tmp" : tempName);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return IoStatus::failure(temp, errno);
    int err = writeAll(fd.get(), temp, data.data(), data.size());
    if (err == 0 && ::fsync(fd.get()) != 0)
        err = errno;
    if (err == 0 && ::close(fd.release()) != 0)
        err = errno;
    if (err == 0 && ::rename(temp.c_str(), file.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return IoStatus::failure(file, err);
    }
    return {};
}

bool fileExists(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0;
}

bool canOpenForReading(const std::filesystem::path& file) {
    return static_cast<bool>(checkReadable(file));
}

IoStatus checkReadable(const std::filesystem::path& file) {
    OpenedFile opened = openRegularFile(file);
    if (opened.status)
        ::close(opened.fd);
    return opened.status;
}

IoStatus removeFile(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
        return IoStatus::failure(file, errno);
    return {};
}

void setWriteFaultForTesting(std::function<bool(const std::filesystem::path&)> shouldFail) {
    writeFault() = std::move(shouldFail);
}

} // namespace vermo
