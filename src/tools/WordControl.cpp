// WordControl: "Kontrol.bd" and "V1" are read whole and changed together through FileChange,
// so a decision is either on disk completely or not at all.
#include "tools/WordControl.h"

#include "platform/Cp1251.h"
#include "platform/DateTime.h"
#include "platform/FileChange.h"
#include "platform/Host.h"
#include "platform/Runtime.h"
#include "wordstore/DictionaryEdits.h"
#include "wordstore/FullList.h"
#include "wordstore/Judgement.h"
#include "wordstore/Profanity.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <cstdio>

namespace vermo {

namespace {

// The choice that reverses the game's change sits on the first button here (return the word) but
// on the second button in kAddedTexts (reject the word). A caller that maps buttons to keepPending
// must follow that difference.
const ControlModeTexts kStruckTexts{
    "Вернуть", "Восстановить слово в прежнем строю (вычеркнули погоречившись)", "Выкинуть",
    "Окончательно забыть это слово (правильно, что вычеркнули).",
    "Работа над списком слов, которые были <<ВЫЧЕРКНУТЫ>> в ходе игры в БАЛДУ."};
const ControlModeTexts kAddedTexts{
    "Принять", "Согласиться принять предложенное слово", "Отвергнуть",
    "Отвергнуть предложенную чушь",
    "Работа над списком слов, которые были <<ДОПИСАНЫ>> в ходе игры в БАЛДУ."};

// Gate for both ways into the full list, addToFullList and ApplyPending: a word outside 3 to 14
// letters, or with a byte that is not a capital, is not added.
bool isStorableWord(std::string_view word) {
    return word.size() >= static_cast<std::size_t>(kMinWordLength) &&
           word.size() <= static_cast<std::size_t>(kMaxWordLength) &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return isCapitalLetter(static_cast<unsigned char>(c)); });
}

// Whether the record holds the word, compared as ControlRecord::decode reads it.
bool recordOfWord(const unsigned char* record, const Cp1251Word& word) {
    const std::string& bytes = word.bytes();
    // Byte 0 of a record is the word's length. The limit keeps a damaged length byte from sending
    // the comparison past the letters that follow it.
    const std::size_t length = std::min<std::size_t>(record[0], kControlWordLetters);
    // The cast matters where char is signed: the letter 0xC0 would be -64 on one side and 192 on
    // the other, and no Cyrillic word would ever match.
    return length == bytes.size() &&
           std::equal(bytes.begin(), bytes.end(), record + 1,
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// The bytes up to the last whole record: a torn record at the end is no record.
std::size_t wholeRecordBytes(const Bytes& bytes) {
    return bytes.size() - bytes.size() % kControlRecordSize;
}

} // namespace

// Any mode other than Added gets the struck texts, FullList included, so callers should ask only
// for the first two modes. The reference is to a constant that lives as long as the program.
const ControlModeTexts& controlModeTexts(ControlMode mode) {
    return mode == ControlMode::Added ? kAddedTexts : kStruckTexts;
}

std::string controlDateText(std::int32_t dayNumber) {
    // The day number comes from a file, so it is checked before the conversion; a value that fails
    // gives the damaged-date text instead of a made-up date.
    if (!SaneDayNumber(dayNumber))
        return kDamagedDateText;
    DateParts date = DayNumberToDate(dayNumber);
    char year[16];
    // Padded with zeros to four digits, so the year 987 would read 0987.
    std::snprintf(year, sizeof year, "%04d", static_cast<int>(date.year));
    return std::to_string(date.day) + ". " + MonthName(true, date.month) + " " + year + " г.";
}

std::string controlRowNumber(std::size_t n) {
    return " " + std::to_string(n);
}

// A row keeps no position in the file, only the word and the day. That is why SettleControlWord
// looks a word up by its bytes and settles all its records at once.
std::vector<ControlRow> controlRows(const std::vector<ControlRecord>& records, bool added) {
    std::vector<ControlRow> rows;
    for (const ControlRecord& record : records)
        if (record.added == added)
            rows.push_back({record.word, record.day});
    return rows;
}

ControlListChoice ChooseControlList(const Runtime& runtime) {
    // The default choice is the full list with no rows, so each early return below falls back to
    // it.
    ControlListChoice choice;
    const auto file = runtime.file(kControlList);
    if (!fileExists(file))
        return choice;
    ReadResult read = readWholeFile(file);
    if (!read.status) {
        runtime.host.showError(read.status.error);
        return choice;
    }
    // This is also where a file emptied by SettleControlWord ends: settling the last word leaves
    // it with no records, and the next call here deletes it.
    if (read.bytes.size() < kControlRecordSize) {
        // Nothing left to settle: the file goes, and the page offers the full list.
        if (IoStatus removed = changeFiles(runtime.directory, {FileEdit::remove(kControlList)});
            !removed)
            runtime.host.showError(removed.error);
        return choice;
    }
    std::vector<ControlRecord> records = decodeControlRecords(read.bytes);
    choice.rows = controlRows(records, false);
    choice.mode = ControlMode::Struck;
    // Added words are offered only once no struck word is left, so the page works through one kind
    // at a time.
    if (choice.rows.empty()) {
        choice.rows = controlRows(records, true);
        choice.mode = ControlMode::Added;
    }
    return choice;
}

SettleOutcome SettleControlWord(const Runtime& runtime, const Cp1251Word& word, bool keepPending) {
    Host& host = runtime.host;
    const auto control = runtime.file(kControlList);
    if (!fileExists(control))
        return SettleOutcome::NoControlList;
    ReadResult read = readWholeFile(control);
    if (!read.status) {
        host.showError(read.status.error);
        return SettleOutcome::Failed;
    }

    Bytes kept;
    Bytes removed;
    kept.reserve(read.bytes.size());
    const std::size_t end = wholeRecordBytes(read.bytes);
    // Sorts the raw records into two buffers without decoding them, so the kept ones go back
    // unchanged. Bytes after the last whole record land in neither buffer and are gone after the
    // rewrite.
    for (std::size_t at = 0; at < end; at += kControlRecordSize) {
        const unsigned char* p = read.bytes.data() + at;
        Bytes& to = recordOfWord(p, word) ? removed : kept;
        to.insert(to.end(), p, p + kControlRecordSize);
    }
    // A word with no record counts as settled and nothing is written, so settling the same word
    // twice does no harm.
    if (removed.empty())
        return SettleOutcome::Settled;

    // The decision is one change of both files: "V1" never holds a word that "Kontrol.bd"
    // still offers for a decision, and no decision is half made.
    std::vector<FileEdit> edits;
    // Without keepPending the game's change stands and the records are simply dropped. With it
    // they go to "V1", where ApplyPending later reverses the change.
    if (keepPending) {
        AppendEdit pending = appendRecordsEdit(runtime.directory, kPendingFile, removed.data(),
                                               removed.size(), kControlRecordSize);
        if (!pending.status) {
            // Replacing an unreadable "V1" would lose the decisions it holds.
            host.showError(pending.status.error);
            return SettleOutcome::Failed;
        }
        edits.push_back(std::move(pending.edit));
    }
    // When every record was removed this writes an empty file and does not delete it;
    // ChooseControlList does that later.
    edits.push_back(FileEdit::replace(kControlList, std::move(kept)));
    if (IoStatus written = changeFiles(runtime.directory, edits); !written) {
        host.showError(written.error);
        return SettleOutcome::Failed;
    }
    return SettleOutcome::Settled;
}

// Works on the list in memory only. The decisions reach the disk, and "V1" goes away, when
// SaveCorrectedList is called with that list.
IoStatus ApplyPending(const Runtime& runtime, FullList& list) {
    const auto pending = runtime.file(kPendingFile);
    if (!fileExists(pending))
        return {};
    ReadResult read = readWholeFile(pending);
    if (!read.status) {
        runtime.host.showError(read.status.error);
        return read.status;
    }
    // File order decides between records of the same word: a word first returned and then rejected
    // ends up out of the list, and the other way round it ends up in.
    for (const ControlRecord& record : decodeControlRecords(read.bytes)) {
        const Cp1251Word& word = record.word;
        if (record.added) {
            // Each removal makes the earlier position stale, so the word is looked up again until
            // indexOf gives a negative value. A word held twice is thus removed in two turns.
            for (int at = list.indexOf(word); at >= 0; at = list.indexOf(word))
                list.removeAt(at);
        } else if (isStorableWord(word.bytes()) && list.indexOf(word) < 0) {
            list.add(word);
        }
    }
    return {};
}

IoStatus SaveCorrectedList(const Runtime& runtime, const FullList& list) {
    // The removal of "V1" travels with the list's own write. Deleted earlier, a failed write would
    // lose the decisions; deleted later, a failure in between would leave decisions that the saved
    // list already holds.
    return SaveFullList(runtime, list, {FileEdit::remove(kPendingFile)});
}

AddResult addToFullList(const Runtime& runtime, FullList& list, const Cp1251Word& word) {
    const std::string& bytes = word.bytes();
    // The shape test comes first, so the checks below see only words of 3 to 14 capitals.
    if (!isStorableWord(bytes))
        return {AddOutcome::Invalid, -1};
    if (!CheckProfanity(runtime, bytes))
        return {AddOutcome::Rude, -1};
    if (!CheckFirstLetter(runtime.host, bytes))
        return {AddOutcome::FirstLetter, -1};
    if (list.indexOf(word) >= 0) {
        runtime.host.showMessage("Такое слово я знаю",
                                 "\"" + word.utf8() + "\" - это слово уже есть !!!");
        return {AddOutcome::Known, -1};
    }
    // The word goes into the list in memory only; saving it is a separate step for the caller.
    return {AddOutcome::Added, list.add(word)};
}

int deleteFromFullList(FullList& list, int index) {
    if (index < 0 || index >= list.count())
        return -1;
    list.removeAt(index);
    if (list.count() == 0)
        return -1;
    // With five items, deleting index 2 keeps 2 selected, now the item that followed. Deleting
    // index 4 leaves four items, and the selection moves to 3.
    return std::min(index, list.count() - 1);
}

std::string fullListDescription(long long words) {
    return "Полный список составляет " + std::to_string(words) + " слов.";
}

} // namespace vermo
