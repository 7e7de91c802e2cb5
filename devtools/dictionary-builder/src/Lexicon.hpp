// A hunspell word list (.dic) with its suffix rules: the stems as listed and
// every surface form the rules generate from them.
#pragma once

#include <istream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Affixes.hpp"

namespace vermo::dictbuild {

class Lexicon {
  public:
    // Adds one listed stem with its flags; a stem listed twice gets the union.
    void addEntry(const std::u32string& word, const std::u32string& flags,
                  const AffixTable& affixes);

    // Listed stems in the order of the file (each once).
    const std::vector<std::u32string>& entries() const { return order_; }
    bool isEntry(const std::u32string& word) const;
    // Flags of a listed stem ("" when it has none or is not listed).
    const std::u32string& flagsOf(const std::u32string& word) const;
    // A listed stem or a form generated from one.
    bool hasForm(const std::u32string& word) const;
    // The same for a word written with е where the lexicon may write ё.
    bool hasFormIgnoringYo(const std::u32string& plain) const;
    // A form some rule makes from another listed stem: "столу" of "стол".
    bool isFormOfAnotherStem(const std::u32string& word) const { return derived_.contains(word); }

  private:
    std::unordered_map<std::u32string, std::u32string> flags_;
    std::vector<std::u32string> order_;
    std::unordered_set<std::u32string> forms_;
    std::unordered_set<std::u32string> derived_;
};

// Reads a .dic file (first line: the count; then "word[/FLAGS]" per line,
// anything after white space ignored). Only stems written in small Russian
// letters are kept: the dictionary never needs names or abbreviations.
// Throws std::runtime_error on text that is not UTF-8.
Lexicon readWordList(std::istream& in, const AffixTable& affixes);

} // namespace vermo::dictbuild
