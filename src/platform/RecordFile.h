// RecordFile: whole-file reads, appends and atomic replacement of the program's files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vermo {

using Bytes = std::vector<unsigned char>;

// The outcome of a file operation; error holds the system's reason (UTF-8) when !ok.
struct IoStatus {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static IoStatus failure(const std::filesystem::path& file, int errnoValue);
    // A directory entry that is no regular file (a pipe, a device, a socket).
    static IoStatus notRegular(const std::filesystem::path& file);
};

struct ReadResult {
    IoStatus status;
    Bytes bytes;
};

// Every read opens the file without blocking and reads only a regular file: a directory, a
// pipe or a device is refused with a reason (a pipe with no writer would hang the program).

// Far above any real dictionary (a million words are 15 MB), yet a size that fits in memory.
constexpr std::size_t kMaxRecordFileBytes = 256u * 1024 * 1024;

// Reads the whole file into one buffer; a file larger than maxBytes is refused (EFBIG) before
// anything is read, and a buffer that cannot be had is a failure (ENOMEM), not an exception.
ReadResult readWholeFile(const std::filesystem::path& file,
                         std::size_t maxBytes = kMaxRecordFileBytes);
// Reads at most count bytes from the start of the file: for formats that need only that much.
ReadResult readFileStart(const std::filesystem::path& file, std::size_t count);

// Writes the bytes to tempName in the file's directory (file name + ".tmp" when empty), created
// anew (a leftover of that name, a link included, is removed first, and the creation never
// follows a link), flushes
// them to the disk, renames the temporary file over the file and flushes the directory. The file
// is never missing or half-written: a kill leaves it old or new (and at most the temporary file
// behind), and on any failure the old file stays as it was and the temporary file is removed.
// The program's own rule for changing its files builds on this: see FileChange.h.
IoStatus replaceFileAtomically(const std::filesystem::path& file, const Bytes& data,
                               const std::string& tempName = {});

// The temporary file of a replacement: tempName in the file's directory, or the file's name
// followed by ".tmp".
std::filesystem::path temporaryFileFor(const std::filesystem::path& file,
                                       const std::string& tempName = {});

// A replacement written piece by piece (a report composed line by line): the pieces go to the
// temporary file, and commit() puts it in place as replaceFileAtomically does. Without a
// successful commit the temporary file is removed and the file stays as it was.
class FileReplacement {
  public:
    FileReplacement(std::filesystem::path file, const std::string& tempName = {});
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when the temporary file could not be created (commit() tells why).
    bool isOpen() const { return m_openError == 0; }
    // The first failure is kept for commit(); later writes are ignored.
    void write(const unsigned char* data, std::size_t size);
    IoStatus commit();

  private:
    static constexpr std::size_t kBufferSize = 64 * 1024;
    void flush();

    std::filesystem::path m_file;
    std::filesystem::path m_temp;
    int m_fd = -1;
    int m_openError = 0;
    int m_writeError = 0;
    bool m_inject = false;
    bool m_committed = false;
    Bytes m_buffer;
};

// A scratch file that grows record by record (the finder's result file): created by the first
// append, and every record handed to the system at once, so it is in the file before the
// caller goes on. Writes go through the same fault and step hooks as every other write.
class FileAppender {
  public:
    explicit FileAppender(std::filesystem::path file) : m_file(std::move(file)) {}
    ~FileAppender() { close(); }
    FileAppender(const FileAppender&) = delete;
    FileAppender& operator=(const FileAppender&) = delete;

    IoStatus append(const unsigned char* data, std::size_t size);
    void close();

  private:
    std::filesystem::path m_file;
    int m_fd = -1;
};

// Flushes the directory's entries (a rename or removal in it) to the disk.
IoStatus syncDirectory(const std::filesystem::path& directory);

bool fileExists(const std::filesystem::path& file);
// True for a regular file that opens for reading.
bool canOpenForReading(const std::filesystem::path& file);
// Success for a regular file that opens for reading, else the reason.
IoStatus checkReadable(const std::filesystem::path& file);

// Removes the directory entry (a link itself, never what it points to) and flushes the
// directory; a missing file is no failure.
IoStatus removeFile(const std::filesystem::path& file);
// The same without the flush, for a scratch file that the start-up removes anyway: a power
// loss that brings it back does no harm.
IoStatus removeScratchFile(const std::filesystem::path& file);

// Renames the directory entry (a link itself) over the other name and flushes the directory.
IoStatus renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// What lstat says of a directory entry: absent, a regular file, or something else (a link,
// a directory, a pipe ...), which the program never writes through.
enum class EntryKind { Absent, RegularFile, Directory, Other };
EntryKind entryKind(const std::filesystem::path& file);

// Tests make writes fail: when set and it returns true for a file about to be written
// (for a replacement: the file or its temporary file), the write stops half-way with EIO.
void setWriteFaultForTesting(std::function<bool(const std::filesystem::path&)> shouldFail);

// The system calls that change the disk, as the step hook sees them.
enum class FileStepKind { Create, Write, FlushFile, Rename, FlushDirectory, Remove };
struct FileStep {
    FileStepKind kind;
    const std::filesystem::path& file; // for a rename: the temporary file
    const std::filesystem::path& to;   // for a rename: the file it becomes; else empty
};

// Tests see and stop the process at chosen instants: when set, it is called right before
// every system call that changes the disk (the creation of a file, each half of every write,
// each flush, rename and removal), so a test can record their order or kill the process
// between any two of them.
void setFileStepHookForTesting(std::function<void(const FileStep&)> hook);

} // namespace vermo
