// RecordFile: POSIX file operations with the system's reason on every failure.
#include "platform/RecordFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

ReadResult readWholeFile(const std::filesystem::path& file) {
    ReadResult result;
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.status = IoStatus::failure(file, errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.status = IoStatus::failure(file, errno);
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.status = IoStatus::failure(file, EISDIR);
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < result.bytes.size()) {
        ssize_t n = ::read(fd.get(), result.bytes.data() + done, result.bytes.size() - done);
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
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    ::close(fd);
    return ok;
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
