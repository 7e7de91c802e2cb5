// ControlList: encoding, decoding and appending control records.
#include "wordstore/ControlList.h"

#include "platform/Bytes.h"
#include "platform/DateTime.h"
#include "platform/Host.h"
#include "platform/Runtime.h"
#include "wordstore/RecordAppend.h"

#include <algorithm>

namespace vermo {

// Converts control records to and from their fixed 24-byte form and builds the edit that appends
// one to the control list. controlRecordEdit stamps a word with today's day number, encodes it and
// returns an edit that is not yet made, so a caller can join it to another file change.
// AppendControlRecord makes that same edit on its own.
std::array<unsigned char, kControlRecordSize> ControlRecord::encode() const {
    std::array<unsigned char, kControlRecordSize> bytes{};
    // One cut count serves both the length byte and the copy, so they always agree: a 20-letter
    // word gives 14 and ends at byte 14.
    std::size_t n = std::min(word.size(), kControlWordLetters);
    bytes[0] = static_cast<unsigned char>(n);
    std::copy_n(word.bytes().begin(), n, bytes.begin() + 1);
    putInt32LE(bytes.data() + 16, day);
    bytes[20] = added ? 1 : 0;
    return bytes;
}

ControlRecord ControlRecord::decode(const unsigned char* p) {
    ControlRecord record;
    // A length byte of 200 is taken as 14, so the letters never run into the day at byte 16.
    std::size_t n = std::min<std::size_t>(p[0], kControlWordLetters);
    record.word = Cp1251Word(std::string(reinterpret_cast<const char*>(p + 1), n));
    record.day = getInt32LE(p + 16);
    record.added = p[20] != 0;
    return record;
}

std::vector<ControlRecord> decodeControlRecords(const Bytes& bytes) {
    std::vector<ControlRecord> records;
    records.reserve(bytes.size() / kControlRecordSize);
    // With 50 bytes, records start at 0 and 24; 48 + 24 exceeds 50 and ends the loop.
    for (std::size_t at = 0; at + kControlRecordSize <= bytes.size(); at += kControlRecordSize)
        records.push_back(ControlRecord::decode(bytes.data() + at));
    return records;
}

AppendEdit controlRecordEdit(const Runtime& runtime, std::string_view word, bool added) {
    ControlRecord record{Cp1251Word(std::string(word.substr(0, kControlWordLetters))),
                         TodayDayNumber(runtime.clock), added};
    auto bytes = record.encode();
    return appendRecordsEdit(runtime.directory, kControlList, bytes.data(), bytes.size(),
                             kControlRecordSize);
}

IoStatus AppendControlRecord(const Runtime& runtime, std::string_view word, bool added) {
    AppendEdit log = controlRecordEdit(runtime, word, added);
    IoStatus status = log.status ? changeFiles(runtime.directory, {log.edit}) : log.status;
    if (!status)
        runtime.host.showError(status.error);
    return status;
}

} // namespace vermo
