// DictionaryEdits: rewriting the working dictionary "UserSpik.bd" as a whole — striking a word
// out of it, and loading it into and saving it from the full list of the word control page.
// Every rewrite goes through FileChange, so the dictionary is never missing or half-written
// and never disagrees with the log of its changes.
#pragma once

#include "platform/FileChange.h"

#include <string_view>
#include <vector>

namespace vermo {

struct Runtime;
class FullList;

enum class StrikeOutcome {
    Struck,   // every record of the word dropped and the strike logged in "Kontrol.bd"
    TooShort, // two letters or fewer: only the message was shown, nothing written
    Failed,   // the dictionary could not be read or rewritten: reported, the old file kept
};

// Removes every record of the word from "UserSpik.bd" (other records kept byte for byte) and
// appends a struck-out control record, both as one change. The caller reloads the word tables
// afterwards.
StrikeOutcome StrikeWord(const Runtime& runtime, std::string_view word);

// Fills the list with every word of "UserSpik.bd", in the list's own order. On a read failure
// the error is shown, the list is left as it was and the status returned.
IoStatus LoadFullList(const Runtime& runtime, FullList& list);

// Replaces "UserSpik.bd" with the list's items in list order, with random filler after each
// word; the alongside edits of other files are made in the same change. On failure the error
// is shown and every file stays as it was; the caller must not report the change as made.
IoStatus SaveFullList(const Runtime& runtime, const FullList& list,
                      std::vector<FileEdit> alongside = {});

} // namespace vermo
