// fuzz_word_tables: any bytes as a dictionary file ("UserSpik.bd", "Istok.vm0").
#include "wordstore/WordTables.h"

#include <cstdlib>
#include <cstring>

// Loads the input as word records, then checks both ways: each stored word has its table's length
// and is found by ContainsWord, and each non-empty decoded record is found too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vermo::Bytes records(data, data + size);
    vermo::WordTables tables;
    tables.loadFromRecords(records, nullptr);
    long long letters = 0;
    for (int length = vermo::kMinWordLength; length <= vermo::kMaxWordLength; ++length) {
        // Words are numbered from 1 to WordCount inclusive.
        for (int i = 1; i <= tables.WordCount(length); ++i) {
            std::string_view word = tables.WordAt(length, i);
            if (word.size() != static_cast<std::size_t>(length) ||
                !vermo::ContainsWord(tables, vermo::Cp1251Word(std::string(word))))
                std::abort();
            letters += length;
        }
    }
    // The lengths summed word by word must agree with the total the tables report.
    if (letters != tables.totalLetters())
        std::abort();
    // Every record that decodes is a word the tables hold.
    for (std::size_t at = 0; at + vermo::kWordRecordSize <= size; at += vermo::kWordRecordSize) {
        // The loop bound drops an incomplete record at the end, so a whole one is readable here.
        vermo::Cp1251Word word(vermo::decodeWordRecord(data + at));
        if (!word.empty() && !vermo::ContainsWord(tables, word))
            std::abort();
    }
    return 0;
}
