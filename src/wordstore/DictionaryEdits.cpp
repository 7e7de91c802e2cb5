// DictionaryEdits: the strike and the full-list load and save, each one whole-file operation.
#include "wordstore/DictionaryEdits.h"

#include "platform/Cp1251.h"
#include "platform/FileChange.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "wordstore/ControlList.h"
#include "wordstore/FullList.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vermo {

namespace {

// True when the record at p holds exactly this word (letters decoded).
bool isStorableWord(std::string_view word) {
    return word.size() >= kMinWordLength && word.size() <= kMaxWordLength &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return isCapitalLetter(static_cast<unsigned char>(c)); });
}

} // namespace

StrikeOutcome StrikeWord(const Runtime& runtime, std::string_view word) {
    Host& host = runtime.host;
    if (word.size() <= 2) {
        host.showMessage("На енто я пойтить не могу !!!",
                         "На счет этого слова <<" + cp1251ToUtf8(word) + ">> я уверен.");
        return StrikeOutcome::TooShort;
    }

    const auto dictionary = runtime.file(kWorkingDictionary);
    ReadResult read = readWholeFile(dictionary);
    if (!read.status) {
        host.showError(read.status.error);
        return StrikeOutcome::Failed;
    }

    const std::size_t records = recordCount(read.bytes);
    host.showProgress(static_cast<int>(records), 1);
    Bytes kept;
    kept.reserve(read.bytes.size());
    for (std::size_t r = 0; r < records; ++r) {
        host.pumpEvents();
        const unsigned char* p = recordAt(read.bytes, r);
        if (!recordHoldsWord(p, word))
            kept.insert(kept.end(), p, p + kWordRecordSize);
        host.setProgress(static_cast<int>(r) + 2);
    }

    // The dictionary without the word and the log of the strike change as one: a struck word
    // always has its record, so it can be given back.
    AppendEdit log = controlRecordEdit(runtime, word, false);
    IoStatus written = log.status;
    if (written)
        written =
            changeFiles(runtime.directory, {FileEdit::replace(kWorkingDictionary, std::move(kept)),
                                            std::move(log.edit)});
    host.hideProgress();
    if (!written) {
        host.showError(written.error);
        return StrikeOutcome::Failed;
    }
    return StrikeOutcome::Struck;
}

IoStatus LoadFullList(const Runtime& runtime, FullList& list) {
    Host& host = runtime.host;
    host.placeProgressForLoad();
    ReadResult read = readWholeFile(runtime.file(kWorkingDictionary));
    if (!read.status) {
        host.showError(read.status.error);
        return read.status;
    }

    const std::size_t records = recordCount(read.bytes);
    host.showProgress(static_cast<int>(records), 0);
    std::vector<Cp1251Word> words;
    words.reserve(records);
    for (std::size_t r = 0; r < records; ++r) {
        // A record decodes in nanoseconds: the window hears of every 256th and of the last.
        if (r % 256 == 255 || r + 1 == records) {
            host.pumpEvents();
            host.setProgress(static_cast<int>(r) + 1);
        }
        // A record that is no valid word (bad length byte, undecodable letter) is skipped.
        std::string word = decodeWordRecord(recordAt(read.bytes, r));
        if (!word.empty())
            words.emplace_back(std::move(word));
    }
    read.bytes = {};
    list.assign(std::move(words));
    host.hideProgress();
    return {};
}

IoStatus SaveFullList(const Runtime& runtime, const FullList& list,
                      std::vector<FileEdit> alongside) {
    Host& host = runtime.host;
    runtime.random.seedFromClock(runtime.clock);
    const int items = list.count();
    host.placeProgressForLoad();
    host.showProgress(std::max(items - 1, 0), 1);

    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(items) * kWordRecordSize);
    for (int i = 0; i < items; ++i) {
        host.pumpEvents();
        const std::string& word = list.at(i).bytes();
        // Only 3..14 capital letters make a record the loader reads back; the list admits no
        // other item, and a stray one must not become a corrupt record.
        if (isStorableWord(word)) {
            // Random filler from the fourth byte on, as the program always wrote it.
            std::array<unsigned char, kMaxWordLength> filler{};
            for (std::size_t b = 2; b < filler.size(); ++b)
                filler[b] = runtime.random.byte();
            const WordRecord record = WordRecord::make(word, filler);
            bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
        }
        host.setProgress(i + 2);
    }

    alongside.insert(alongside.begin(), FileEdit::replace(kWorkingDictionary, std::move(bytes)));
    IoStatus written = changeFiles(runtime.directory, alongside);
    host.hideProgress();
    if (!written)
        host.showError(written.error);
    return written;
}

} // namespace vermo
