// RecordAppend: the new contents of a file of records after an append.
#include "wordstore/RecordAppend.h"

namespace vermo {

// Builds a record file's next contents in memory and wraps them as an edit; the disk is only read
// here.
Bytes withRecordsAppended(Bytes file, const unsigned char* records, std::size_t blockSize,
                          std::size_t recordSize) {
    // Integer division drops a torn tail: 47 bytes of 15-byte records become 45. recordSize must
    // not be zero.
    file.resize(file.size() / recordSize * recordSize);
    file.insert(file.end(), records, records + blockSize);
    return file;
}

AppendEdit appendRecordsEdit(const std::filesystem::path& directory, const std::string& name,
                             const unsigned char* records, std::size_t blockSize,
                             std::size_t recordSize) {
    AppendEdit result;
    Bytes old;
    if (const std::filesystem::path file = directory / name; fileExists(file)) {
        ReadResult read = readWholeFile(file);
        if (!read.status) {
            // The edit stays default here, so callers must test the status first. Going on with
            // empty `old` would replace the unreadable file's records with the block alone.
            result.status = read.status;
            return result;
        }
        old = std::move(read.bytes);
    }
    result.edit = FileEdit::replace(
        name, withRecordsAppended(std::move(old), records, blockSize, recordSize));
    return result;
}

} // namespace vermo
