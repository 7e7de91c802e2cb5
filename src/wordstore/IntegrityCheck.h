// IntegrityCheck: the start-up check that every shipped file is present and unchanged, and
// that a working dictionary exists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vermo {

class Host;
struct Recovery;

struct IntegrityEntry {
    const char* fileName;
    std::int32_t size;
    std::int32_t byteSum;
};

// The sizes and sums of the shipped help texts, measured from data/ when the program is built.
const std::vector<IntegrityEntry>& IntegrityTable();
// The program's home page, a setting of the build; empty when it has none.
extern const char* const kHomePage;

// The message about an altered help text. Its last lines tell how to get the shipped files
// back: the home page when there is one, else the folder they are laid from (the installed
// share/vermo/data or the sources' data/) and that reinstalling brings them back.
std::string IntegrityMessage(std::string_view homePage, const std::filesystem::path& shippedFolder);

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
// end the program. First completes a change of the working files that a kill interrupted and
// removes the temporary files of killed rewrites: a change that cannot be completed is
// reported and stops the start-up; a journal that fails its check is reported, has changed
// nothing and lies aside, and the start-up goes on. Then it removes a stale "NewSpick.kom" and
// recreates a missing "UserSpik.bd"; an existing one that cannot be read (no access, a directory)
// is reported and never replaced. shippedFolder: where the shipped files come from, named by the
// integrity message.
// recovered: what recoverFileChanges found when the program ran it before reading its
// settings, told here; without it the check runs the recovery itself.
bool CheckDataFiles(const std::filesystem::path& directory, Host& host,
                    const std::filesystem::path& shippedFolder,
                    const Recovery* recovered = nullptr);

// The shipped files in the order they are tested.
const std::vector<std::string>& ShippedFiles();

} // namespace vermo
