// Judgement: whether the player's word may stand — its first letter, the two-letter words, the
// dictionary, and the questions about a word the dictionary does not know.
#pragma once

#include "platform/RecordFile.h"

#include <string>
#include <string_view>

namespace vermo {

struct Runtime;
class Host;
class WordTables;

// False after the refusal message when the word begins with Ъ, Ы or Ь. The caller discards the
// word being written.
bool CheckFirstLetter(Host& host, std::string_view word);

// What the caller does with the word: score it when admitted; run ResetTrace when discardTrace.
struct Judgement {
    bool admitted = false;
    bool discardTrace = false;
    bool operator==(const Judgement&) const = default;
};

// Judges a word (Windows-1251 capitals) by its length: two letters (and fewer) against the
// built-in two-letter words, 3..14 letters against the dictionary and then by asking the player,
// more than 14 letters refused with the word kept on the board. A word the player has the
// program remember is stored by RememberNewWord, which clears cleanGame.
Judgement JudgeWord(const Runtime& runtime, const WordTables& tables, std::string_view word,
                    bool& cleanGame);

enum class NewWordAnswer {
    NotConfirmed, // "НЕТ" to "Первый раз слышу!!!": the word is discarded
    Remember,     // "ДА" twice
    ConfirmedNotRemembered, // "ДА", then "НЕТ" to "Запомнить слово …": the word is discarded
};

// Asks whether the unknown word exists, offering the similar words, and whether to remember it;
// pauses 350 ms (the window stays alive) between the two questions.
NewWordAnswer AskAboutNewWord(const Runtime& runtime, const WordTables& tables,
                              std::string_view word);

// The similar-word list as built: "<" followed by "WORD>, <" for every word of the same length
// that differs in at most one position, then every word one letter longer with the same first
// letter that collapses to the word when doubled letters are taken once; table order within each
// group. "<" alone when there is none or the length is outside 3..14.
std::string FindSimilarWords(const WordTables& tables, std::string_view word);

// The list as shown: the trailing ", <" taken off and ">" put on ("<>" when empty).
std::string presentSimilarWords(std::string list);

// Appends the word with random filler to "UserSpik.bd" and a control record with the added
// flag to "Kontrol.bd", both as one change; clears cleanGame; the word tables learn the word at
// the next load. When the change fails the player is told why (the word still counts in the
// game), neither file changes and the failure is returned.
IoStatus RememberNewWord(const Runtime& runtime, std::string_view word, bool& cleanGame);

} // namespace vermo
