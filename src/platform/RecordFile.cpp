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

// The hook sits in a function-local static built at first use, and the reference returned lets the
// setter at the end replace it. It starts empty, which means no fault.
std::function<bool(const std::filesystem::path&)>& writeFault() {
    static std::function<bool(const std::filesystem::path&)> fault;
    return fault;
}

std::function<void(const FileStep&)>& stepHook() {
    static std::function<void(const FileStep&)> hook;
    return hook;
}

// Called just before the system call it announces, so whatever the hook does to errno is
// overwritten by a failing call before the caller reads it.
void fileStep(FileStepKind kind, const std::filesystem::path& file,
              const std::filesystem::path& to = {}) {
    if (stepHook())
        stepHook()(FileStep{kind, file, to});
}

// Owns one descriptor and closes it on each way out of a scope; a negative value means there is
// nothing to close. Copying is deleted because two owners would close the same number twice,
// perhaps after the system had given it to another file.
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
    // Gives the descriptor up without closing it; from here the caller must close it.
    int release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

  private:
    int m_fd;
};

bool faultInjected(const std::filesystem::path& file) {
    return writeFault() && writeFault()(file);
}

// Returns 0 or the errno value. write() may take fewer bytes than asked, so the loop goes on from
// done: with 10 bytes and a first call that takes 4, the next one offers the remaining 6.
int writeSpan(int fd, const unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            // A signal arrived before anything was written; the same bytes are offered again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes everything or reports errno; an injected fault stops it after the first half.
int writeAll(int fd, const std::filesystem::path& file, bool inject, const unsigned char* data,
             std::size_t size) {
    // For 5 bytes the halves are 2 and 3; for a single byte the first half is empty, so an
    // injected fault then leaves nothing written.
    const std::size_t half = size / 2;
    fileStep(FileStepKind::Write, file);
    if (int err = writeSpan(fd, data, half))
        return err;
    if (inject)
        return EIO;
    fileStep(FileStepKind::Write, file);
    return writeSpan(fd, data + half, size - half);
}

// A file of our own: created here, so never a link nor a file someone else prepared.
int createNewFile(const std::filesystem::path& file) {
    fileStep(FileStepKind::Create, file);
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

int unlinkEntry(const std::filesystem::path& file) {
    fileStep(FileStepKind::Remove, file);
    return ::unlink(file.c_str());
}

} // namespace

// Only the file name goes into the text, not its directory. errno is handed over by value, so the
// string work here cannot change the reason.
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
    // The caller owns this descriptor and must close it whenever status is ok; on failure it stays
    // -1.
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
    // The open descriptor is examined, not the path, so the type and size belong to the very file
    // that will be read even if the name is changed meanwhile.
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
    // Until this point the guard closes the descriptor on each early return; now it passes to the
    // caller.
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
            // A read error gives no partial data, unlike a file that merely shrank, whose shorter
            // content counts as success.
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

// The size is the one seen at opening: a file of exactly maxBytes is accepted, and bytes appended
// after the opening are not read.
ReadResult readWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    OpenedFile opened = openRegularFile(file);
    if (!opened.status)
        return {opened.status, {}};
    Fd fd(opened.fd);
    if (opened.size > maxBytes)
        return {IoStatus::failure(file, EFBIG), {}};
    return readOpened(file, fd.get(), opened.size);
}

// Asking for 1200 bytes of a 700-byte file succeeds with 700, so the caller must check the length
// itself.
ReadResult readFileStart(const std::filesystem::path& file, std::size_t count) {
    OpenedFile opened = openRegularFile(file);
    if (!opened.status)
        return {opened.status, {}};
    Fd fd(opened.fd);
    return readOpened(file, fd.get(), std::min(count, opened.size));
}

// The temporary file shares the directory because rename() cannot move a file to another file
// system. With no tempName, "HitParad.Rez" gives "HitParad.Rez.tmp".
std::filesystem::path temporaryFileFor(const std::filesystem::path& file,
                                       const std::string& tempName) {
    return file.parent_path() / (tempName.empty() ? file.filename().string() + ".tmp" : tempName);
}

// m_temp is computed from m_file, which works because m_file is declared first in the class and so
// is initialised first.
FileReplacement::FileReplacement(std::filesystem::path file, const std::string& tempName)
    : m_file(std::move(file)), m_temp(temporaryFileFor(m_file, tempName)) {
    // A leftover of a killed rewrite goes; a directory of that name stays and the creation
    // fails.
    const EntryKind leftover = entryKind(m_temp);
    // The outcome of the removal is not checked: if the name is still taken, the exclusive
    // creation below fails and commit() reports it.
    if (leftover != EntryKind::Absent && leftover != EntryKind::Directory)
        removeFile(m_temp);
    m_fd = createNewFile(m_temp);
    if (m_fd < 0)
        m_openError = errno;
    // The fault is decided once here and then holds for each write of this replacement.
    m_inject = faultInjected(m_temp) || faultInjected(m_file);
}

FileReplacement::~FileReplacement() {
    if (m_fd >= 0)
        ::close(m_fd);
    // After a failed creation the entry of that name is not ours, so it is left alone.
    if (!m_committed && m_openError == 0)
        removeFile(m_temp);
}

void FileReplacement::write(const unsigned char* data, std::size_t size) {
    if (m_openError || m_writeError)
        return;
    // A large piece goes straight to the file: a whole dictionary is not copied once more.
    if (size >= kBufferSize) {
        // Earlier small pieces must reach the file before this one, or the order of the content
        // would change.
        flush();
        if (!m_writeError)
            m_writeError = writeAll(m_fd, m_temp, m_inject, data, size);
        return;
    }
    m_buffer.insert(m_buffer.end(), data, data + size);
    // The buffer may pass the limit by one small piece: 65,530 bytes held plus 10 new ones make
    // 65,540, written together.
    if (m_buffer.size() >= kBufferSize)
        flush();
}

void FileReplacement::flush() {
    if (!m_openError && !m_writeError && !m_buffer.empty())
        m_writeError = writeAll(m_fd, m_temp, m_inject, m_buffer.data(), m_buffer.size());
    // Cleared after a failure too: the kept error already dooms the commit, so the bytes are of no
    // more use.
    m_buffer.clear();
}

IoStatus FileReplacement::commit() {
    if (m_openError)
        return IoStatus::failure(m_temp, m_openError);
    // A replacement commits once; another call, even after a failed commit, gets EBADF.
    if (m_committed || m_fd < 0)
        return IoStatus::failure(m_file, EBADF);
    flush();
    int err = m_writeError;
    if (err == 0) {
        fileStep(FileStepKind::FlushFile, m_temp);
        // The content must be on the disk before the rename, or a power loss could leave the final
        // name on incomplete data.
        if (::fsync(m_fd) != 0)
            err = errno;
    }
    // Closed whatever happened before, since a delayed write error may show up only here; an
    // earlier error keeps priority as the reason.
    if (::close(m_fd) != 0 && err == 0)
        err = errno;
    // Keeps the destructor from closing the same number again.
    m_fd = -1;
    if (err == 0) {
        fileStep(FileStepKind::Rename, m_temp, m_file);
        if (::rename(m_temp.c_str(), m_file.c_str()) != 0)
            err = errno;
    }
    if (err != 0)
        return IoStatus::failure(m_file, err); // the destructor removes the temporary file
    // Set before the directory flush: the temporary name is gone by now, so even if that flush
    // fails the destructor has nothing to remove.
    m_committed = true;
    // The new file is in place; the flush makes the rename itself survive a power loss.
    return syncDirectory(m_file.parent_path());
}

IoStatus replaceFileAtomically(const std::filesystem::path& file, const Bytes& data,
                               const std::string& tempName) {
    FileReplacement replacement(file, tempName);
    replacement.write(data.data(), data.size());
    return replacement.commit();
}

// The file is opened at the first append and kept open. A failed opening leaves m_fd at -1, so the
// next call tries again. O_APPEND puts records after existing content, also when close() came in
// between.
IoStatus FileAppender::append(const unsigned char* data, std::size_t size) {
    if (m_fd < 0) {
        fileStep(FileStepKind::Create, m_file);
        m_fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (m_fd < 0)
            return IoStatus::failure(m_file, errno);
    }
    if (int err = writeAll(m_fd, m_file, faultInjected(m_file), data, size))
        return IoStatus::failure(m_file, err);
    return {};
}

void FileAppender::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

IoStatus syncDirectory(const std::filesystem::path& directory) {
    // A bare file name has an empty parent path, which stands for the current directory.
    const std::filesystem::path dir = directory.empty() ? "." : directory;
    fileStep(FileStepKind::FlushDirectory, dir);
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return IoStatus::failure(dir, errno);
    // Some file systems cannot flush a directory (EINVAL); they order their entries themselves.
    if (::fsync(fd.get()) != 0 && errno != EINVAL)
        return IoStatus::failure(dir, errno);
    return {};
}

// stat follows links, so a link to a missing file counts as absent here, while entryKind reports
// it as Other.
bool fileExists(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0;
}

bool canOpenForReading(const std::filesystem::path& file) {
    return static_cast<bool>(checkReadable(file));
}

IoStatus checkReadable(const std::filesystem::path& file) {
    OpenedFile opened = openRegularFile(file);
    // Only the status is wanted, so the descriptor received is closed at once.
    if (opened.status)
        ::close(opened.fd);
    return opened.status;
}

IoStatus removeFile(const std::filesystem::path& file) {
    if (unlinkEntry(file) != 0)
        return errno == ENOENT ? IoStatus{} : IoStatus::failure(file, errno);
    // Without the flush a power loss could bring the file back.
    return syncDirectory(file.parent_path());
}

IoStatus removeScratchFile(const std::filesystem::path& file) {
    if (unlinkEntry(file) != 0)
        return errno == ENOENT ? IoStatus{} : IoStatus::failure(file, errno);
    return {};
}

IoStatus renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    fileStep(FileStepKind::Rename, from, to);
    if (::rename(from.c_str(), to.c_str()) != 0)
        return IoStatus::failure(from, errno);
    return syncDirectory(from.parent_path());
}

EntryKind entryKind(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0)
        return errno == ENOENT ? EntryKind::Absent : EntryKind::Other;
    if (S_ISREG(info.st_mode))
        return EntryKind::RegularFile;
    return S_ISDIR(info.st_mode) ? EntryKind::Directory : EntryKind::Other;
}

void setWriteFaultForTesting(std::function<bool(const std::filesystem::path&)> shouldFail) {
    writeFault() = std::move(shouldFail);
}

void setFileStepHookForTesting(std::function<void(const FileStep&)> hook) {
    stepHook() = std::move(hook);
}

} // namespace vermo
