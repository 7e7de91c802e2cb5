// Choosing the common nouns in the nominative singular from the lexicon.
#pragma once

#include <string>
#include <vector>

#include "Affixes.hpp"
#include "Lexicon.hpp"

namespace vermo::dictbuild {

struct ChosenNoun {
    std::u32string word;
    std::string reason; // why it was taken, for reviewing the output
};

struct NounChoice {
    std::vector<ChosenNoun> nouns;             // in lexicon order, each once
    std::vector<std::u32string> missingExtras; // hand-listed nouns the lexicon lacks
};

// True when the listed stem declines as a noun in the nominative singular
// under one of the noun declension flags (K, J, I, H, F, N, G, E); the
// returned text names the flag, empty when none fits.
std::string nounDeclensionFlag(const std::u32string& word, const std::u32string& flags,
                               const AffixTable& affixes);

// The mixed flag O: only the stems with a singular noun ending
// (-ок, -ек, -ёк, -ец, -ин, -ень, -ел, -ёл, -оть) that really decline.
bool isSingularNounOfMixedFlag(const std::u32string& word, const AffixTable& affixes);

// For stems whose case forms are listed as separate words: the name of the
// declension whose genitive, dative, instrumental and prepositional forms all
// exist in the lexicon, or empty.
std::string listedCaseForms(const std::u32string& word, const Lexicon& lexicon);

// Every rule above, plus a short hand-made list of everyday nouns (each one
// taken only if the lexicon knows it).
NounChoice chooseNouns(const Lexicon& lexicon, const AffixTable& affixes);

} // namespace vermo::dictbuild
