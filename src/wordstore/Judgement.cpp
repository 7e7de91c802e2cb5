// Judgement: the messages and questions of the word judgement and the similar-word search.
#include "wordstore/Judgement.h"

#include "platform/Cp1251.h"
#include "platform/DateTime.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "wordstore/ControlList.h"
#include "wordstore/DictionaryEdits.h"
#include "wordstore/RecordAppend.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <array>

namespace vermo {

namespace {

// Judges a word and, when the player vouches for it, stores it. JudgeWord sorts by length: two
// letters or fewer go to a fixed list, too long a word is refused, and the rest are looked up in
// the tables. An unknown word goes to AskAboutNewWord, which shows near matches from
// FindSimilarWords, and is then stored by RememberNewWord if the player agrees. Words are
// Windows-1251 text, one byte a letter, so sizes count letters; they become UTF-8 only in text for
// the host.
constexpr const char* kSomethingNew = "Что-то новенькое !";
constexpr char kQuote = '"';

std::string inQuotes(std::string_view word) {
    return kQuote + cp1251ToUtf8(word) + kQuote;
}

// JudgeWord also sends one-letter and empty words here, and they are matched against the same
// list.
Judgement judgeTwoLetterWord(Host& host, std::string_view word) {
    const auto& words = TwoLetterWords();
    if (std::find(words.begin(), words.end(), word) != words.end())
        return {true, false};
    std::string text = " " + inQuotes(word) + " - Такое слово очень сомнительное." + "\r" +
                       "Я знаю только " + std::to_string(words.size()) +
                       " слов на 2 буквы :" + "\r";
    for (const std::string& known : words)
        text += "       " + inQuotes(known) + ", " + "\r";
    text += "Кроме этих слов ничего двухбуквенного я не хочу приниамать.\r";
    host.showMessage(kSomethingNew, text);
    return {false, true};
}

// True when the longer word (one letter more), its doubled letters taken once, reads as the
// word. Collapsing one letter more to the word's length means exactly one letter was doubled.
bool collapsesTo(const char* longer, std::string_view word) {
    // The letters of longer are read by this count, not up to a terminator. The word must not be
    // empty, as its first letter is read at once.
    const std::size_t n = word.size() + 1;
    if (longer[0] != word[0])
        return false;
    std::size_t matched = 1;
    for (std::size_t k = 1; k < n; ++k) {
        // A letter equal to the one before it is passed over. For КОТ and КООТ the matches are К,
        // О and Т, the second О is skipped, and matched ends at 3. A word with a doubled letter of
        // its own never matches, since the collapsed form has none.
        if (longer[k] == longer[k - 1])
            continue;
        // The size test comes first so that КОТ against КОТЫ stops at Ы without reading past the
        // word.
        if (matched == word.size() || longer[k] != word[matched])
            return false;
        ++matched;
    }
    // Catches a longer word that runs out early: КООО against КОТ matches only 2 of 3 letters.
    return matched == word.size();
}

} // namespace

bool CheckFirstLetter(Host& host, std::string_view word) {
    if (word.empty())
        return true;
    // Plain char may be signed, and then a byte such as 0xDA would be negative and equal none of
    // the constants below.
    auto first = static_cast<unsigned char>(word[0]);
    // The Windows-1251 capitals Ъ, Ы and Ь.
    if (first == 0xDA || first == 0xDB || first == 0xDC) {
        host.showMessage("Русский язык слишком ограничен",
                         "Таких слов <" + cp1251ToUtf8(word) + "> в нем еще нет.");
        return false;
    }
    return true;
}

std::string FindSimilarWords(const WordTables& tables, std::string_view word) {
    std::string list = "<";
    const std::size_t length = word.size();
    // The bare "<" returned here becomes "<>" in presentSimilarWords, the same as a search that
    // found nothing.
    if (length < kMinWordLength || length > kMaxWordLength)
        return list;

    const std::vector<char>& same = tables.letters(static_cast<int>(length));
    // Words of one length lie back to back in the table, so each step of length letters reaches
    // the next word.
    for (std::size_t at = 0; at < same.size(); at += length) {
        const char* v = same.data() + at;
        int differences = 0;
        // Counting stops at the second difference, so a word passes with at most one letter
        // changed in place.
        for (std::size_t i = 0; i < length && differences < 2; ++i)
            differences += v[i] != word[i];
        if (differences < 2) {
            list.append(v, length);
            list += ">, <";
        }
    }

    // Words of the greatest length have no longer table to search.
    if (length < kMaxWordLength) {
        const std::size_t longer = length + 1;
        const std::vector<char>& next = tables.letters(static_cast<int>(longer));
        for (std::size_t at = 0; at < next.size(); at += longer) {
            if (collapsesTo(next.data() + at, word)) {
                list.append(next.data() + at, longer);
                list += ">, <";
            }
        }
    }
    return list;
}

std::string presentSimilarWords(std::string list) {
    // Drops the last separator ">, <", which is 4 characters: "<КОТ>, <" becomes "<КОТ" and then
    // "<КОТ>". A bare "<" is too short to cut.
    if (list.size() >= 4)
        list.resize(list.size() - 4);
    return list + ">";
}

NewWordAnswer AskAboutNewWord(const Runtime& runtime, const WordTables& tables,
                              std::string_view word) {
    Host& host = runtime.host;
    std::string list = cp1251ToUtf8(presentSimilarWords(FindSimilarWords(tables, word)));
    std::string text = inQuotes(word) + " - ВЫ уверены, что такое слово ЕСТЬ?" + "\r";
    if (list.size() > 2) // "<>" is the empty list
        text += " Я знаю похожие слова:\r" + list + "." + "\r";
    else
        text += " Даже не знаю ничего похожего.\r";
    if (!host.askQuestion("Первый раз слышу!!!", text))
        return NewWordAnswer::NotConfirmed;
    WaitPumping(350, runtime.clock, host);
    if (!host.askQuestion(kSomethingNew, "Запомнить слово " + inQuotes(word) + " ?"))
        return NewWordAnswer::ConfirmedNotRemembered;
    return NewWordAnswer::Remember;
}

Judgement JudgeWord(const Runtime& runtime, const WordTables& tables, std::string_view word,
                    bool& cleanGame) {
    if (word.size() <= 2)
        return judgeTwoLetterWord(runtime.host, word);
    if (word.size() > kMaxWordLength) {
        runtime.host.showMessage(kSomethingNew, inQuotes(word) + " - Такие длинные" + "\r" +
                                                    "слова здесь не употребляются.");
        return {false, false};
    }
    // Past the two length tests the word has between 3 and kMaxWordLength letters.
    if (ContainsWord(tables, Cp1251Word(std::string(word))))
        return {true, false};
    if (AskAboutNewWord(runtime, tables, word) != NewWordAnswer::Remember)
        return {false, true};
    // The returned status is not used: the word counts in this game even if storing it failed,
    // which RememberNewWord has already shown.
    RememberNewWord(runtime, word, cleanGame);
    return {true, false};
}

IoStatus RememberNewWord(const Runtime& runtime, std::string_view word, bool& cleanGame) {
    // Cleared before anything is written, so it stays false even when storing fails.
    cleanGame = false;
    word = word.substr(0, kMaxWordLength);
    std::array<unsigned char, kMaxWordLength> filler{};
    for (unsigned char& b : filler)
        b = runtime.random.byte();
    const WordRecord record = WordRecord::make(word, filler);

    // The word and its control record are one change: a remembered word can always be judged
    // on the word control page.
    AppendEdit added = appendRecordsEdit(runtime.directory, kWorkingDictionary, record.bytes.data(),
                                         record.bytes.size(), kWordRecordSize);
    AppendEdit log = controlRecordEdit(runtime, word, true);
    // The first failure of the two is kept, and changeFiles runs only when both edits were
    // prepared.
    IoStatus stored = !added.status ? added.status : log.status;
    if (stored)
        stored = changeFiles(runtime.directory, {std::move(added.edit), std::move(log.edit)});
    if (!stored)
        runtime.host.showError("Слово " + inQuotes(word) +
                               " не удалось записать в словарь: " + stored.error);
    return stored;
}

} // namespace vermo
