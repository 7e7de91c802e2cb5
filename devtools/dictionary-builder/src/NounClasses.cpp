/*
 * Adds nouns to an existing choice by combining word endings, the forms in the lexicon and counts
 * of how translations use a word. chooseMoreNouns runs the rules first, then filters the words
 * from outside the lexicon against all nouns gathered so far, and takes the fixed lists last. A
 * shared set of plain spellings, filled from the earlier choice, keeps a noun from being added
 * twice, so the first step to take a word also gives its reason. The refusal list binds the rules
 * but not the fixed lists.
 */
#include "NounClasses.hpp"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <unordered_set>

#include "Text.hpp"

namespace vermo::dictbuild {
namespace {

bool endsWithAny(const std::u32string& word, std::initializer_list<std::u32string_view> endings) {
    return std::any_of(endings.begin(), endings.end(),
                       [&](std::u32string_view ending) { return word.ends_with(ending); });
}

bool isVowel(char32_t c) {
    return std::u32string_view(U"аеёиоуыэюя").find(c) != std::u32string_view::npos;
}

// A plural read from the end: after these letters -и is the hard ending too.
bool takesHardEndings(const std::u32string& plural) {
    // Needs a plural of two letters or more, since stem.back() is read when the ending is not -ы;
    // hasSingularForm checks the length first. "книги" leaves "книг" and counts as hard through
    // its г, while "ульи" leaves "уль" and is soft.
    const std::u32string stem = plural.substr(0, plural.size() - 1);
    return plural.ends_with(U'ы') ||
           std::u32string_view(U"кгхжшщч").find(stem.back()) != std::u32string_view::npos;
}

} // namespace

Gender adjectivalGender(const std::u32string& plain) {
    // The last two letters alone decide, so "герой" comes out Masculine as well; telling such
    // nouns from adjectives is left to the caller.
    if (endsWithAny(plain, {U"ая", U"яя"}))
        return Gender::Feminine;
    if (endsWithAny(plain, {U"ое", U"ее"}))
        return Gender::Neuter;
    if (endsWithAny(plain, {U"ый", U"ий", U"ой"}))
        return Gender::Masculine;
    return Gender::Unknown;
}

bool isAdjectiveUsedAsNoun(const std::u32string& plain, const Lexicon& lexicon,
                           const UsageEvidence& evidence) {
    const Gender gender = adjectivalGender(plain);
    if (gender == Gender::Unknown || plain.size() < 4 || !lexicon.hasFormIgnoringYo(plain))
        return false;
    const int uses = evidence.nounTranslations(plain);
    if (gender == Gender::Masculine)
        return uses >= 3;
    // The thesaurus lists adjectives in the masculine: a feminine or neuter
    // headword is the noun.
    return uses >= 2 || evidence.isThesaurusHeadword(plain);
}

bool hasSingularForm(const std::u32string& plural, const Lexicon& lexicon) {
    if (plural.size() < 3)
        return false;
    const std::u32string stem = plural.substr(0, plural.size() - 1);
    std::vector<std::u32string> stems{stem};
    // A fleeting vowel: чехл|ы – чехол, ковр|ы – ковер, церкв|и – церковь.
    const std::size_t n = stem.size();
    // Both letters around the gap must be consonants. "церкви" leaves "церкв", which adds "церков"
    // and "церкев"; the first of these then matches "церковь" or "церковью" in the loop below.
    if (n >= 2 && !isVowel(stem[n - 1]) && !isVowel(stem[n - 2]) && stem[n - 2] != U'ь' &&
        stem[n - 2] != U'й') {
        for (char32_t vowel : {U'о', U'е'})
            stems.push_back(stem.substr(0, n - 1) + vowel + stem.back());
    }
    if (stem.ends_with(U'ь'))
        stems.push_back(stem.substr(0, n - 1) + U'е'); // уль|и – улей
    static constexpr std::u32string_view kHard[] = {U"у", U"ом", U"ой", U"ою", U"ем", U"е"};
    static constexpr std::u32string_view kSoft[] = {U"ю", U"ем", U"ью", U"ею"};
    const bool hard = takesHardEndings(plural);
    const std::span<const std::u32string_view> endings =
        hard ? std::span<const std::u32string_view>(kHard)
             : std::span<const std::u32string_view>(kSoft);
    for (const std::u32string& base : stems) {
        for (std::u32string_view ending : endings) {
            const std::u32string form = base + std::u32string(ending);
            if (form != plural && lexicon.hasFormIgnoringYo(form))
                return true;
        }
        // The bare nominative is tried for soft plurals only. This is where the base "уле" becomes
        // "улей"; none of the soft case endings would give that form.
        if (!hard &&
            (lexicon.hasFormIgnoringYo(base + U'й') || lexicon.hasFormIgnoringYo(base + U'ь')))
            return true;
    }
    return false;
}

bool isNounWithoutSingular(const std::u32string& word, const Lexicon& lexicon,
                           const UsageEvidence& evidence) {
    // An unlisted word has no flags and so fails here too. Flags are looked up in the listed
    // spelling, whereas the evidence is asked for the plain one.
    if (lexicon.flagsOf(word).find(U'O') == std::u32string::npos)
        return false;
    const std::u32string plain = plainSpelling(word);
    if (!endsWithAny(plain, {U"ы", U"и"}) || hasSingularForm(plain, lexicon))
        return false;
    return evidence.standaloneTranslations(plain) >= 1 || evidence.isThesaurusHeadword(plain);
}

bool isIndeclinableNoun(const std::u32string& word, const Lexicon& lexicon,
                        const UsageEvidence& evidence) {
    // flagsOf returns an empty string both for a stem without flags and for a word that is not
    // listed, so isEntry has to tell them apart. The length check also keeps plain.back() and the
    // cut stem below from meeting an empty word.
    if (!lexicon.flagsOf(word).empty() || !lexicon.isEntry(word) || word.size() < 3)
        return false;
    const std::u32string plain = plainSpelling(word);
    if (std::u32string_view(U"оеиуюэ").find(plain.back()) == std::u32string_view::npos)
        return false;
    // Adjective, pronoun and case endings.
    if (endsWithAny(plain, {U"ое", U"ее", U"ие", U"ые", U"ого", U"его", U"ому", U"ему", U"ую",
                            U"юю", U"ию"})) {
        return false;
    }
    // This catches forms made by suffix rules; the count below catches forms that are listed as
    // separate entries, which no rule derives.
    if (lexicon.isFormOfAnotherStem(word))
        return false;
    // A case form of a noun whose forms the lexicon lists one by one (запятую,
    // ножнице): other endings on the same stem are entries too.
    const std::u32string stem = word.substr(0, word.size() - 1);
    // For "ножнице" the stem is "ножниц", and entries "ножницы" and "ножницам" make two siblings,
    // enough to refuse it. A single sibling is not.
    int siblings = 0;
    for (std::u32string_view ending : {U"а", U"у", U"ом", U"ой", U"ы", U"и", U"ам", U"ами", U"ах",
                                       U"я", U"ю", U"ем", U"ей", U"ь", U"й", U"о", U"е"}) {
        const std::u32string other = stem + std::u32string(ending);
        // Every final letter let through above except э is itself among these endings, so without
        // the first test the word would count as its own sibling.
        if (other != word && lexicon.isEntry(other))
            ++siblings;
    }
    if (siblings >= 2)
        return false;
    if (endsWithAny(plain, {U"ы", U"и"}) && hasSingularForm(plain, lexicon))
        return false; // веки – веко
    // Equal counts mean that every standalone use is a noun use: 3 of 3 passes, 3 of 4 is refused,
    // and 0 of 0 fails the first test.
    const int nounUses = evidence.nounTranslations(plain);
    return nounUses >= 1 && nounUses == evidence.standaloneTranslations(plain);
}

bool isTranslatedNoun(const std::u32string& plain, const Lexicon& lexicon,
                      const UsageEvidence& evidence) {
    // The opposite of the rules above: a form the lexicon knows, even with ё for one е, is left to
    // them.
    if (plain.size() < 3 || lexicon.hasFormIgnoringYo(plain))
        return false;
    // The -ий and -ие of денарий and бесчестие are noun endings; these are not.
    if (endsWithAny(plain, {U"ый", U"ой", U"ский", U"ая", U"яя", U"ое", U"ее", U"ы"}))
        return false;
    const int nounUses = evidence.nounTranslations(plain);
    return nounUses >= 1 && nounUses == evidence.standaloneTranslations(plain);
}

MoreNouns chooseMoreNouns(const Lexicon& lexicon, const UsageEvidence& evidence,
                          const std::vector<ChosenNoun>& chosen) {
    MoreNouns more;
    std::unordered_set<std::u32string> taken;
    // Everything is compared in plain spelling from here on, so a chosen noun written with ё also
    // blocks its plain form.
    for (const ChosenNoun& noun : chosen)
        taken.insert(plainSpelling(noun.word));
    auto take = [&](const std::u32string& plain, const std::string& reason, bool byRule) {
        // A refused word is reported only if no earlier step took it, and it is not put into
        // taken, so a fixed list can still add it later.
        if (byRule && refusedWords().contains(plain)) {
            if (!taken.contains(plain))
                more.refused.push_back({plain, "listed as refused, " + reason});
            return;
        }
        if (taken.insert(plain).second)
            more.nouns.push_back({plain, reason});
    };

    std::vector<std::u32string> adjectival = evidence.nounTranslationWords();
    const std::vector<std::u32string> headwords = evidence.thesaurusHeadwords();
    adjectival.insert(adjectival.end(), headwords.begin(), headwords.end());
    // Sorting brings equal words together for std::unique, so a word that is both a translation
    // and a headword is tested once, and the result has a fixed order.
    std::sort(adjectival.begin(), adjectival.end());
    adjectival.erase(std::unique(adjectival.begin(), adjectival.end()), adjectival.end());
    for (const std::u32string& plain : adjectival) {
        if (isAdjectiveUsedAsNoun(plain, lexicon, evidence))
            take(plain, "adjective used as a noun", true);
    }
    for (const std::u32string& word : lexicon.entries()) {
        // The two tests cannot both hold: the first needs flag O, the second a stem with no flags
        // at all.
        if (isNounWithoutSingular(word, lexicon, evidence))
            take(plainSpelling(word), "noun without a singular", true);
        else if (isIndeclinableNoun(word, lexicon, evidence))
            take(plainSpelling(word), "indeclinable noun", true);
    }

    // Words from outside the lexicon go through the same filters as its nouns
    // (a diminutive of a chosen noun, a numeral, a listed proper name).
    std::vector<ChosenNoun> translated;
    // Candidates are collected first and not taken yet, because the filter below needs the whole
    // set.
    for (const std::u32string& plain : evidence.nounTranslationWords()) {
        if (isTranslatedNoun(plain, lexicon, evidence) && !taken.contains(plain))
            translated.push_back({plain, "noun of the translations"});
    }
    // Built after the rules have run, so the nouns they added serve as bases too, along with the
    // candidates themselves.
    std::vector<ChosenNoun> bases = chosen;
    bases.insert(bases.end(), more.nouns.begin(), more.nouns.end());
    bases.insert(bases.end(), translated.begin(), translated.end());
    Refinement refined = refineNouns(translated, bases, lexicon, evidence);
    // The kept words still pass through take, which applies the refusal list and skips repeats.
    for (const ChosenNoun& noun : refined.kept)
        take(noun.word, noun.reason, true);
    more.refused.insert(more.refused.end(), refined.dropped.begin(), refined.dropped.end());

    // The lists, in a fixed order so that the reasons do not depend on hashing.
    const std::pair<const std::unordered_set<std::u32string>*, const char*> lists[] = {
        {&adjectivalListWords(), "listed as an adjective used as a noun"},
        {&pluralOnlyListWords(), "listed as a noun without a singular"},
        {&indeclinableListWords(), "listed as an indeclinable noun"},
        {&presentDayWords(), "listed as a present-day noun"},
        {&everydayWords(), "listed as an everyday noun"},
    };
    for (const auto& [words, reason] : lists) {
        std::vector<std::u32string> sorted(words->begin(), words->end());
        std::sort(sorted.begin(), sorted.end());
        // Compares addresses, not contents, which relies on each list function returning the same
        // object on every call. Words of the present-day and everyday lists may be absent from the
        // lexicon; those of the other three may not.
        const bool fromLexicon = words != &presentDayWords() && words != &everydayWords();
        for (const std::u32string& plain : sorted) {
            // Tested before taken is consulted, so a listed word absent from the lexicon is
            // reported as missing even if an earlier step chose it.
            if (fromLexicon && !lexicon.hasFormIgnoringYo(plain))
                more.missing.push_back(plain);
            else
                take(plain, reason, false);
        }
    }
    return more;
}

} // namespace vermo::dictbuild
