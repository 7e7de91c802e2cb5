// ShippedFiles: compare, then replace only what differs.
#include "app/ShippedFiles.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace vermo {

namespace {

// Brings a working directory in line with a directory of shipped files, rewriting only what
// differs. The shipped directory is listed completely first, then each file is read and compared
// byte for byte with its namesake. The first failure ends the run, and folder errors get their
// text here.
IoStatus folderFailure(const std::filesystem::path& folder, const std::error_code& error) {
    IoStatus status;
    status.ok = false;
    status.error = "\"" + folder.string() + "\": " + error.message();
    return status;
}

} // namespace

IoStatus layShippedFiles(const std::filesystem::path& shipped,
                         const std::filesystem::path& working) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator entry(shipped, error), end; !error && entry != end;
         entry.increment(error))
        if (entry->is_regular_file())
            files.push_back(entry->path());
    // Checked after the loop because an error in opening or advancing the iterator ends it too; a
    // partial list is refused before anything is written.
    if (error)
        return folderFailure(shipped, error);
    // Directory order is unspecified; sorted, a run that fails midway has handled exactly the
    // names before the failing one.
    std::sort(files.begin(), files.end());

    std::filesystem::create_directories(working, error);
    // A plain file at this path can leave the error code empty, so the reason is then supplied
    // here.
    if (error || !std::filesystem::is_directory(working, error))
        return folderFailure(working,
                             error ? error : std::make_error_code(std::errc::not_a_directory));
    for (const std::filesystem::path& file : files) {
        ReadResult source = readWholeFile(file);
        if (!source.status)
            return source.status;
        const std::filesystem::path target = working / file.filename();
        // A target that exists but can't be read counts as different and is replaced.
        if (fileExists(target))
            if (ReadResult laid = readWholeFile(target); laid.status && laid.bytes == source.bytes)
                continue;
        if (IoStatus replaced = replaceFileAtomically(target, source.bytes); !replaced)
            return replaced;
    }
    return {};
}

} // namespace vermo
