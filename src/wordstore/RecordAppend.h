// RecordAppend: adding fixed-size records at the end of a file of records, as a replacement of
// the whole file (an append in place could be cut short by a kill and leave a torn record).
#pragma once

#include "platform/FileChange.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace vermo {

// The file's whole records followed by the block (a multiple of recordSize): a torn last
// record gives way to the new records, so every record stays aligned.
Bytes withRecordsAppended(Bytes file, const unsigned char* records, std::size_t blockSize,
                          std::size_t recordSize);

struct AppendEdit {
    IoStatus status; // a failure when the file exists and cannot be read
    FileEdit edit;
};

// The edit that appends the block to the named file of the directory (a missing file is
// created), for changeFiles alone or together with other files.
AppendEdit appendRecordsEdit(const std::filesystem::path& directory, const std::string& name,
                             const unsigned char* records, std::size_t blockSize,
                             std::size_t recordSize);

} // namespace vermo
