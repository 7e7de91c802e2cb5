// WordControl: the word control page's work on its files — choosing the list to show from
// "Kontrol.bd", settling a struck or added word, the pending file "V1" of the decisions that
// reverse a game's change, and the full list's edits (pending decisions, adding and deleting).
#pragma once

#include "platform/Cp1251Word.h"
#include "platform/RecordFile.h"
#include "wordstore/ControlList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vermo {

struct Runtime;
class FullList;

// The list the word control page shows.
enum class ControlMode : std::uint8_t { Struck = 1, Added = 2, FullList = 3 };

// The captions, hints and the description of the struck and the added lists (UTF-8).
struct ControlModeTexts {
    const char* button1;
    const char* button1Hint;
    const char* button2;
    const char* button2Hint;
    const char* description; // StaticText1
};
const ControlModeTexts& controlModeTexts(ControlMode mode); // Struck or Added

// One row of the table of struck or added words; the table makes its texts when it shows them.
struct ControlRow {
    Cp1251Word word;      // exactly as the record holds it
    std::int32_t day = 0; // the record's day number
    bool operator==(const ControlRow&) const = default;
};

// The record's date: the day, ". ", the short month name, a blank, the four-digit year, " г.".
std::string controlDateText(std::int32_t dayNumber);
// The number column of the n-th row (from 1): " 1", " 2", …
std::string controlRowNumber(std::size_t n);

// The rows of the records of one kind (struck: added flag 0), numbered from 1 in file order.
std::vector<ControlRow> controlRows(const std::vector<ControlRecord>& records, bool added);

struct ControlListChoice {
    ControlMode mode = ControlMode::FullList;
    std::vector<ControlRow> rows; // the struck or the added words; empty for the full list
};

// Which list the page shows: the struck words while "Kontrol.bd" holds any, then the added
// words, and the full list when the file is missing, unreadable or empty. A file without a
// whole record is deleted first. A file that exists but cannot be read (or deleted) is
// reported through the host's error report; the page then offers the full list.
ControlListChoice ChooseControlList(const Runtime& runtime);

enum class SettleOutcome {
    Settled,       // every record of the word dropped (and, when kept, appended to "V1")
    NoControlList, // "Kontrol.bd" is missing: nothing changed
    Failed,        // a file could not be read or written: reported, nothing changed
};

// Removes every record of the word (byte-equal, whatever its added flag) from "Kontrol.bd",
// the other records kept byte for byte and in order; with keepPending the removed records are
// appended to "V1" in the same change (a torn record at its end gives way). "Kontrol.bd" is
// rewritten through "Vsp.000"; a failure changes neither file.
SettleOutcome SettleControlWord(const Runtime& runtime, const Cp1251Word& word, bool keepPending);

// Carries out "V1" on the list, in file order: a rejected (added) word is deleted wherever it
// stands, a returned (struck) word of 3 to 14 capitals is added unless the list already holds
// it. "V1" itself is not changed; a missing file is nothing to apply. An unreadable one is
// reported and returned.
IoStatus ApplyPending(const Runtime& runtime, FullList& list);

// Writes the corrected list to "UserSpik.bd" and deletes "V1" (whose decisions it holds now)
// as one change; a failure is reported and returned, and both files stay as they were.
IoStatus SaveCorrectedList(const Runtime& runtime, const FullList& list);

// The outcome of "Записать" for the word of Edit1.
enum class AddOutcome {
    Rude,        // refused with a reproach: Edit1 is emptied
    FirstLetter, // begins with Ъ, Ы or Ь: refused with its message
    Known,       // the list holds it already: "Такое слово я знаю"
    Invalid,     // not 3 to 14 capitals: nothing shown, nothing added
    Added,
};
struct AddResult {
    AddOutcome outcome = AddOutcome::Invalid;
    int index = -1; // the new item's position when added
};

// The profanity filter, then the first letter, then the list; adds the word when all pass.
AddResult addToFullList(const Runtime& runtime, FullList& list, const Cp1251Word& word);

// Deletes the item at the position; returns the position to select afterwards (the same
// place, or the new last item; -1 when the list is empty or nothing was deleted).
int deleteFromFullList(FullList& list, int index);

// The sum of WordCount(3..14) in the full-list mode's description.
std::string fullListDescription(long long words);

} // namespace vermo
