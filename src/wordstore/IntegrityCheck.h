// IntegrityCheck: the start-up check that every shipped file is present and unchanged, and
// that a working dictionary exists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vermo {

class Host;

struct IntegrityEntry {
    const char* fileName;
    std::int32_t size;
    std::int32_t byteSum;
};

// The sizes and sums of the shipped help texts, measured from data/ when the program is built.
const std::vector<IntegrityEntry>& IntegrityTable();
// The page from which the shipped files can be had again.
extern const char* const kHomePage;

struct FileMeasure {
    std::int32_t size = 0;
    std::int32_t byteSum = 0;
    bool operator==(const FileMeasure&) const = default;
};

// Byte count and sum of all bytes; nullopt-like {-1,-1} when the file cannot be read.
FileMeasure MeasureFile(const std::filesystem::path& file);

// False (after the missing-file message and ending the program) when the file cannot be opened.
bool RequireFile(const std::filesystem::path& directory, const std::string& name, Host& host);

// True when the start-up may go on. Otherwise it has shown its message and asked the host to
// end the program. Removes a stale "NewSpick.kom" and recreates a missing "UserSpik.bd"; an
// existing one that cannot be read (no access, a directory) is reported and never replaced.
bool CheckDataFiles(const std::filesystem::path& directory, Host& host);

// The shipped files in the order they are tested.
const std::vector<std::string>& ShippedFiles();

} // namespace vermo
