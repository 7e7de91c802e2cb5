#include "Exclusions.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "Text.hpp"

namespace vermo::dictbuild {
namespace {

bool isConsonant(char32_t c) {
    return std::u32string_view(U"бвгджзклмнпрстфхцчшщ").find(c) != std::u32string_view::npos;
}

std::u32string decodedLine(const std::string& raw, const char* what) {
    auto text = decodeUtf8(raw);
    if (!text)
        throw std::runtime_error(std::string(what) + " is not UTF-8");
    return *text;
}

// Russian words of a line, lowercase, ё written е.
std::vector<std::u32string> russianWords(std::u32string_view line) {
    std::vector<std::u32string> words;
    std::u32string word;
    auto flush = [&] {
        if (!word.empty())
            words.push_back(std::move(word));
        word.clear();
    };
    for (char32_t c : line) {
        if (c >= U'А' && c <= U'Я')
            c += U'а' - U'А';
        else if (c == U'Ё')
            c = U'ё';
        if (isSmallRussianLetter(c))
            word.push_back(c == U'ё' ? U'е' : c);
        else
            flush();
    }
    flush();
    return words;
}

// One way of making a diminutive, endearing or augmentative noun: the
// suffix, the gender it keeps, and the endings of the base it replaces.
struct Pattern {
    std::u32string_view suffix;
    Gender gender;
    std::array<std::u32string_view, 4> baseEndings; // "" unused past the first
    int endingCount;
    bool ambiguous;
};

constexpr Gender M = Gender::Masculine, F = Gender::Feminine, N = Gender::Neuter;

constexpr Pattern kPatterns[] = {
    {U"ик", M, {U"", U"ь", U"й"}, 3, false},  // нос – носик, кроль – кролик
    {U"чик", M, {U"", U"ь", U"й"}, 3, false}, // талон – талончик
    {U"ок", M, {U""}, 1, false},              // лес – лесок, снег – снежок
    {U"ек", M, {U"ь", U"й", U""}, 3, false},  // день – денек
    {U"очек", M, {U"ок"}, 1, false},          // кусок – кусочек
    {U"ечек", M, {U"ек", U"ок"}, 2, false},   // денек – денечек
    {U"ишко", M, {U""}, 1, false},            // дом – домишко
    {U"ишка", M, {U"", U"ь"}, 2, false}, // брат – братишка, парень – парнишка
    {U"ище", M, {U""}, 1, false},                // язык – язычище
    {U"ушка", M, {U""}, 1, false},               // дед – дедушка
    {U"ишка", F, {U"а", U"я", U"ь"}, 3, false},  // мысль – мыслишка
    {U"ища", F, {U"а", U"я", U"ь"}, 3, false},   // рука – ручища
    {U"ка", F, {U"а", U"я", U"ь"}, 3, true},     // рука – ручка
    {U"очка", F, {U"а", U"я", U"ка"}, 3, false}, // роза – розочка
    {U"ечка", F, {U"а", U"я", U"ка", U"йка"}, 4, false}, // ложка – ложечка, копейка – копеечка
    {U"ичка", F, {U"ица"}, 1, false},            // вещица – вещичка
    {U"ица", F, {U"ь", U"а", U"я"}, 3, true},    // вещь – вещица
    {U"ушка", F, {U"а", U"я", U"ха"}, 3, false}, // изба – избушка
    {U"юшка", F, {U"а", U"я", U"ь"}, 3, false},  // земля – землюшка
    {U"онька", F, {U"а", U"я", U"ь"}, 3, false}, // береза – березонька
    {U"енька", F, {U"а", U"я", U"ь"}, 3, false}, // ночь – ноченька
    {U"онка", F, {U"а", U"я", U"ь"}, 3, false},  // книга – книжонка
    {U"енка", F, {U"а", U"я", U"ь"}, 3, false},  // лошадь – лошаденка
    {U"ище", N, {U"о"}, 1, false},               // болото – болотище
    {U"ышко", N, {U"о", U"е", U"це"}, 3, false}, // крыло – крылышко
    {U"ко", N, {U"о"}, 1, false},                // ведро – ведерко
    {U"очко", N, {U"о", U"ко"}, 2, false},       // окошко – окошечко
    {U"ечко", N, {U"о", U"е", U"це"}, 3, false}, // слово – словечко
    {U"ико", N, {U"цо", U"о"}, 2, false},        // лицо – личико
    {U"це", N, {U"о", U"е"}, 2, false},          // дерево – деревце
    {U"цо", N, {U"о"}, 1, false},                // слово – словцо
    {U"ице", N, {U"е", U"о"}, 2, false},         // платье – платьице
    {U"ецо", N, {U"о"}, 1, false},               // письмо – письмецо
    {U"уля", F, {U"а", U"я", U"ь"}, 3, false},   // мама – мамуля
    {U"уля", M, {U""}, 1, false},                // сын – сынуля
    {U"уся", F, {U"а", U"я", U"ь"}, 3, false},   // мама – мамуся
    {U"уся", M, {U""}, 1, false},                // сын – сынуся
    {U"урка", F, {U"а", U"я", U"ь"}, 3, false},  // дочь – дочурка
    {U"ейка", F, {U"ея", U"ия", U"ья"}, 3, false}, // аллея – аллейка, лилия – лилейка
    {U"ийка", F, {U"ия"}, 1, false},               // лилия – лилийка
    {U"ишко", N, {U"о", U"е"}, 2, false},   // письмо – письмишко
    {U"ишко", M, {U"ь", U"й"}, 2, false},   // гость – гостишко
    {U"ище", M, {U"ь", U"й"}, 2, false},    // конь – конище
    {U"ьице", N, {U"ье", U"ие"}, 2, false}, // варенье – вареньице
    {U"енька", F, {U"ня"}, 1, false},       // песня – песенька
    {U"онька", F, {U"ня"}, 1, false},       // кухня – кухонька
    {U"енка", F, {U"ня", U"ьня"}, 2, false}, // спальня – спаленка, песня – песенка
    {U"енька", F, {U"ка"}, 1, false}, // внучка – внученька
    {U"енька", M, {U""}, 1, false},   // бог – боженька
    {U"онка", M, {U""}, 1, false},    // мужик – мужичонка
    {U"юшка", F, {U"йка"}, 1, false}, // хозяйка – хозяюшка
    {U"ечко", N, {U"я", U"ьцо", U"цо"}, 3, false}, // время – времечко, кольцо – колечко
    {U"ушка", M, {U"ей", U"ь"}, 2, false}, // соловей – соловушка
    {U"юшка", M, {U"ь", U"й"}, 2, false},  // конь – конюшка
    {U"юшко", N, {U"е", U"о"}, 2, false},  // горе – горюшко
    // -ец makes far more agents and inhabitants (борец, гонец, кавказец) than
    // diminutives (братец, морозец): like the short suffixes it needs an
    // attested base, and evidence of its own keeps a word.
    {U"ец", M, {U"", U"ь"}, 2, true}, // мороз – морозец
};

// The stem before the suffix as it may stand in the base: undoing the
// alternations at its end, a soft sign, or a vowel the suffix made appear.
std::vector<std::u32string> baseStems(const std::u32string& stem, bool fleetingInBase) {
    std::vector<std::u32string> stems{stem};
    const std::u32string head = stem.substr(0, stem.size() - 1);
    switch (stem.back()) {
    case U'ч':
        for (auto to : {U"к", U"ц", U"т"})
            stems.push_back(head + to);
        break;
    case U'ж':
        for (auto to : {U"г", U"з", U"д"})
            stems.push_back(head + to);
        break;
    case U'ш':
        for (auto to : {U"х", U"с"})
            stems.push_back(head + to);
        break;
    case U'щ':
        for (auto to : {U"ск", U"ст"})
            stems.push_back(head + to);
        break;
    case U'ь':
        stems.push_back(head);
        break;
    default:
        break;
    }
    const std::size_t n = stem.size();
    if (n >= 3 && (stem[n - 2] == U'е' || stem[n - 2] == U'о') && isConsonant(stem[n - 1]) &&
        isConsonant(stem[n - 3])) {
        stems.push_back(stem.substr(0, n - 2) + stem[n - 1]); // ведер|ко – ведро
    }
    // The base's own fleeting vowel, lost before the suffix: ветр|ище – ветер.
    if (fleetingInBase && n >= 3 && isConsonant(stem[n - 1]) && isConsonant(stem[n - 2])) {
        for (char32_t vowel : {U'е', U'о'})
            stems.push_back(stem.substr(0, n - 1) + vowel + stem[n - 1]);
    }
    return stems;
}

// Institutions and a party that the lexicon writes in small letters.
constexpr std::array kProperNames = {
    U"госбанк", U"госдепартамент", U"госдума", U"госстандарт", U"госстрах", U"совмин", U"гоминьдан",
};

constexpr std::array kAbbreviations = {
    U"бэр", U"вуз", U"втуз", U"дзот", U"дот", U"загс", U"зил", U"лор", U"нэп",
};

} // namespace

std::u32string plainSpelling(std::u32string_view word) {
    std::u32string out(word);
    std::replace(out.begin(), out.end(), U'ё', U'е');
    return out;
}

void UsageEvidence::readThesaurus(std::istream& in) {
    std::string raw;
    while (std::getline(in, raw)) {
        if (raw.starts_with("\xEF\xBB\xBF"))
            raw.erase(0, 3);
        // A headword line is "word|number of meanings"; meaning lines start with "(".
        const std::size_t bar = raw.find('|');
        if (bar == std::string::npos || raw.starts_with("("))
            continue;
        const std::u32string line = decodedLine(raw.substr(0, bar), "the thesaurus");
        const std::vector<std::u32string> words = russianWords(line);
        if (words.size() == 1 && words[0].size() == line.size())
            headwords_.insert(words[0]);
    }
}

void UsageEvidence::readTranslations(std::istream& in) {
    std::string raw;
    int entry = -1;
    std::u32string entryText;
    while (std::getline(in, raw)) {
        if (raw.empty())
            continue;
        if (raw[0] != ' ' && raw[0] != '\t') {
            countStandaloneItems(entryText);
            entryText.clear();
            ++entry;
            entryWords_.emplace_back();
            marked_.push_back(false);
            continue; // the English headword
        }
        if (entry < 0)
            continue;
        const std::u32string line = decodedLine(raw, "the translation dictionary");
        if (line.find(U"_уменьш.") != std::u32string::npos ||
            line.find(U"_ласк.") != std::u32string::npos) {
            marked_[entry] = true;
        }
        entryText += line;
        entryText += U' ';
        for (std::u32string& word : russianWords(line)) {
            if (entryWords_[entry].insert(word).second)
                entriesOf_[std::move(word)].push_back(entry);
        }
    }
    countStandaloneItems(entryText);
}

void UsageEvidence::countStandaloneItems(std::u32string_view entryText) {
    std::unordered_set<std::u32string> nouns, any;
    for (TranslationItem& item : translationItems(entryText)) {
        if (item.ofNoun && nouns.insert(item.word).second)
            ++nounItems_[item.word];
        if (any.insert(item.word).second)
            ++standaloneItems_[item.word];
    }
}

int UsageEvidence::nounTranslations(const std::u32string& word) const {
    const auto it = nounItems_.find(word);
    return it == nounItems_.end() ? 0 : it->second;
}

int UsageEvidence::standaloneTranslations(const std::u32string& word) const {
    const auto it = standaloneItems_.find(word);
    return it == standaloneItems_.end() ? 0 : it->second;
}

std::vector<std::u32string> UsageEvidence::nounTranslationWords() const {
    std::vector<std::u32string> words;
    for (const auto& [word, count] : nounItems_)
        words.push_back(word);
    std::sort(words.begin(), words.end());
    return words;
}

std::vector<TranslationItem> translationItems(std::u32string_view entryText) {
    // Remarks in brackets say nothing about the word itself: "ванная (комната)".
    std::u32string text;
    int depth = 0;
    for (char32_t c : entryText) {
        if (c == U'(' || c == U'[') {
            ++depth;
        } else if (c == U')' || c == U']') {
            if (depth > 0)
                --depth;
            else
                text.push_back(U')'); // the ")" of "1)" or "а)"
        } else if (depth == 0) {
            text.push_back(c);
        }
    }
    std::vector<TranslationItem> items;
    bool ofNoun = false;
    std::u32string item;
    auto isLatin = [](char32_t c) { return c >= U'a' && c <= U'z'; };
    auto flush = [&] {
        const std::size_t first = item.find_first_not_of(U" .?!");
        const std::size_t last = item.find_last_not_of(U" .?!");
        if (first != std::u32string::npos) {
            std::u32string word = item.substr(first, last - first + 1);
            if (isSmallRussianWord(word))
                items.push_back({plainSpelling(word), ofNoun});
        }
        item.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'_') {
            // "_n." names the part of speech; "_разг." is a label inside an item.
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != U'.' && text[end] != U' ')
                ++end;
            if (end < text.size() && text[end] == U'.') {
                const std::u32string_view label(text.data() + i + 1, end - i - 1);
                if (!label.empty() && isLatin(label.front())) {
                    flush();
                    static constexpr std::u32string_view kPartsOfSpeech[] = {
                        U"n", U"a", U"v", U"adv", U"prep", U"cj", U"pron", U"int", U"num", U"attr"};
                    if (std::find(std::begin(kPartsOfSpeech), std::end(kPartsOfSpeech), label) !=
                        std::end(kPartsOfSpeech)) {
                        ofNoun = label == U"n";
                    }
                } else {
                    item.push_back(U' ');
                }
                i = end;
                continue;
            }
            item.push_back(c);
        } else if (c == U';' || c == U',' || c == U':') {
            flush();
        } else if (c >= U'0' && c <= U'9') {
            flush(); // the numbers of the senses: "1)", "2."
            while (i + 1 < text.size() && text[i + 1] >= U'0' && text[i + 1] <= U'9')
                ++i;
            if (i + 1 < text.size() && (text[i + 1] == U'.' || text[i + 1] == U')'))
                ++i;
        } else if (c == U')') {
            // "а) …": the letter of a sub-sense ends the item before it.
            const std::size_t last = item.find_last_not_of(U' ');
            if (last != std::u32string::npos && (last == 0 || item[last - 1] == U' '))
                item.resize(last);
            flush();
        } else {
            item.push_back(c);
        }
    }
    flush();
    return items;
}

bool UsageEvidence::isThesaurusHeadword(const std::u32string& word) const {
    return headwords_.contains(word);
}

std::vector<std::u32string> UsageEvidence::thesaurusHeadwords() const {
    std::vector<std::u32string> words(headwords_.begin(), headwords_.end());
    std::sort(words.begin(), words.end());
    return words;
}

int UsageEvidence::ownUses(const std::u32string& word,
                           const std::vector<std::u32string>& others) const {
    const auto it = entriesOf_.find(word);
    if (it == entriesOf_.end())
        return 0;
    int uses = 0;
    for (int entry : it->second) {
        if (marked_[entry])
            continue;
        const auto& words = entryWords_[entry];
        if (std::none_of(others.begin(), others.end(),
                         [&](const std::u32string& other) { return words.contains(other); })) {
            ++uses;
        }
    }
    return uses;
}

NounIndex::NounIndex(const std::vector<ChosenNoun>& nouns, const Lexicon& lexicon)
    : lexicon_(lexicon) {
    for (const ChosenNoun& noun : nouns) {
        const std::u32string& word = noun.word;
        Gender gender = Gender::Unknown;
        const char32_t last = word.back();
        if (isConsonant(last) || last == U'й') {
            gender = Gender::Masculine;
        } else if (word.ends_with(U"мя")) {
            gender = Gender::Neuter; // время, семя
        } else if (last == U'а' || last == U'я') {
            gender = Gender::Feminine;
        } else if (last == U'о' || last == U'е' || last == U'ё') {
            gender = Gender::Neuter;
        } else if (last == U'ь') {
            // кровь – кровью, дочь – дочерью; конь – конем.
            const std::u32string bare = word.substr(0, word.size() - 1);
            const bool feminine = lexicon.hasForm(word + U"ю") || lexicon.hasForm(bare + U"ерью");
            gender = feminine ? Gender::Feminine : Gender::Masculine;
        }
        gender_.try_emplace(plainSpelling(word), gender);
    }
}

Gender NounIndex::genderOf(const std::u32string& plain) const {
    const auto it = gender_.find(plain);
    return it == gender_.end() ? Gender::Unknown : it->second;
}

std::vector<ExpressivePattern> expressivePatterns() {
    std::vector<ExpressivePattern> patterns;
    for (const Pattern& pattern : kPatterns)
        patterns.push_back({std::u32string(pattern.suffix), pattern.gender});
    return patterns;
}

std::vector<DerivationBase> derivationBases(const std::u32string& plain, const NounIndex& nouns) {
    std::vector<DerivationBase> bases;
    // логик – логика, тактик – тактика: the person of a science, no diminutive.
    if (plain.ends_with(U"ик") && nouns.contains(plain + U'а'))
        return bases;
    // диабетик, сатирик, каноник: the -ик of the -ический family names a
    // person or a thing, never a small one.
    if (plain.ends_with(U"ик")) {
        const std::u32string stem = plain.substr(0, plain.size() - 2);
        if (nouns.lexiconLists(stem + U"ический") || nouns.lexiconLists(stem + U"ичный"))
            return bases;
    }
    // бетонка, картонка: a thing named after a masculine noun; беженка,
    // чеченка: the feminine of a noun in -ец.
    if (plain.ends_with(U"ка")) {
        const std::u32string stem = plain.substr(0, plain.size() - 2);
        if ((nouns.contains(stem) && nouns.genderOf(stem) == Gender::Masculine) ||
            nouns.contains(stem + U"ец")) {
            return bases;
        }
    }
    for (const Pattern& pattern : kPatterns) {
        if (!plain.ends_with(pattern.suffix))
            continue;
        const std::u32string stem = plain.substr(0, plain.size() - pattern.suffix.size());
        // A stem of two letters only before a purely expressive suffix: фе|ечка.
        if (stem.size() < (pattern.ambiguous ? 3u : 2u))
            continue;
        // переводчик, летчик, рассказчик: -чик after these letters makes agents.
        if (pattern.suffix == U"чик" &&
            std::u32string_view(U"дтзсжш").find(stem.back()) != std::u32string_view::npos) {
            continue;
        }
        // The feminine of an agent: ученик – ученица, разведчик – разведчица;
        // -чица always is one (обмотчица), even when the lexicon lacks the -чик.
        if (pattern.suffix == U"ица" && (nouns.contains(stem + U"ик") || stem.back() == U'ч'))
            continue;
        // Only the augmentative and pejorative -ище, -ища, -ишко, -ишка drop the
        // base's fleeting vowel often enough (ветрище, парнишка); with -ик or
        // -ечка it would make полдник a form of полдень.
        const bool fleetingInBase =
            pattern.suffix.starts_with(U"иш") || pattern.suffix.starts_with(U"ищ");
        for (const std::u32string& base : baseStems(stem, fleetingInBase)) {
            const bool alternated = base != stem;
            for (int k = 0; k < pattern.endingCount; ++k) {
                const std::u32string candidate = base + std::u32string(pattern.baseEndings[k]);
                if (candidate == plain || !nouns.contains(candidate))
                    continue;
                if (pattern.baseEndings[k].empty() && !isConsonant(candidate.back()))
                    continue;
                // физика, диоптрика: a science beside an -ия word; физичка,
                // методичка: a person or a thing named after a word in -ика.
                // -ейка and -ийка are made on bases in -ия: лилия – лилейка.
                const bool onBaseInIya = pattern.suffix == U"ейка" || pattern.suffix == U"ийка";
                if ((candidate.ends_with(U"ия") && !onBaseInIya) || candidate.ends_with(U"ика"))
                    continue;
                if (nouns.genderOf(candidate) != pattern.gender)
                    continue;
                // двадцатка, девятка: nouns of their own made from a numeral.
                if (isNumeral(candidate))
                    continue;
                const bool known = std::any_of(bases.begin(), bases.end(), [&](const auto& b) {
                    return b.base == candidate && b.suffix == pattern.suffix;
                });
                if (!known)
                    bases.push_back(
                        {candidate, std::u32string(pattern.suffix), pattern.ambiguous, alternated});
            }
        }
    }
    return bases;
}

bool needsAttestedBase(const DerivationBase& base) {
    return base.suffix == U"ка" || base.suffix == U"ица" || base.suffix == U"ик" ||
           base.suffix == U"ец" || (base.suffix == U"ок" && !base.alternated);
}

bool hasOwnMeaning(const std::u32string& plain, const std::vector<DerivationBase>& bases,
                   const UsageEvidence& evidence) {
    if (evidence.isThesaurusHeadword(plain))
        return true;
    std::vector<std::u32string> others;
    bool ambiguous = true;
    for (const DerivationBase& base : bases) {
        others.push_back(base.base);
        ambiguous = ambiguous && base.ambiguous;
    }
    return evidence.ownUses(plain, others) >= (ambiguous ? 1 : 2);
}

bool isAbbreviation(const std::u32string& plain) {
    return std::find(kAbbreviations.begin(), kAbbreviations.end(), plain) != kAbbreviations.end();
}

bool isLowerCaseProperName(const std::u32string& plain) {
    return std::find(kProperNames.begin(), kProperNames.end(), plain) != kProperNames.end();
}

bool isNumeral(const std::u32string& plain) {
    // Only numerals end in -дцать (одиннадцать … двадцать, тридцать).
    static const std::array<std::u32string_view, 6> units = {U"пять",   U"шесть",  U"семь",
                                                             U"восемь", U"девять", U"десять"};
    return plain.ends_with(U"дцать") || std::find(units.begin(), units.end(), plain) != units.end();
}

std::unordered_set<std::u32string> parseListedWords(std::string_view text) {
    std::unordered_set<std::u32string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        if (raw.empty() || raw.starts_with('#'))
            continue;
        const auto word = decodeUtf8(raw);
        if (!word || !isSmallRussianWord(*word))
            throw std::runtime_error("not a word in small letters: " + std::string(raw));
        words.insert(plainSpelling(*word));
    }
    return words;
}

namespace {
#include "ListedWords.inc"

// Each list is parsed once, on first use.
template <const char* const& text> const std::unordered_set<std::u32string>& parsedOnce() {
    static const auto words = parseListedWords(text);
    return words;
}
} // namespace

const std::unordered_set<std::u32string>& lexicalisedWords() {
    return parsedOnce<kLexicalisedText>();
}

const std::unordered_set<std::u32string>& expressiveWords() {
    return parsedOnce<kExpressiveText>();
}

const std::unordered_set<std::u32string>& adjectivalListWords() {
    return parsedOnce<kAdjectivalText>();
}

const std::unordered_set<std::u32string>& pluralOnlyListWords() {
    return parsedOnce<kPluralOnlyText>();
}

const std::unordered_set<std::u32string>& indeclinableListWords() {
    return parsedOnce<kIndeclinableText>();
}

const std::unordered_set<std::u32string>& presentDayWords() {
    return parsedOnce<kPresentDayText>();
}

const std::unordered_set<std::u32string>& everydayWords() {
    return parsedOnce<kEverydayText>();
}

const std::unordered_set<std::u32string>& refusedWords() {
    return parsedOnce<kRefusedText>();
}

Refinement refineNouns(const std::vector<ChosenNoun>& nouns, const Lexicon& lexicon,
                       const UsageEvidence& evidence) {
    return refineNouns(nouns, nouns, lexicon, evidence);
}

Refinement refineNouns(const std::vector<ChosenNoun>& nouns, const std::vector<ChosenNoun>& bases,
                       const Lexicon& lexicon, const UsageEvidence& evidence) {
    const NounIndex index(bases, lexicon);
    Refinement result;
    for (const ChosenNoun& noun : nouns) {
        const std::u32string plain = plainSpelling(noun.word);
        if (isAbbreviation(plain)) {
            result.dropped.push_back({noun.word, "abbreviation"});
            continue;
        }
        if (isNumeral(plain)) {
            result.dropped.push_back({noun.word, "numeral"});
            continue;
        }
        if (isLowerCaseProperName(plain)) {
            result.dropped.push_back({noun.word, "proper name"});
            continue;
        }
        if (expressiveWords().contains(plain)) {
            result.dropped.push_back({noun.word, "listed as expressive"});
            continue;
        }
        std::vector<DerivationBase> bases = derivationBases(plain, index);
        // каталажка – каталаза, гудок – гуд: a rare word that happens to fit
        // is no base; the short suffixes make too many plain nouns.
        std::erase_if(bases, [&](const DerivationBase& base) {
            return needsAttestedBase(base) && !evidence.isAttested(base.base);
        });
        if (bases.empty()) {
            result.kept.push_back(noun);
            continue;
        }
        const DerivationBase& first = bases.front();
        const std::string form = encodeUtf8(first.base) + " (-" + encodeUtf8(first.suffix) + ")";
        if (lexicalisedWords().contains(plain)) {
            result.kept.push_back(
                {noun.word, noun.reason + "; listed as lexicalised beside " + form});
            continue;
        }
        if (!hasOwnMeaning(plain, bases, evidence)) {
            result.dropped.push_back({noun.word, "diminutive or augmentative of " + form});
            continue;
        }
        result.kept.push_back({noun.word, noun.reason + "; own meaning beside " + form});
    }
    return result;
}

} // namespace vermo::dictbuild
