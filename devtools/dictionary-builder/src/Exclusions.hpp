// The nouns the game does not accept although the lexicon declines them:
// diminutive, endearing and augmentative forms of another noun,
// abbreviations the lexicon writes in small letters, and numerals.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Lexicon.hpp"
#include "NounSelection.hpp"

namespace vermo::dictbuild {

// Small letters with ё written е: the spelling the analysis compares.
std::u32string plainSpelling(std::u32string_view word);

// Evidence that a word names something of its own: the headwords of a Russian
// thesaurus (MyThes .dat) and the Russian side of an English-Russian
// dictionary (dictd plain text: an entry starts with its headword at the left
// margin, its translations follow on indented lines).
class UsageEvidence {
  public:
    // Throws std::runtime_error on text that is not UTF-8.
    void readThesaurus(std::istream& in);
    void readTranslations(std::istream& in);

    bool isThesaurusHeadword(const std::u32string& word) const;
    // The headwords of the thesaurus, in order.
    std::vector<std::u32string> thesaurusHeadwords() const;
    // A headword of the thesaurus or a word of any translation: in ordinary use.
    bool isAttested(const std::u32string& word) const {
        return headwords_.contains(word) || entriesOf_.contains(word);
    }
    // Entries that give the word as a translation, mention none of `others`
    // and are not marked as a diminutive or endearing English word.
    int ownUses(const std::u32string& word, const std::vector<std::u32string>& others) const;

    // Entries that give the word alone as a translation (one item between
    // commas or semicolons, remarks in brackets aside) of an English noun, and
    // of any part of speech: "bathroom _n. ванная (комната)" is evidence of the
    // noun ванная, "red _a. красный" none of a noun красный.
    int nounTranslations(const std::u32string& word) const;
    int standaloneTranslations(const std::u32string& word) const;
    // Every word given alone as the translation of an English noun, in order.
    std::vector<std::u32string> nounTranslationWords() const;

  private:
    void countStandaloneItems(std::u32string_view entryText);

    std::unordered_map<std::u32string, int> nounItems_;
    std::unordered_map<std::u32string, int> standaloneItems_;
    std::unordered_set<std::u32string> headwords_;
    std::unordered_map<std::u32string, std::vector<int>> entriesOf_;
    std::vector<std::unordered_set<std::u32string>> entryWords_;
    std::vector<bool> marked_;
};

// Gender as the ending and the lexicon's forms tell it.
enum class Gender { Masculine, Feminine, Neuter, Unknown };

// The nouns already chosen, by plain spelling, with their gender.
class NounIndex {
  public:
    NounIndex(const std::vector<ChosenNoun>& nouns, const Lexicon& lexicon);
    bool contains(const std::u32string& plain) const { return gender_.contains(plain); }
    Gender genderOf(const std::u32string& plain) const;
    // Any stem of the lexicon, not only a noun: "диабетический".
    bool lexiconLists(const std::u32string& word) const { return lexicon_.isEntry(word); }

  private:
    const Lexicon& lexicon_;
    std::unordered_map<std::u32string, Gender> gender_;
};

struct DerivationBase {
    std::u32string base;     // plain spelling of the noun it is made from
    std::u32string suffix;   // the suffix that makes it
    bool ambiguous;          // the suffix also makes plain nouns (-ка, -ица)
    bool alternated = false; // the stem's end changed on the way (к/ч, г/ж …)
};

// The nouns of the index the word can be a diminutive, endearing or
// augmentative form of, undoing the suffix with its alternations (к/ч, ц/ч,
// г/ж, х/ш, ск/щ …) and fleeting vowels, and keeping the gender. Empty when the
// word is no such form (agent nouns in -чик after д, т, з, с, ж, ш; the person
// of a science, логик – логика, and the -ик of -ический, диабетик – диабетический;
// the feminine of an agent, ученица – ученик).
// The suffixes undone, each with the gender it keeps: one row per way of
// making such a form (-ишка of a masculine and of a feminine base are two).
struct ExpressivePattern {
    std::u32string suffix;
    Gender gender;
};
std::vector<ExpressivePattern> expressivePatterns();

std::vector<DerivationBase> derivationBases(const std::u32string& plain, const NounIndex& nouns);

// The short suffixes -ка, -ица, -ик and -ок (without an alternation) make many
// plain nouns, so a base found through them counts only when the evidence
// shows it in ordinary use: каталаза is no base of каталажка, гуд none of гудок.
bool needsAttestedBase(const DerivationBase& base);

// True when the evidence shows a meaning of the word's own: a headword of the
// thesaurus, or given as a translation without its base in at least one entry
// (an ambiguous suffix) or two (a purely expressive one).
bool hasOwnMeaning(const std::u32string& plain, const std::vector<DerivationBase>& bases,
                   const UsageEvidence& evidence);

// Initialisms that the lexicon lists as ordinary small-letter nouns.
bool isAbbreviation(const std::u32string& plain);

// Names of institutions and parties that the lexicon writes in small letters
// (госдума, совмин, гоминьдан).
bool isLowerCaseProperName(const std::u32string& plain);

// Cardinal numerals, which the lexicon declines like the feminine soft sign
// (пять, десять, двадцать).
bool isNumeral(const std::u32string& plain);

// The translation items of one entry of the English-Russian dictionary
// (its indented lines joined): each item that is a single Russian word in
// small letters, and whether it stands in the part of an English noun (_n.).
struct TranslationItem {
    std::u32string word; // ё written е
    bool ofNoun;
};
std::vector<TranslationItem> translationItems(std::u32string_view entryText);

// Words one per line, lines starting with "#" and empty ones skipped, by
// plain spelling. Throws std::runtime_error on an entry that is no word in
// small letters.
std::unordered_set<std::u32string> parseListedWords(std::string_view text);

// The judgement the lexicon cannot give: lexicalised words that look like a
// diminutive of another noun (печка, лампочка, копчик), kept; and expressive
// forms the evidence would keep (котик, ножик, дружок), dropped. Read from
// lexicalised.txt and expressive.txt beside the builder's sources.
const std::unordered_set<std::u32string>& lexicalisedWords();
const std::unordered_set<std::u32string>& expressiveWords();

// The nouns the evidence misses, read from the lists beside the builder's
// sources: adjectives used as nouns (adjectival.txt), nouns without a
// singular (plural-only.txt), indeclinable loan nouns (indeclinable.txt) and
// everyday nouns of recent decades that the lexicon lacks (present-day.txt)
// and those of any age (everyday.txt);
// and the words the evidence rules would take although they are no nouns
// (refused.txt: plain adjectives, adverbs, plurals of a singular noun).
const std::unordered_set<std::u32string>& adjectivalListWords();
const std::unordered_set<std::u32string>& pluralOnlyListWords();
const std::unordered_set<std::u32string>& indeclinableListWords();
const std::unordered_set<std::u32string>& presentDayWords();
const std::unordered_set<std::u32string>& everydayWords();
const std::unordered_set<std::u32string>& refusedWords();

struct DroppedNoun {
    std::u32string word;
    std::string reason;
};

struct Refinement {
    std::vector<ChosenNoun> kept;
    std::vector<DroppedNoun> dropped;
};

Refinement refineNouns(const std::vector<ChosenNoun>& nouns, const Lexicon& lexicon,
                       const UsageEvidence& evidence);
// The same, looking for the bases of a diminutive among `bases`.
Refinement refineNouns(const std::vector<ChosenNoun>& nouns, const std::vector<ChosenNoun>& bases,
                       const Lexicon& lexicon, const UsageEvidence& evidence);

} // namespace vermo::dictbuild
