// RecordAppend: adding one fixed-size record at the end of a file of records.
#pragma once

#include "platform/RecordFile.h"

#include <cstddef>
#include <filesystem>

namespace vermo {

// Appends the record, creating the file when missing. A file whose size is not a whole number
// of records has a torn last record: the new record takes its place at the record boundary
// (the file is then rewritten atomically), so every later record stays aligned. An append that
// fails half-way is cut back to the old size.
IoStatus appendRecord(const std::filesystem::path& file, const unsigned char* record,
                      std::size_t recordSize);

// The same for a block of whole records (blockSize a multiple of recordSize) in one write: after a
// failure the file holds exactly its old records, never a part of the block.
IoStatus appendRecords(const std::filesystem::path& file, const unsigned char* records,
                       std::size_t blockSize, std::size_t recordSize);

} // namespace vermo
