#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "Affixes.hpp"
#include "Exclusions.hpp"
#include "Lexicon.hpp"
#include "NounClasses.hpp"
#include "NounSelection.hpp"
#include "SourceDictionary.hpp"
#include "Text.hpp"

using namespace vermo::dictbuild;

namespace {

std::string caps(std::u32string_view word) {
    return toGameLetters(word).value();
}

// A few rules in the shape of the Russian lexicon: K a masculine declension,
// H a feminine one (with the lone "-ею" variant of an instrumental), F the
// feminine soft sign without a plural, E mixed nouns in -я and comparatives,
// O with possessive adjectives and plurals.
constexpr const char* kAffixes = R"(SET UTF-8

SFX K Y 5
SFX K   0  а  [^ейоь]
SFX K   0  у  [^ейоь]
SFX K   0  ом [^цейожьшщч]
SFX K   0  е  [^ейоь]
SFX K   0  ы  [^егхйкожьшщч]

SFX H Y 5
SFX H   а  ы  [^гхкжшщч]а
SFX H   а  у  а
SFX H   а  ой [^цжшщч]а
SFX H   а  е  а
SFX H   й  ю  [ео]й

SFX F Y 2
SFX F   ь  и  ь
SFX F   0  ю  ь

SFX E Y 6
SFX E   ый ей ый
SFX E   ый ее ый
SFX E   я  и  я
SFX E   я  ей я
SFX E   я  е  [^и]я
SFX E   я  ю  я

SFX O Y 8
SFX O   ец ца/X [^аеило]ец
SFX O   ец цу  [^аеило]ец
SFX O   ец цом [^аеило]ец
SFX O   ий ья  ий
SFX O   ий ьего ий
SFX O   ий ьему ий
SFX O   ы  ами ы
SFX O   ы  ах  ы
)";

AffixTable fixtureAffixes() {
    std::istringstream in(kAffixes);
    return readAffixFile(in);
}

Lexicon fixtureLexicon(const AffixTable& affixes, const std::string& words) {
    std::istringstream in("0\n" + words);
    return readWordList(in, affixes);
}

} // namespace

TEST(AffixRules, ConditionsMatchTheEndOfTheWord) {
    struct Case {
        std::u32string pattern, word;
        bool matches;
    } cases[] = {
        {U"[^ейоь]", U"стол", true},   {U"[^ейоь]", U"поле", false}, {U"[цс]кий", U"детский", true},
        {U"[цс]кий", U"синий", false}, {U".", U"а", true},           {U"ая", U"я", false},
        {U"[^и]я", U"земля", true},    {U"[^и]я", U"армия", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndCondition(c.pattern).matchesEndOf(c.word), c.matches)
            << encodeUtf8(c.pattern) << " / " << encodeUtf8(c.word);
    }
}

TEST(AffixRules, ReadsStripAddAndContinuationFlags) {
    const AffixTable affixes = fixtureAffixes();
    const SuffixRule& genitive = affixes.rulesOf(U'O').at(0);
    EXPECT_EQ(genitive.strip, U"ец");
    EXPECT_EQ(genitive.add, U"ца"); // "/X" is not part of the ending
    EXPECT_TRUE(genitive.appliesTo(U"борец"));
    EXPECT_EQ(genitive.applyTo(U"борец"), U"борца");
    EXPECT_FALSE(genitive.appliesTo(U"ец")); // nothing would be left of the word
    EXPECT_EQ(affixes.applicableRuleCount(U'K', U"стол"), 5);
}

TEST(AffixRules, RefusesOtherEncodingsAndLongFlags) {
    std::istringstream koi("SET KOI8-R\n");
    EXPECT_THROW(readAffixFile(koi), std::runtime_error);
    std::istringstream longFlags("SET UTF-8\nFLAG long\n");
    EXPECT_THROW(readAffixFile(longFlags), std::runtime_error);
}

TEST(WordList, KeepsOnlySmallRussianWordsAndMergesFlags) {
    const AffixTable affixes = fixtureAffixes();
    const Lexicon lexicon =
        fixtureLexicon(affixes, "Москва/H\nСССР\nстол/K\nстол/E\nwiki\nсто-лет\n");
    EXPECT_EQ(lexicon.entries(), std::vector<std::u32string>{U"стол"});
    EXPECT_EQ(lexicon.flagsOf(U"стол"), U"KE");
    EXPECT_TRUE(lexicon.hasForm(U"столом"));
    EXPECT_FALSE(lexicon.hasForm(U"москвой"));

    std::istringstream broken("1\nст\xD0\n");
    EXPECT_THROW(readWordList(broken, affixes), std::runtime_error);
}

TEST(NounChoice, DeclensionFlagsTakeOnlyStemsThatDecline) {
    const AffixTable affixes = fixtureAffixes();
    EXPECT_EQ(nounDeclensionFlag(U"стол", U"K", affixes), "flag K");
    EXPECT_EQ(nounDeclensionFlag(U"вода", U"H", affixes), "flag H");
    EXPECT_EQ(nounDeclensionFlag(U"заря", U"E", affixes), "flag E");
    // An instrumental listed with H, an adjective and a comparative with E.
    EXPECT_EQ(nounDeclensionFlag(U"водицей", U"H", affixes), "");
    EXPECT_EQ(nounDeclensionFlag(U"чудесный", U"AES", affixes), "");
    EXPECT_EQ(nounDeclensionFlag(U"чернее", U"E", affixes), "");
    EXPECT_EQ(nounDeclensionFlag(U"стол", U"LMP", affixes), "");
    // The feminine soft sign without a plural has only two rules (-и, -ю).
    for (std::u32string word : {U"кровь", U"память", U"помощь", U"совесть"}) {
        EXPECT_EQ(nounDeclensionFlag(word, U"F", affixes), "flag F, feminine in -ь")
            << encodeUtf8(word);
    }
    EXPECT_EQ(nounDeclensionFlag(U"честь", U"YF", affixes), "flag F, feminine in -ь");
    EXPECT_EQ(nounDeclensionFlag(U"свирепство", U"F", affixes), "");

    EXPECT_TRUE(isSingularNounOfMixedFlag(U"борец", affixes));
    EXPECT_FALSE(isSingularNounOfMixedFlag(U"лисий", affixes));
    EXPECT_FALSE(isSingularNounOfMixedFlag(U"сестры", affixes));
}

TEST(NounChoice, FindsNounsWhoseCasesAreListedAsWords) {
    const AffixTable affixes = fixtureAffixes();
    const Lexicon lexicon =
        fixtureLexicon(affixes,
                       // огонь: fleeting vowel, its forms listed one by one
                       "огонь\nогня\nогню\nогнем\nогне\nогни\n"
                       // рот: "рот" is also the genitive plural of the lemma "рота"
                       "рот\nрта\nрту\nртом\nрте\nрты\nрота/H\n"
                       // дочь: irregular
                       "дочь\nдочери\nдочерью\n"
                       // окон: genitive plural of окно
                       "окно\nокон\nокна\nокну\nокном\nокне\nокно/K\n"
                       // вин: genitive plural of вино, whose forms meet those of вина
                       "вин\nвина\nвину\nвином\nвине\nвины\nвино/K\n"
                       // мой: a pronoun declining like a noun but with -его
                       "мой\nмоя\nмою\nмоем\nмое\nмои\nмоего\n"
                       // физико: a combining form whose "cases" belong to физик
                       "физико\nфизик/K\n"
                       // доем: a verb form next to the noun дом
                       "доем\nдом/K\n");
    EXPECT_EQ(listedCaseForms(U"огонь", lexicon), "listed cases, soft masculine");
    EXPECT_EQ(listedCaseForms(U"рот", lexicon), "listed cases, hard, fleeting vowel");
    EXPECT_EQ(listedCaseForms(U"дочь", lexicon), "listed cases, мать/дочь");
    for (std::u32string word :
         {U"огня", U"огне", U"рта", U"окон", U"вин", U"мой", U"физико", U"доем"}) {
        EXPECT_EQ(listedCaseForms(word, lexicon), "") << encodeUtf8(word);
    }
}

TEST(NounChoice, NamesOnlyCapitalisedInTheLexiconStayOut) {
    const AffixTable affixes = fixtureAffixes();
    const Lexicon lexicon = fixtureLexicon(affixes, "Бретань/F\nНазрань/F\nкровь/F\nлень/F\n");
    const NounChoice choice = chooseNouns(lexicon, affixes);
    std::vector<std::u32string> words;
    for (const ChosenNoun& noun : choice.nouns)
        words.push_back(noun.word);
    EXPECT_EQ(words, (std::vector<std::u32string>{U"кровь", U"лень"}));
}

TEST(NounChoice, ChoosesEachNounOnceAndReportsMissingEverydayNouns) {
    const AffixTable affixes = fixtureAffixes();
    const Lexicon lexicon =
        fixtureLexicon(affixes, "стол/K\nборец/O\nлисий/O\nкофе\nмать\nводицей/H\nстол/K\n");
    const NounChoice choice = chooseNouns(lexicon, affixes);
    std::vector<std::u32string> words;
    for (const ChosenNoun& noun : choice.nouns)
        words.push_back(noun.word);
    EXPECT_EQ(words, (std::vector<std::u32string>{U"стол", U"борец", U"мать", U"кофе"}));
    EXPECT_NE(std::find(choice.missingExtras.begin(), choice.missingExtras.end(), U"пальто"),
              choice.missingExtras.end());
}

TEST(DictionaryWords, FiltersSortsAndRemovesDuplicates) {
    const std::vector<std::string> words = dictionaryWords({
        caps(U"ёж"),
        caps(U"ёлка"),
        caps(U"ялик"),
        caps(U"арка"),
        caps(U"елка"),
        caps(U"гидроэлектростанция"),
        caps(U"электростанция"),
        caps(U"абв"),
        caps(U"хуй"),
        caps(U"хуизм"),
        caps(U"ебло"),
        caps(U"залупа"),
        caps(U"гондола"),
        caps(U"гандбол"),
        caps(U"пидор"),
        caps(U"пиздец"),
        caps(U"блядство"),
        caps(U"поганд"),
        caps(U"жопа"),
        std::string("AB\xC0"),
    });
    EXPECT_EQ(words, (std::vector<std::string>{caps(U"абв"), caps(U"арка"), caps(U"гандбол"),
                                               caps(U"гондола"), caps(U"елка"), caps(U"поганд"),
                                               caps(U"электростанция"), caps(U"ялик")}));
}

TEST(DictionaryWords, RudeStemsCountOnlyAtTheStart) {
    EXPECT_TRUE(beginsWithRudeStem(caps(U"гандоны")));
    EXPECT_FALSE(beginsWithRudeStem(caps(U"гандбол"))); // and гондола, гандикап
    EXPECT_FALSE(beginsWithRudeStem(caps(U"гондола")));
    EXPECT_FALSE(beginsWithRudeStem(caps(U"хр")));
    EXPECT_FALSE(beginsWithRudeStem(caps(U"ху")));
    EXPECT_FALSE(beginsWithRudeStem(caps(U"оебл")));
}

TEST(Records, LayoutShiftAndReproducibleFiller) {
    const std::vector<std::string> words{caps(U"ягода"), caps(U"абажурщик")};
    const std::string records = encodeRecords(words, kFillerSeed);
    ASSERT_EQ(records.size(), 2u * kRecordSize);
    EXPECT_EQ(records[0], 5);
    EXPECT_EQ(static_cast<unsigned char>(records[1]), 0xDF - 0x70); // Я
    EXPECT_EQ(static_cast<unsigned char>(records[5]), 0xC0 - 0x70); // А
    EXPECT_EQ(records[15], 9);
    EXPECT_EQ(static_cast<unsigned char>(records[16]), 0x50); // А
    EXPECT_EQ(encodeRecords(words, kFillerSeed), records);
    const std::string other = encodeRecords(words, kFillerSeed + 1);
    EXPECT_EQ(other.substr(0, 6), records.substr(0, 6));
    EXPECT_NE(other.substr(6, 9), records.substr(6, 9));
}

TEST(Text, GameLettersAndUtf8) {
    EXPECT_EQ(toGameLetters(U"Ёжик"), std::string("\xC5\xC6\xC8\xCA"));
    EXPECT_FALSE(toGameLetters(U"дом-2"));
    EXPECT_FALSE(decodeUtf8("\xD0"));
    EXPECT_FALSE(decodeUtf8("\xC0\x80")); // overlong
    EXPECT_EQ(decodeUtf8("ъё"), U"ъё");
}

namespace {

std::vector<ChosenNoun> chosen(std::initializer_list<std::u32string_view> words) {
    std::vector<ChosenNoun> nouns;
    for (std::u32string_view word : words)
        nouns.push_back({std::u32string(word), "fixture"});
    return nouns;
}

// Nouns a diminutive may come from, and look-alikes beside their would-be bases.
const char* const kDerivationWords = "вещь/F\nвещица/H\nвещичка/H\nталон/K\nталончик/K\n"
                                     "роза/H\nрозочка/H\nязык/K\nязычище\nжилет/K\nжилетик/K\n"
                                     "крыло\nкрылышко\nнос/K\nносик/K\nрука/H\nручка/H\n"
                                     "перевод/K\nпереводчик/K\nлет\nлетчик/K\nлётчик/K\n"
                                     "ток/K\nточка/H\nлогика/H\nлогик/K\nболь/F\nбольница/H\n"
                                     "кроль/K\nкролик/K\nбаба/H\nбабочка/H\nмёд/K\nмедик/K\n"
                                     "медь/F\nпод/K\nподушка/H\nжилище\nчай/K\nчайник/K\n"
                                     "ученик/K\nученица/H\nдиабет/K\nдиабетик/K\nдиабетический/A\n"
                                     "физика/H\nфизичка/H\nбетон/K\nбета/H\nбетонка/H\n"
                                     "беда/H\nбеженец\nбеженка/H\nобмотка/H\nобмотчица/H\n"
                                     "двадцать/F\nдвадцатка/H\nкопейка/H\nкопеечка/H\n"
                                     "каталаза/H\nкаталажка/H\nармяк/K\nармячок\nпечь/F\n"
                                     "печка/H\nкот/K\nкотик/K\n";

std::vector<ChosenNoun> derivationNouns(const Lexicon& lexicon) {
    std::vector<ChosenNoun> nouns;
    for (const std::u32string& word : lexicon.entries())
        nouns.push_back({word, "fixture"});
    return nouns;
}

} // namespace

TEST(Diminutives, FindTheBaseThroughSuffixesAndAlternations) {
    const AffixTable affixes = fixtureAffixes();
    const Lexicon lexicon = fixtureLexicon(affixes, kDerivationWords);
    const NounIndex index(derivationNouns(lexicon), lexicon);
    struct Case {
        std::u32string word, base; // "" when the word is no expressive form
    } cases[] = {
        {U"вещичка", U"вещица"}, // ц/ч
        {U"вещица", U"вещь"},      {U"талончик", U"талон"},
        {U"розочка", U"роза"},     {U"язычище", U"язык"}, // к/ч, augmentative
        {U"жилетик", U"жилет"},    {U"крылышко", U"крыло"},
        {U"носик", U"нос"},        {U"ручка", U"рука"},
        {U"кролик", U"кроль"},     {U"бабочка", U"баба"},
        {U"медик", U"мед"},                         // ё compared as е
        {U"переводчик", U""},                       // -чик after д makes an agent
        {U"летчик", U""},          {U"точка", U""}, // ток is masculine
        {U"логик", U""},                            // the person of логика
        {U"больница", U""},                         // больн|ица: no -ица of боль
        {U"диабетик", U""}, // диабетический: -ик of the -ический family
        {U"физичка", U""},  // named after физика
        {U"ученица", U""},  // the feminine of ученик
        {U"жилище", U""},          {U"чайник", U""},
        {U"копеечка", U"копейка"},                              // й before -ечка
        {U"армячок", U"армяк"},    {U"каталажка", U"каталаза"}, // found; the evidence decides
        {U"бетонка", U""},   // named after the masculine бетон, not a form of бета
        {U"беженка", U""},   // the feminine of беженец, not a form of беда
        {U"обмотчица", U""}, // -чица: the feminine of an agent
        {U"двадцатка", U""}, // made from a numeral
    };
    for (const Case& c : cases) {
        const auto bases = derivationBases(c.word, index);
        if (c.base.empty()) {
            EXPECT_TRUE(bases.empty())
                << encodeUtf8(c.word) << " from " << encodeUtf8(bases.front().base);
        } else {
            ASSERT_FALSE(bases.empty()) << encodeUtf8(c.word);
            EXPECT_EQ(bases.front().base, c.base) << encodeUtf8(c.word);
        }
    }
    // медик could also come from the feminine медь: the gender rules it out.
    for (const DerivationBase& base : derivationBases(U"медик", index))
        EXPECT_NE(base.base, U"медь");
    EXPECT_EQ(index.genderOf(U"медь"), Gender::Feminine);
    EXPECT_EQ(index.genderOf(U"кроль"), Gender::Masculine);
}

// One word for every way of making an expressive form: a suffix lost from the
// rules, or a row without its example here, fails.
TEST(Diminutives, EveryPatternFindsItsExample) {
    const AffixTable affixes = fixtureAffixes();
    const Lexicon lexicon = fixtureLexicon(
        affixes, "нос\nталон\nлес\nдень\nкусок\nденек\nдом\nбрат\nязык\nдед\nмысль/F\n"
                 "рука\nроза\nложка\nвещица\nвещь/F\nизба\nземля\nбереза\nночь/F\nкнига\n"
                 "лошадь/F\nболото\nкрыло\nведро\nокошко\nслово\nяйцо\nлицо\nдерево\nписьмо\n"
                 "платье\nмама\nсын\nдочь/F\nаллея\nлилия\nгость\nконь\nваренье\nпесня\n"
                 "кухня\nвремя\nкольцо\nсоловей\nгоре\nмороз\nнога\nведерко\nспальня\n"
                 "внучка\nбог\nмужик\nхозяйка\nпарень\nветер\n");
    std::vector<ChosenNoun> nouns = derivationNouns(lexicon);
    const NounIndex index(nouns, lexicon);
    struct Case {
        std::u32string_view word, base, suffix;
        Gender gender;
    };
    constexpr Gender M = Gender::Masculine, F = Gender::Feminine, N = Gender::Neuter;
    const Case cases[] = {
        {U"носик", U"нос", U"ик", M},           {U"талончик", U"талон", U"чик", M},
        {U"лесок", U"лес", U"ок", M},           {U"денек", U"день", U"ек", M},
        {U"кусочек", U"кусок", U"очек", M},     {U"денечек", U"денек", U"ечек", M},
        {U"домишко", U"дом", U"ишко", M},       {U"братишка", U"брат", U"ишка", M},
        {U"язычище", U"язык", U"ище", M},       {U"дедушка", U"дед", U"ушка", M},
        {U"мыслишка", U"мысль", U"ишка", F},    {U"ручища", U"рука", U"ища", F},
        {U"ручка", U"рука", U"ка", F},          {U"розочка", U"роза", U"очка", F},
        {U"ложечка", U"ложка", U"ечка", F},     {U"вещичка", U"вещица", U"ичка", F},
        {U"вещица", U"вещь", U"ица", F},        {U"избушка", U"изба", U"ушка", F},
        {U"землюшка", U"земля", U"юшка", F},    {U"березонька", U"береза", U"онька", F},
        {U"ноченька", U"ночь", U"енька", F},    {U"книжонка", U"книга", U"онка", F},
        {U"лошаденка", U"лошадь", U"енка", F},  {U"болотище", U"болото", U"ище", N},
        {U"крылышко", U"крыло", U"ышко", N},    {U"ведерко", U"ведро", U"ко", N},
        {U"ведерочко", U"ведерко", U"очко", N}, {U"словечко", U"слово", U"ечко", N},
        {U"личико", U"лицо", U"ико", N},        {U"деревце", U"дерево", U"це", N},
        {U"словцо", U"слово", U"цо", N},        {U"платьице", U"платье", U"ице", N},
        {U"письмецо", U"письмо", U"ецо", N},    {U"мамуля", U"мама", U"уля", F},
        {U"сынуля", U"сын", U"уля", M},         {U"мамуся", U"мама", U"уся", F},
        {U"сынуся", U"сын", U"уся", M},         {U"дочурка", U"дочь", U"урка", F},
        {U"аллейка", U"аллея", U"ейка", F},     {U"лилийка", U"лилия", U"ийка", F},
        {U"письмишко", U"письмо", U"ишко", N},  {U"гостишко", U"гость", U"ишко", M},
        {U"конище", U"конь", U"ище", M},        {U"вареньице", U"варенье", U"ьице", N},
        {U"песенька", U"песня", U"енька", F},   {U"кухонька", U"кухня", U"онька", F},
        {U"времечко", U"время", U"ечко", N},    {U"колечко", U"кольцо", U"ечко", N},
        {U"соловушка", U"соловей", U"ушка", M}, {U"конюшка", U"конь", U"юшка", M},
        {U"горюшко", U"горе", U"юшко", N},      {U"морозец", U"мороз", U"ец", M},
        {U"ножечка", U"нога", U"ечка", F},      {U"спаленка", U"спальня", U"енка", F},
        {U"внученька", U"внучка", U"енька", F}, {U"боженька", U"бог", U"енька", M},
        {U"мужичонка", U"мужик", U"онка", M},   {U"хозяюшка", U"хозяйка", U"юшка", F},
        {U"парнишка", U"парень", U"ишка", M},   {U"ветрище", U"ветер", U"ище", M},
    };
    std::vector<std::pair<std::u32string, Gender>> covered;
    for (const Case& c : cases) {
        const auto bases = derivationBases(std::u32string(c.word), index);
        const bool found = std::any_of(bases.begin(), bases.end(), [&](const DerivationBase& b) {
            return b.base == c.base && b.suffix == c.suffix;
        });
        EXPECT_TRUE(found) << encodeUtf8(c.word) << " from " << encodeUtf8(c.base);
        covered.emplace_back(c.suffix, c.gender);
    }
    for (const ExpressivePattern& pattern : expressivePatterns()) {
        EXPECT_NE(
            std::find(covered.begin(), covered.end(), std::pair{pattern.suffix, pattern.gender}),
            covered.end())
            << "no example of -" << encodeUtf8(pattern.suffix);
    }
}

// Look-alikes of the newer suffixes: agents and words of their own meaning.
TEST(Diminutives, AgentsAndShortStemsAreNoForms) {
    const AffixTable affixes = fixtureAffixes();
    const Lexicon lexicon = fixtureLexicon(
        affixes, "полдень\nполдник\nпевец\nотец\nот\nлиния\nлинейка\nфея\nфеечка\nгайка\n"
                 "гаечка\nборец\nбор\n");
    const NounIndex index(derivationNouns(lexicon), lexicon);
    EXPECT_TRUE(derivationBases(U"певец", index).empty());
    // The base's fleeting vowel is undone only before -ище and -ишка, not -ик.
    EXPECT_TRUE(derivationBases(U"полдник", index).empty());
    EXPECT_TRUE(derivationBases(U"отец", index).empty()); // a stem of two letters before -ец
    ASSERT_FALSE(derivationBases(U"феечка", index).empty());
    EXPECT_EQ(derivationBases(U"гаечка", index).front().base, U"гайка");
    // Found, but -ец, like the short suffixes, needs an attested base and
    // keeps a word with evidence of its own: борец stays in the refinement.
    const auto bases = derivationBases(U"борец", index);
    ASSERT_FALSE(bases.empty());
    EXPECT_TRUE(needsAttestedBase(bases.front()));
}

namespace {

// The shapes of the two sources: a MyThes headword with its meaning lines,
// and dictd entries with the headword at the margin.
constexpr const char* kThesaurus = "\xEF\xBB\xBFUTF-8\nбабочка|1\n(синоним)|мотылёк|носик\n"
                                   "кладбище|1\n(синоним)|погост\nбелая ночь|1\n(синоним)|ночь\n";
constexpr const char* kTranslations = "butterfly\n   [x] _n.\n   1) бабочка\n"
                                      "nose\n   1) нос\n   3) носик (чайника); горлышко\n"
                                      "spout\n   1) носик, горлышко\n"
                                      "birdie\n   _n. (_уменьш. от bird) птичка, пташка\n"
                                      "rabbit\n   1) Кролик\nbunny\n   _n. _ласк. кролик\n"
                                      "cony\n   кролик; кроличий мех\n"
                                      "eraser\n   _n. ластик, резинка\nrubber\n   2) ластик\n"
                                      "pen\n   1) ручка\n"
                                      "hospital\n   _n. больница, госпиталь\n"
                                      "cushion\n   1) подушка\npillow\n   1) подушка\n"
                                      "medic\n   1) врач, медик\nmedico\n   _n. _разг. медик\n"
                                      "thing\n   вещь\nwaistcoat\n   жилет\nhand\n   рука\n"
                                      "honey\n   мед\nstove\n   печь\ncat\n   кот; котик\n"
                                      "pussy\n   котик\nfur-seal\n   котик\n";

UsageEvidence fixtureEvidence() {
    UsageEvidence evidence;
    std::istringstream thesaurus(kThesaurus), translations(kTranslations);
    evidence.readThesaurus(thesaurus);
    evidence.readTranslations(translations);
    return evidence;
}

} // namespace

TEST(Diminutives, EvidenceOfOwnUse) {
    const UsageEvidence evidence = fixtureEvidence();
    EXPECT_TRUE(evidence.isThesaurusHeadword(U"бабочка"));
    EXPECT_TRUE(evidence.isThesaurusHeadword(U"кладбище"));
    EXPECT_FALSE(evidence.isThesaurusHeadword(U"носик")); // only in a meaning line
    EXPECT_FALSE(evidence.isThesaurusHeadword(U"ночь"));
    // The entry of "nose" names the base beside it; "birdie" and "bunny" are
    // marked as diminutive and endearing English words.
    EXPECT_EQ(evidence.ownUses(U"носик", {U"нос"}), 1);
    EXPECT_EQ(evidence.ownUses(U"птичка", {U"птица"}), 0);
    EXPECT_EQ(evidence.ownUses(U"кролик", {U"кроль"}), 2); // capitals folded
    EXPECT_EQ(evidence.ownUses(U"ластик", {U"ласт"}), 2);

    const DerivationBase nose{U"нос", U"ик", false}, hand{U"рука", U"ка", true};
    const DerivationBase rabbit{U"кроль", U"ик", false}, baba{U"баба", U"очка", false};
    EXPECT_FALSE(hasOwnMeaning(U"носик", {nose}, evidence)); // one use is not enough
    EXPECT_TRUE(hasOwnMeaning(U"кролик", {rabbit}, evidence));
    EXPECT_TRUE(hasOwnMeaning(U"бабочка", {baba}, evidence));
    EXPECT_TRUE(hasOwnMeaning(U"ручка", {hand}, evidence)); // -ка also makes plain nouns
    EXPECT_FALSE(
        hasOwnMeaning(U"ручка", {hand, DerivationBase{U"рука", U"очка", false}}, UsageEvidence()));

    std::istringstream broken("spout\n   \xD0\n");
    UsageEvidence unreadable;
    EXPECT_THROW(unreadable.readTranslations(broken), std::runtime_error);
}

TEST(Diminutives, RefinementDropsExpressiveFormsAndAbbreviations) {
    const AffixTable affixes = fixtureAffixes();
    const Lexicon lexicon = fixtureLexicon(affixes, kDerivationWords);
    std::vector<ChosenNoun> nouns = derivationNouns(lexicon);
    for (const ChosenNoun& extra :
         chosen({U"лор", U"бэр", U"колхоз", U"пять", U"двадцать", U"пятерка", U"десятина"}))
        nouns.push_back(extra);
    const Refinement refined = refineNouns(nouns, lexicon, fixtureEvidence());
    std::vector<std::u32string> kept, dropped;
    for (const ChosenNoun& noun : refined.kept)
        kept.push_back(noun.word);
    for (const DroppedNoun& noun : refined.dropped)
        dropped.push_back(noun.word);
    // копеечка goes with no evidence at all, армячок although армяк is not
    // attested (-ок with an alternation needs no attested base), котик
    // although the evidence shows it alone: it is listed as expressive.
    EXPECT_EQ(dropped, (std::vector<std::u32string>{U"вещица", U"вещичка", U"талончик", U"розочка",
                                                    U"язычище", U"жилетик", U"крылышко", U"носик",
                                                    U"двадцать", U"копеечка", U"армячок", U"котик",
                                                    U"лор", U"бэр", U"пять", U"двадцать"}));
    // каталажка: каталаза is in no ordinary use; печка: listed as lexicalised.
    for (std::u32string word :
         {U"ручка",    U"переводчик", U"летчик",    U"лётчик",    U"точка",    U"логик",
          U"кролик",   U"бабочка",    U"медик",     U"подушка",   U"жилище",   U"чайник",
          U"больница", U"ученица",    U"колхоз",    U"пятерка",   U"десятина", U"бетонка",
          U"беженка",  U"обмотчица",  U"двадцатка", U"каталажка", U"печка"}) {
        EXPECT_NE(std::find(kept.begin(), kept.end(), word), kept.end()) << encodeUtf8(word);
    }
    EXPECT_EQ(refined.dropped[0].reason, "diminutive or augmentative of вещь (-ица)");
    // вещица is not attested, so only the longer -ичка finds it.
    EXPECT_EQ(refined.dropped[1].reason, "diminutive or augmentative of вещица (-ичка)");
    EXPECT_EQ(refined.dropped[11].reason, "listed as expressive");
    EXPECT_EQ(refined.dropped.back().reason, "numeral");
    EXPECT_EQ(refined.dropped[refined.dropped.size() - 3].reason, "abbreviation");
}

TEST(Diminutives, OnlyShortSuffixesNeedAnAttestedBase) {
    struct Case {
        DerivationBase base;
        bool needs;
    } cases[] = {
        {{U"каталаза", U"ка", true}, true},    {{U"шпана", U"ка", true}, true},
        {{U"небыль", U"ица", true}, true},     {{U"пуф", U"ик", false}, true},
        {{U"гуд", U"ок", false, false}, true}, {{U"армяк", U"ок", false, true}, false},
        {{U"фортка", U"очка", false}, false},  {{U"коп", U"чик", false}, false},
        {{U"ангелок", U"ек", false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(needsAttestedBase(c.base), c.needs) << encodeUtf8(c.base.base);
    const UsageEvidence evidence = fixtureEvidence();
    EXPECT_TRUE(evidence.isAttested(U"бабочка"));  // a headword of the thesaurus
    EXPECT_TRUE(evidence.isAttested(U"горлышко")); // a word of a translation
    EXPECT_FALSE(evidence.isAttested(U"мотылек")); // only in a meaning line
}

// A word on two lists that contradict each other would be decided by the order
// of the rules, not by the lists.
TEST(CuratedLists, ListsThatContradictShareNoWord) {
    auto overlap = [](const std::unordered_set<std::u32string>& a,
                      const std::unordered_set<std::u32string>& b) {
        std::vector<std::string> both;
        for (const std::u32string& word : a) {
            if (b.contains(word))
                both.push_back(encodeUtf8(word));
        }
        return both;
    };
    const std::vector<std::string> none;
    EXPECT_EQ(overlap(lexicalisedWords(), expressiveWords()), none);
    for (const auto* added : {&adjectivalListWords(), &pluralOnlyListWords(),
                              &indeclinableListWords(), &presentDayWords(), &everydayWords()}) {
        EXPECT_EQ(overlap(*added, refusedWords()), none);
    }
    EXPECT_TRUE(adjectivalListWords().contains(U"парикмахерская"));
    EXPECT_TRUE(pluralOnlyListWords().contains(U"щи"));
    EXPECT_TRUE(indeclinableListWords().contains(U"кашпо"));
    EXPECT_TRUE(presentDayWords().contains(U"банкомат"));
    EXPECT_TRUE(everydayWords().contains(U"капибара"));
    EXPECT_TRUE(refusedWords().contains(U"дорогой"));
}

TEST(CuratedLists, ParseAndHoldTheirWords) {
    const auto words = parseListedWords("# what the list is\nпечка\n\nёршик\nтапочка");
    EXPECT_EQ(words, (std::unordered_set<std::u32string>{U"печка", U"ершик", U"тапочка"}));
    for (const char* bad : {"# header\nПечка\n", "печка \n", "печка,лампочка\n", "\xD0\n"})
        EXPECT_THROW(parseListedWords(bad), std::runtime_error) << bad;

    for (std::u32string word : {U"печка", U"лампочка", U"форточка", U"копчик", U"желудочек",
                                U"коробок", U"тетрадка", U"ершик"})
        EXPECT_TRUE(lexicalisedWords().contains(word)) << encodeUtf8(word);
    for (std::u32string word : {U"котик", U"ножик", U"дружок", U"часок", U"водичка", U"гаечка"})
        EXPECT_TRUE(expressiveWords().contains(word)) << encodeUtf8(word);
    for (const std::u32string& word : lexicalisedWords())
        EXPECT_FALSE(expressiveWords().contains(word)) << encodeUtf8(word);
}

// The shipped file itself: every record valid, the words sorted and unique,
// no rude stem, every length present.
TEST(ShippedDictionary, IsWellFormed) {
    std::ifstream in(VERMO_SHIPPED_DICTIONARY, std::ios::binary);
    ASSERT_TRUE(in) << VERMO_SHIPPED_DICTIONARY;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size() % kRecordSize, 0u);
    std::vector<std::string> words;
    for (std::size_t at = 0; at < bytes.size(); at += kRecordSize) {
        const int length = static_cast<unsigned char>(bytes[at]);
        ASSERT_GE(length, kMinWordLength);
        ASSERT_LE(length, kMaxWordLength);
        std::string word;
        for (int k = 1; k <= length; ++k) {
            const int letter = static_cast<unsigned char>(bytes[at + k]) + kLetterShift;
            ASSERT_GE(letter, 0xC0);
            ASSERT_LE(letter, 0xDF);
            word.push_back(static_cast<char>(letter));
        }
        words.push_back(word);
    }
    EXPECT_EQ(dictionaryWords(words), words); // already filtered, sorted, unique
    EXPECT_GE(words.size(), 40000u);
    const auto counts = countByLength(words);
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
        EXPECT_GT(counts[length], 0) << length;
    }
    auto contains = [&](std::u32string_view word) {
        return std::binary_search(
            words.begin(), words.end(), caps(word), [](const std::string& a, const std::string& b) {
                return std::lexicographical_compare(
                    a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                    });
            });
    };
    // Everyday nouns, the feminine soft sign without a plural among them, and
    // words that only look like diminutives.
    for (std::u32string word :
         {U"огонь",    U"ветер",     U"день",      U"время",      U"дочь",       U"рот",
          U"ухо",      U"кровь",     U"медь",      U"морковь",    U"память",     U"обувь",
          U"мебель",   U"пыль",      U"грязь",     U"нефть",      U"лень",       U"помощь",
          U"совесть",  U"честь",     U"грусть",    U"переводчик", U"рассказчик", U"лётчик",
          U"чайник",   U"кролик",    U"ластик",    U"медик",      U"точка",      U"бабочка",
          U"подушка",  U"лягушка",   U"игрушка",   U"бабушка",    U"жилище",     U"кладбище",
          U"печка",    U"лампочка",  U"форточка",  U"тумбочка",   U"прописка",   U"копчик",
          U"выползок", U"желудочек", U"каталажка", U"коробок",    U"шпанка",     U"тетрадка",
          U"записка",  U"ручка",     U"бетонка",   U"беженка",    U"двадцатка",  U"городище"}) {
        EXPECT_TRUE(contains(word)) << encodeUtf8(word);
    }
    // Diminutives, augmentatives, abbreviations and names.
    for (std::u32string word :
         {U"вещичка", U"талончик", U"розочка", U"язычище", U"жилетик", U"крылышко", U"носик",
          U"лор", U"бэр", U"бретань", U"назрань", U"пять", U"двадцать", U"котик", U"ножик",
          U"дружок", U"часок", U"копеечка", U"водичка"}) {
        EXPECT_FALSE(contains(word)) << encodeUtf8(word);
    }
    // Adjectives used as nouns, nouns without a singular, indeclinable and
    // present-day nouns, diminutives of the newer suffixes with their
    // look-alikes, and the restored words.
    for (std::u32string word :
         {U"ванная",    U"гостиная", U"столовая", U"прихожая",  U"мороженое", U"животное",
          U"насекомое", U"запятая",  U"портной",  U"рабочий",   U"ножницы",   U"брюки",
          U"сани",      U"деньги",   U"каникулы", U"грабли",    U"сумерки",   U"часы",
          U"очки",      U"духи",     U"панно",    U"жалюзи",    U"лобби",     U"дзюдо",
          U"кашпо",     U"банкомат", U"флешка",   U"смартфон",  U"роутер",    U"мультиварка",
          U"певец",     U"отец",     U"линейка",  U"батарейка", U"скамейка",  U"окорочок",
          U"валок",     U"гандбол",  U"гондола",  U"сорокопут", U"тобогган",  U"суккулент",
          U"капибара",  U"хачапури", U"брокколи", U"капок"}) {
        EXPECT_TRUE(contains(word)) << encodeUtf8(word);
    }
    for (std::u32string word :
         {U"красный",   U"большой",  U"люди",      U"столы",   U"сразу",   U"вполне",
          U"братец",    U"морозец",  U"вопросец",  U"бабуля",  U"дочурка", U"аллейка",
          U"вареньице", U"песенька", U"времечко",  U"госдума", U"совмин",  U"гоминьдан",
          U"должност",  U"коран",    U"институции"}) {
        EXPECT_FALSE(contains(word)) << encodeUtf8(word);
    }
}

// The entries of the English-Russian dictionary as evidence of a noun: an item
// alone between separators, in the part of an English noun.
TEST(NounClasses, TranslationItemsKnowTheirPartOfSpeech) {
    const auto items = translationItems(
        U"[ˈbɑ:θrʊm] _n. 1) ванная (комната); _разг. уборная 2) to take a bath принять ванну "
        U"_a. красный, алый а) большой");
    std::vector<std::pair<std::u32string, bool>> got;
    for (const TranslationItem& item : items)
        got.emplace_back(item.word, item.ofNoun);
    const std::vector<std::pair<std::u32string, bool>> expected = {{U"ванная", true},
                                                                   {U"уборная", true},
                                                                   {U"красный", false},
                                                                   {U"алый", false},
                                                                   {U"большой", false}};
    EXPECT_EQ(got, expected);
}

namespace {

const char* const kClassWords = "ванный/A\nкрасный/A\nпортной/A\nножницы/O\nстолы/O\nстол/K\n"
                                "сани/O\nжалюзи\nсразу\nкашпо\nчехлы/O\nчехол/K\n";
// Items the rules read: ванная and ножницы as nouns, красный only as an
// adjective, сразу as an adverb as well as in a noun's entry.
const char* const kClassTranslations =
    "bathroom\n   _n. ванная\nbath\n   _n. 1) ванна 2) ванная\nred\n   _a. красный\n"
    "reds\n   _n. красный\ntailor\n   _n. портной\nsartor\n   _n. портной\n"
    "fitter\n   _n. портной\nscissors\n   _n. ножницы\ntables\n   _n. столы\n"
    "blind\n   _n. жалюзи\nat once\n   _adv. сразу\ngulp\n   _n. глоток; сразу\n"
    "covers\n   _n. чехлы\n"
    "shrike\n   _n. сорокопут\nMaltese\n   _n. мальтийцы\nCornish\n   _n. корнуоллский\n"
    "table\n   _n. стол; столик\nluck\n   _n. наудачу\nby chance\n   _adv. наудачу\n"
    "Koran\n   _n. коран\n";

} // namespace

TEST(NounClasses, EachClassTakesItsNounsAndNoLookAlike) {
    const AffixTable affixes = fixtureAffixes();
    const Lexicon lexicon = fixtureLexicon(affixes, kClassWords);
    UsageEvidence evidence;
    std::istringstream translations(kClassTranslations);
    evidence.readTranslations(translations);
    // The fixture's lexicon lacks the adjective rules: list the forms as stems.
    const Lexicon withForms =
        fixtureLexicon(affixes, std::string(kClassWords) + "ванная\nкрасный\nпортной\n");
    EXPECT_TRUE(isAdjectiveUsedAsNoun(U"ванная", withForms, evidence));   // two noun entries
    EXPECT_TRUE(isAdjectiveUsedAsNoun(U"портной", withForms, evidence));  // three
    EXPECT_FALSE(isAdjectiveUsedAsNoun(U"красный", withForms, evidence)); // one is no evidence
    EXPECT_EQ(adjectivalGender(U"ванная"), Gender::Feminine);
    EXPECT_EQ(adjectivalGender(U"животное"), Gender::Neuter);

    EXPECT_TRUE(isNounWithoutSingular(U"ножницы", lexicon, evidence));
    EXPECT_FALSE(isNounWithoutSingular(U"столы", lexicon, evidence)); // столу, столом
    EXPECT_FALSE(isNounWithoutSingular(U"чехлы", lexicon, evidence)); // чехол, fleeting vowel
    EXPECT_FALSE(isNounWithoutSingular(U"сани", lexicon, evidence));  // no evidence here
    EXPECT_TRUE(hasSingularForm(U"столы", lexicon));
    EXPECT_FALSE(hasSingularForm(U"ножницы", lexicon));

    EXPECT_TRUE(isIndeclinableNoun(U"жалюзи", lexicon, evidence));
    EXPECT_FALSE(isIndeclinableNoun(U"сразу", lexicon, evidence)); // also an adverb
    EXPECT_FALSE(isIndeclinableNoun(U"кашпо", lexicon, evidence)); // no evidence: the list's

    // Words the lexicon lacks, from the translations alone.
    EXPECT_TRUE(isTranslatedNoun(U"сорокопут", lexicon, evidence));
    EXPECT_FALSE(isTranslatedNoun(U"мальтийцы", lexicon, evidence));    // a plural
    EXPECT_FALSE(isTranslatedNoun(U"корнуоллский", lexicon, evidence)); // an adjective
    EXPECT_FALSE(isTranslatedNoun(U"наудачу", lexicon, evidence));      // also an adverb
    EXPECT_FALSE(isTranslatedNoun(U"ножницы", lexicon, evidence));      // the lexicon's own

    const MoreNouns more = chooseMoreNouns(withForms, evidence, chosen({U"стол"}));
    std::unordered_set<std::u32string> taken;
    for (const ChosenNoun& noun : more.nouns)
        taken.insert(noun.word);
    for (std::u32string_view word : {U"ванная", U"портной", U"ножницы", U"жалюзи", U"кашпо",
                                     U"сани", U"банкомат", U"капибара", U"сорокопут"})
        EXPECT_TRUE(taken.contains(std::u32string(word))) << encodeUtf8(word);
    // A diminutive from the translations is dropped like the lexicon's own, and
    // the list refuses what the rule cannot tell (a name).
    for (std::u32string_view word :
         {U"красный", U"столы", U"сразу", U"стол", U"столик", U"коран", U"наудачу"})
        EXPECT_FALSE(taken.contains(std::u32string(word))) << encodeUtf8(word);
}
