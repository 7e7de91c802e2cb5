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
};

struct ReadResult {
    IoStatus status;
    Bytes bytes;
};

// Reads the whole file into one buffer.
ReadResult readWholeFile(const std::filesystem::path& file);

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
bool canOpenForReading(const std::filesystem::path& file);

// Removes the file; a missing file is no failure.
IoStatus removeFile(const std::filesystem::path& file);

// Tests make writes fail: when set and it returns true for a file about to be written
// (the temporary file for a replacement), the write stops half-way with EIO.
void setWriteFaultForTesting(std::function<bool(const std::filesystem::path&)> shouldFail);

} // namespace vermo
