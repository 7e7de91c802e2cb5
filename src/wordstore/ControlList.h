// ControlList: the 24-byte records of "Kontrol.bd" (and of the pending file "V1"), the log of
// the words struck out of or added to the dictionary during games.
#pragma once

#include "platform/Cp1251Word.h"
#include "platform/FileChange.h"
#include "platform/RecordFile.h"
#include "wordstore/RecordAppend.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vermo {

struct Runtime;

constexpr std::size_t kControlRecordSize = 24;
constexpr std::size_t kControlWordLetters = 14;
// kControlList, and kPendingFile: the pending decisions "Вернуть" and "Отвергнуть" as
// ControlRecords in the order of the decisions, carried out on the full list when its
// correction starts.

// Byte 0 the word's length, bytes 1..14 its letters as plain Windows-1251 codes, bytes 16..19
// the day number (signed, little-endian), byte 20 the added flag (0 struck out, 1 added).
// Filler bytes are written as zero and never read.
struct ControlRecord {
    Cp1251Word word; // at most 14 letters; a longer one is cut when encoded
    std::int32_t day = 0;
    bool added = false;

    std::array<unsigned char, kControlRecordSize> encode() const;
    // The word is the first n letters, n being the length byte (at most 14).
    static ControlRecord decode(const unsigned char* p);
    bool operator==(const ControlRecord&) const = default;
};

// Every whole record of a control file's bytes, in file order; a trailing piece is ignored.
std::vector<ControlRecord> decodeControlRecords(const Bytes& bytes);

// The edit of "Kontrol.bd" that logs the word with today's day number, to be made together
// with the change it logs. Its status fails when the file exists and cannot be read.
AppendEdit controlRecordEdit(const Runtime& runtime, std::string_view word, bool added);

// Logs the word in "Kontrol.bd" on its own. A failure is shown through the host's error report
// with the system's reason and returned.
IoStatus AppendControlRecord(const Runtime& runtime, std::string_view word, bool added);

} // namespace vermo
