// The nouns a player expects that the lexicon does not decline as nouns:
// adjectives used as nouns (ванная, животное, портной), nouns without a
// singular (ножницы, сани), indeclinable loan nouns (панно, жалюзи) and
// everyday nouns of recent decades that the lexicon lacks.
#pragma once

#include <string>
#include <vector>

#include "Exclusions.hpp"
#include "Lexicon.hpp"
#include "NounSelection.hpp"

namespace vermo::dictbuild {

// The gender an adjective ending gives a word used as a noun (-ая, -яя:
// feminine; -ое, -ее: neuter; -ый, -ий, -ой: masculine), Unknown otherwise.
Gender adjectivalGender(const std::u32string& plain);

// An adjective form used as a noun: the lexicon knows the form, and the
// evidence gives it alone as the translation of an English noun (two entries
// for a feminine or neuter form, or a thesaurus headword in that form; three
// for a masculine one, whose form is also the adjective's own).
bool isAdjectiveUsedAsNoun(const std::u32string& plain, const Lexicon& lexicon,
                           const UsageEvidence& evidence);

// True when the lexicon holds a singular case form beside a plural in -ы/-и:
// столы – столу, чехлы – чехлом, ульи – улей; ножницы, сани have none.
bool hasSingularForm(const std::u32string& plural, const Lexicon& lexicon);

// A plural listed with flag O that has no singular and is given as a word of
// its own by the evidence (брюки, сутки, каникулы).
bool isNounWithoutSingular(const std::u32string& word, const Lexicon& lexicon,
                           const UsageEvidence& evidence);

// An unflagged vowel-final stem that is no case form of another word, given
// alone as the translation of English nouns and never of another part of
// speech (жалюзи, трико, резюме; not сразу, вполне).
bool isIndeclinableNoun(const std::u32string& word, const Lexicon& lexicon,
                        const UsageEvidence& evidence);

// A word the lexicon lacks that Mueller gives alone as the translation of
// English nouns and never of another part of speech, with no adjective ending
// and no plural -ы (сорокопут, тобогган, суккулент; not корнуоллский).
bool isTranslatedNoun(const std::u32string& plain, const Lexicon& lexicon,
                      const UsageEvidence& evidence);

struct MoreNouns {
    std::vector<ChosenNoun> nouns;       // plain spellings, each once
    std::vector<std::u32string> missing; // listed words the lexicon lacks
    std::vector<DroppedNoun> refused;    // taken by a rule, refused by the list
};

// Every class above, by rule and by its list; words already in `chosen` are
// not repeated.
MoreNouns chooseMoreNouns(const Lexicon& lexicon, const UsageEvidence& evidence,
                          const std::vector<ChosenNoun>& chosen);

} // namespace vermo::dictbuild
