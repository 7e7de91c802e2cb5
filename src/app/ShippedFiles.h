// ShippedFiles: the files that come with the program (help texts, the source dictionary)
// laid into the user's working directory before a game starts there.
#pragma once

#include "platform/RecordFile.h"

#include <filesystem>

namespace vermo {

// Lays every top-level regular file of `shipped` into `working`, made when missing: only a
// file that is missing there or differs is written, each by an atomic replacement, so a
// reader of the old file never sees it change under it. Every other file of `working` (the
// user's dictionary, settings, hit parade, word lists) is left as it is. On failure the
// status names the file or folder and the system's reason.
IoStatus layShippedFiles(const std::filesystem::path& shipped,
                         const std::filesystem::path& working);

} // namespace vermo
