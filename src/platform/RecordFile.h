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

// Appends bytes at the end of the file, creating it when missing.
IoStatus appendToFile(const std::filesystem::path& file, const unsigned char* data,
                      std::size_t size);
inline IoStatus appendToFile(const std::filesystem::path& file, const Bytes& data) {
    return appendToFile(file, data.data(), data.size());
}

// Writes the bytes to tempName in the file's directory, flushes them to the disk and renames
// the temporary file over the file. The file is never missing or half-written: on any failure
// the old file stays as it was and the temporary file is removed.
IoStatus replaceFileAtomically(const std::filesystem::path& file, const Bytes& data,
                               const std::string& tempName = {});

bool fileExists(const std::filesystem::path& file);
// True for a regular file that opens for reading.
bool canOpenForReading(const std::filesystem::path& file);
// Success for a regular file that opens for reading, else the reason.
IoStatus checkReadable(const std::filesystem::path& file);

// Removes the file; a missing file is no failure.
IoStatus removeFile(const std::filesystem::path& file);

// Tests make writes fail: when set and it returns true for a file about to be written
// (the temporary file for a replacement), the write stops half-way with EIO.
void setWriteFaultForTesting(std::function<bool(const std::filesystem::path&)> shouldFail);

} // namespace vermo
