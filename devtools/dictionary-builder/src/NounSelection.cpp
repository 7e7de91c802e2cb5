#include "NounSelection.hpp"

#include <array>
#include <initializer_list>
#include <unordered_set>

namespace vermo::dictbuild {
namespace {

// The declension flags of nouns in the Russian lexicon. E mixes nouns in -я
// and -ь with comparatives; G has a few adjective rules. Rules that build
// adjective endings are never counted, so a comparative or an adjective
// stays below the threshold.
constexpr std::u32string_view kNounFlags = U"KJIHFNGE";

// A stem must take at least this many rules of its flag: a lone case form
// listed with a flag (for example an instrumental "-цей/H", which only takes
// the variant "-цею") takes one or two.
constexpr int kMinimumDecliningRules = 3;

bool buildsAdjectiveEnding(const SuffixRule& rule) {
    for (std::u32string_view ending : {U"ому", U"ого", U"ему", U"его"}) {
        if (rule.add.ends_with(ending))
            return true;
    }
    return false;
}

bool isVowel(char32_t c) {
    return std::u32string_view(U"аеёиоуыэюя").find(c) != std::u32string_view::npos;
}

bool endsWithAny(const std::u32string& word, std::initializer_list<std::u32string_view> endings) {
    for (std::u32string_view ending : endings) {
        if (word.ends_with(ending))
            return true;
    }
    return false;
}

class CaseForms {
  public:
    explicit CaseForms(const Lexicon& lexicon) : lexicon_(lexicon) {}

    // A listed stem with flags: a lemma of its own, never a case form of the
    // word under test.
    bool isLemma(const std::u32string& word) const { return !lexicon_.flagsOf(word).empty(); }
    bool isLemmaWithAny(const std::u32string& stem,
                        std::initializer_list<std::u32string_view> endings) const {
        for (std::u32string_view ending : endings) {
            if (isLemma(stem + std::u32string(ending)))
                return true;
        }
        return false;
    }
    bool isEntry(const std::u32string& word) const { return lexicon_.isEntry(word); }

    bool has(const std::u32string& stem, std::u32string_view ending) const {
        return lexicon_.hasForm(stem + std::u32string(ending));
    }
    bool hasAny(const std::u32string& stem,
                std::initializer_list<std::u32string_view> endings) const {
        for (std::u32string_view ending : endings) {
            if (has(stem, ending))
                return true;
        }
        return false;
    }
    // Adjectives and pronouns (мой, наш, весь, синее …) decline with -ого/-его.
    bool declinesAsAdjective(const std::u32string& stem) const {
        return hasAny(stem, {U"ого", U"его", U"ому", U"ему"});
    }

  private:
    const Lexicon& lexicon_;
};

// The stem with its fleeting vowel dropped: огон|ь → огн, вет|е|р → ветр,
// л|ё|д → льд, вороб|е| → воробь. The stem itself comes first.
std::vector<std::u32string> stemsWithFleetingVowel(const std::u32string& stem) {
    std::vector<std::u32string> stems{stem};
    const std::size_t n = stem.size();
    if (n < 3)
        return stems;
    const char32_t vowel = stem[n - 2];
    const char32_t last = stem[n - 1];
    // The vowel stands between two consonants: "доем" is no form of "дом".
    const char32_t before = stem[n - 3];
    const bool betweenConsonants = !isVowel(before) && before != U'ь' && before != U'ъ' &&
                                   before != U'й' && !isVowel(last) && last != U'ь' && last != U'й';
    if ((vowel == U'о' || vowel == U'е' || vowel == U'ё') && betweenConsonants) {
        const std::u32string head = stem.substr(0, n - 2);
        stems.push_back(head + last);
        if (vowel != U'о')
            stems.push_back(head + U'ь' + last);
    }
    return stems;
}

// Genitive, dative, instrumental, prepositional and the nominative plural of
// a masculine noun: стол – стола, столу, столом, столе, столы.
bool hasMasculineCases(const std::u32string& stem, std::u32string_view genitive,
                       std::u32string_view dative, const CaseForms& forms) {
    return forms.has(stem, genitive) && forms.has(stem, dative) &&
           forms.hasAny(stem, {U"ом", U"ем", U"ём"}) && forms.has(stem, U"е") &&
           forms.hasAny(stem, {U"ы", U"и"});
}

// "кашл" is the stem of "кашель", "валу" of "валуй".
bool isStemOfListedWord(const std::u32string& stem, const CaseForms& forms) {
    if (forms.isEntry(stem + U'ь') || forms.isEntry(stem + U'й'))
        return true;
    const std::size_t n = stem.size();
    if (n >= 3 && !isVowel(stem[n - 2]) && !isVowel(stem[n - 1])) {
        const std::u32string head = stem.substr(0, n - 1);
        for (char32_t vowel : {U'е', U'о', U'ё'}) {
            const std::u32string full = head + vowel + stem.back();
            if (forms.isEntry(full) || forms.isEntry(full + U'ь'))
                return true;
        }
    }
    return false;
}

std::string masculineHard(const std::u32string& word, const CaseForms& forms) {
    // "конц" is "конец" without its fleeting vowel.
    const std::size_t n = word.size();
    if (n >= 3 && !isVowel(word[n - 2])) {
        const std::u32string head = word.substr(0, n - 1);
        for (char32_t vowel : {U'е', U'о', U'ё'}) {
            if (forms.isLemma(head + vowel + word.back()))
                return {};
        }
    }
    for (const std::u32string& stem : stemsWithFleetingVowel(word)) {
        if (forms.declinesAsAdjective(stem))
            return {};
        const bool fleeting = stem != word;
        // A genitive plural (слов, рот of рота, блюдец, сосен) has its
        // nominative beside it as a lemma of its own; so has "доем" (дом).
        if (forms.isLemmaWithAny(stem, {U"а", U"я", U"о", U"е"}))
            continue;
        if (!fleeting && forms.isEntry(word + U'ь'))
            continue; // "господ" of "господь"
        if (fleeting && forms.isLemma(stem))
            continue; // "тенет" is no "тент"
        if (hasMasculineCases(stem, U"а", U"у", forms)) {
            return fleeting ? "listed cases, hard, fleeting vowel" : "listed cases, hard";
        }
    }
    return {};
}

std::string softSign(const std::u32string& word, const CaseForms& forms) {
    const std::u32string bare = word.substr(0, word.size() - 1);
    if (forms.has(bare, U"ери") && forms.has(bare, U"ерью"))
        return "listed cases, мать/дочь";
    // Infinitives: пить – пил, пила, пили; reflexive pairs.
    if (forms.has(word, U"ся"))
        return {};
    if (word.ends_with(U"ть") || word.ends_with(U"чь")) {
        const std::u32string past = word.substr(0, word.size() - 2);
        if (forms.has(past, U"л") && forms.has(past, U"ла") && forms.has(past, U"ли"))
            return {};
    }
    for (const std::u32string& stem : stemsWithFleetingVowel(bare)) {
        if (forms.declinesAsAdjective(stem))
            return {};
        if (stem == bare && forms.isLemmaWithAny(stem, {U"а", U"я", U"о", U"е"})) {
            continue; // "пуль" of "пуля"
        }
        if (hasMasculineCases(stem, U"я", U"ю", forms))
            return "listed cases, soft masculine";
        if (forms.has(stem, U"и") && forms.has(word, U"ю"))
            return "listed cases, feminine in -ь";
    }
    return {};
}

std::string shortI(const std::u32string& word, const CaseForms& forms) {
    const std::u32string bare = word.substr(0, word.size() - 1);
    std::vector<std::u32string> stems{bare};
    if (bare.size() >= 3 && bare.back() == U'е')
        stems.push_back(bare.substr(0, bare.size() - 1) + U'ь');
    for (const std::u32string& stem : stems) {
        if (forms.declinesAsAdjective(stem))
            return {};
        // The plural tells воробей (воробьи) from the genitive ружей (ружья).
        if (forms.has(stem, U"я") && forms.has(stem, U"ю") && forms.hasAny(stem, {U"ем", U"ём"}) &&
            forms.hasAny(stem, {U"е", U"и"}) && forms.has(stem, U"и")) {
            return "listed cases, -й";
        }
    }
    return {};
}

std::string endingA(const std::u32string& word, const CaseForms& forms) {
    const std::u32string stem = word.substr(0, word.size() - 1);
    if (forms.declinesAsAdjective(stem))
        return {};
    // "ежа", "угла": the genitive of a masculine noun.
    if (forms.hasAny(stem, {U"ом", U"ем", U"ём"}))
        return {};
    if (forms.hasAny(stem, {U"ы", U"и"}) && forms.has(stem, U"е") && forms.has(stem, U"у") &&
        forms.hasAny(stem, {U"ой", U"ей", U"ою", U"ею"})) {
        return "listed cases, -а";
    }
    return {};
}

std::string endingYa(const std::u32string& word, const CaseForms& forms) {
    const std::u32string stem = word.substr(0, word.size() - 1);
    if (word.ends_with(U"мя") && forms.has(stem, U"ени") && forms.has(stem, U"енем")) {
        return "listed cases, -мя";
    }
    if (forms.declinesAsAdjective(stem))
        return {};
    if (forms.hasAny(stem, {U"ом", U"ем", U"ём"}))
        return {}; // "огня"
    const bool prepositionalInI = stem.ends_with(U"и");
    if (forms.has(stem, U"и") && forms.has(stem, U"ю") &&
        (prepositionalInI || forms.has(stem, U"е")) && forms.hasAny(stem, {U"ей", U"ёй", U"ею"})) {
        return "listed cases, -я";
    }
    return {};
}

std::string neuter(const std::u32string& word, const CaseForms& forms) {
    const std::u32string stem = word.substr(0, word.size() - 1);
    // "синее" and "хорошо" have adjective forms on the shorter stem too.
    if (forms.declinesAsAdjective(stem))
        return {};
    if (stem.size() >= 2 && forms.declinesAsAdjective(stem.substr(0, stem.size() - 1)))
        return {};
    const char32_t last = word.back();
    const bool prepositionalInI = last == U'е' && stem.ends_with(U"и");
    // Case forms of masculine nouns: "физико" (физик, физики), "огне" (огни),
    // "кашле" (кашель), "передо" (перед).
    if (!prepositionalInI && (forms.isEntry(stem) || forms.hasAny(stem, {U"ы", U"и"}) ||
                              isStemOfListedWord(stem, forms))) {
        return {};
    }
    const bool sibilant = !stem.empty() && std::u32string_view(U"жшщчц").find(stem.back()) !=
                                               std::u32string_view::npos;
    if (last == U'о' || (last == U'е' && sibilant)) {
        if (forms.has(stem, U"а") && forms.has(stem, U"у") && forms.hasAny(stem, {U"ом", U"ем"}) &&
            forms.has(stem, U"е")) {
            return "listed cases, neuter";
        }
    } else { // -е, -ё
        if (forms.has(stem, U"я") && forms.has(stem, U"ю") && forms.hasAny(stem, {U"ем", U"ём"}) &&
            (prepositionalInI ? forms.has(stem, U"и") : forms.has(stem, U"е"))) {
            return "listed cases, neuter";
        }
    }
    return {};
}

// Everyday nouns that no rule above finds: indeclinable loan words and a few
// irregular ones. Each is taken only when the lexicon lists it.
constexpr std::array kEverydayNouns = {
    U"путь",     U"мать",   U"ухо",      U"фото",     U"кашель",   U"овес",     U"бобер",
    U"заяц",     U"кофе",   U"пальто",   U"метро",    U"кино",     U"радио",    U"такси",
    U"меню",     U"шоссе",  U"депо",     U"бюро",     U"жюри",     U"кафе",     U"пианино",
    U"какао",    U"алиби",  U"интервью", U"кенгуру",  U"шимпанзе", U"фламинго", U"колибри",
    U"пони",     U"эскимо", U"пюре",     U"рагу",     U"домино",   U"лото",     U"табло",
    U"трюмо",    U"фойе",   U"кашне",    U"купе",     U"пенсне",   U"реле",     U"ателье",
    U"досье",    U"турне",  U"безе",     U"желе",     U"видео",    U"портмоне", U"какаду",
    U"эму",      U"салями", U"цунами",   U"хобби",    U"регби",    U"бра",      U"кимоно",
    U"сомбреро", U"ранчо",  U"сальдо",   U"либретто", U"трио",     U"сопрано",  U"соло",
    U"кредо",    U"вето",   U"пари",     U"рандеву",  U"ревю",     U"леди",     U"денди",
    U"рефери",   U"манго",  U"авокадо",  U"торнадо",  U"шасси",    U"бикини",   U"фортепиано",
    U"казино",   U"драже",  U"суфле",    U"барокко",  U"рококо",   U"граффити", U"эссе",
    U"тире",     U"жабо",   U"плато",    U"пенальти", U"ралли",    U"сафари",   U"шоу",
    U"добро",    U"тепло",  U"зло",      U"время",    U"бремя",    U"пламя",    U"племя",
};

} // namespace

std::string nounDeclensionFlag(const std::u32string& word, const std::u32string& flags,
                               const AffixTable& affixes) {
    for (char32_t flag : flags) {
        if (kNounFlags.find(flag) == std::u32string_view::npos)
            continue;
        int declining = 0;
        for (const SuffixRule& rule : affixes.rulesOf(flag)) {
            if (!buildsAdjectiveEnding(rule) && rule.appliesTo(word))
                ++declining;
        }
        if (declining >= kMinimumDecliningRules)
            return std::string("flag ") + char(flag);
        // The feminine soft-sign declension without a plural (кровь, память,
        // помощь, most nouns in -ость) has only its -и and -ю rules.
        if (flag == U'F' && word.ends_with(U'ь') && declining == 2)
            return "flag F, feminine in -ь";
    }
    return {};
}

bool isSingularNounOfMixedFlag(const std::u32string& word, const AffixTable& affixes) {
    if (!endsWithAny(word, {U"ок", U"ек", U"ёк", U"ец", U"ин", U"ень", U"ел", U"ёл", U"оть"})) {
        return false;
    }
    return affixes.applicableRuleCount(U'O', word) >= kMinimumDecliningRules;
}

std::string listedCaseForms(const std::u32string& word, const Lexicon& lexicon) {
    if (word.size() < 2)
        return {};
    // Adjective, pronoun and comparative endings; genitive plurals in -ий.
    if (endsWithAny(word, {U"ый", U"ий", U"ой", U"ее", U"ое", U"ые", U"ая", U"яя"}))
        return {};
    const CaseForms forms(lexicon);
    const char32_t last = word.back();
    if (last == U'ь')
        return softSign(word, forms);
    if (last == U'й')
        return shortI(word, forms);
    if (last == U'а')
        return endingA(word, forms);
    if (last == U'я')
        return endingYa(word, forms);
    if (last == U'о' || last == U'е' || last == U'ё')
        return neuter(word, forms);
    if (!isVowel(last) && last != U'ъ')
        return masculineHard(word, forms);
    return {};
}

NounChoice chooseNouns(const Lexicon& lexicon, const AffixTable& affixes) {
    NounChoice choice;
    std::unordered_set<std::u32string> taken;
    auto take = [&](const std::u32string& word, std::string reason) {
        if (taken.insert(word).second)
            choice.nouns.push_back({word, std::move(reason)});
    };
    for (const std::u32string& word : lexicon.entries()) {
        const std::u32string& flags = lexicon.flagsOf(word);
        if (std::string reason = nounDeclensionFlag(word, flags, affixes); !reason.empty()) {
            take(word, std::move(reason));
        } else if (flags.find(U'O') != std::u32string::npos &&
                   isSingularNounOfMixedFlag(word, affixes)) {
            take(word, "flag O, singular noun ending");
        } else if (flags.empty() || flags == U"O") {
            if (std::string reason = listedCaseForms(word, lexicon); !reason.empty()) {
                take(word, std::move(reason));
            }
        }
    }
    for (const char32_t* extra : kEverydayNouns) {
        const std::u32string word(extra);
        if (lexicon.isEntry(word)) {
            take(word, "everyday noun list");
        } else {
            choice.missingExtras.push_back(word);
        }
    }
    return choice;
}

} // namespace vermo::dictbuild
