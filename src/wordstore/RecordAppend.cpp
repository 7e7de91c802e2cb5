// RecordAppend: a plain append in the normal case, an aligned rewrite after a torn record.
#include "wordstore/RecordAppend.h"

#include <system_error>

namespace vermo {

IoStatus appendRecord(const std::filesystem::path& file, const unsigned char* record,
                      std::size_t recordSize) {
    return appendRecords(file, record, recordSize, recordSize);
}

IoStatus appendRecords(const std::filesystem::path& file, const unsigned char* records,
                       std::size_t blockSize, std::size_t recordSize) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size % recordSize == 0) {
        IoStatus status = appendToFile(file, records, blockSize);
        std::error_code ignored;
        if (!status && !ec)
            std::filesystem::resize_file(file, size, ignored);
        else if (!status && ec == std::errc::no_such_file_or_directory)
            removeFile(file);
        return status;
    }
    ReadResult read = readWholeFile(file);
    if (!read.status)
        return read.status;
    read.bytes.resize(read.bytes.size() / recordSize * recordSize);
    read.bytes.insert(read.bytes.end(), records, records + blockSize);
    return replaceFileAtomically(file, read.bytes);
}

} // namespace vermo
