// Profanity: the stems at the start of a word and the reproaches.
#include "wordstore/Profanity.h"

#include "WordStoreFixture.h"
#include "platform/Cp1251.h"

#include <map>
#include <set>

namespace vermo {
namespace {

using testing::cp;

// Checks that words beginning with a rude stem are refused with one reproach, and that other words
// pass without a dialog. Reproaches are the word followed by an ending drawn at random. The draw
// depends on the fixture's clock, so the tests move or freeze the clock to vary or repeat it.
class ProfanityTest : public testing::WordStoreFixture {};

TEST_F(ProfanityTest, StemsAtTheStartAreRefused) {
    for (const char* word : {"ХУЙ", "ХУИТА", "БЛЯДЬ", "ЕБЛО", "ПИЗДА", "ПИДОР", "ГАНДОН", "ГОНДОН",
                             "ЗАЛУПА", "ЗАЛУПЫЫЫЫЫЫЫЫЫ"}) {
        host.shown.clear();
        EXPECT_FALSE(CheckProfanity(runtime, cp(word))) << word;
        ASSERT_EQ(host.shown.size(), 1u) << word;
        EXPECT_EQ(host.shown[0].caption, "Фу, какая грубость.");
        const std::string& text = host.shown[0].text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The dialog text is UTF-8, as is the literal, so its byte length cuts the
        // ending off exactly.
        ASSERT_EQ(text.rfind(word, 0), 0u) << text;
        std::string ending = text.substr(std::string(word).size());
        const auto& endings = ReproachEndings();
        EXPECT_NE(std::find(endings.begin(), endings.end(), ending), endings.end()) << text;
    }
}

// A stem counts only when it is complete and opens the word; inside a word or cut short it is let
// through.
TEST_F(ProfanityTest, StemsElsewhereAndShortBeginningsPass) {
    for (const char* word :
         {"МАХУЙ", "ОПИЗД", "СЕБЛО", "ЕБ", "ХУ", "ЗАЛУ", "ПИД", "ГАН", "БЛЯ", "КОТ"}) {
        EXPECT_TRUE(CheckProfanity(runtime, cp(word))) << word;
    }
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(ProfanityTest, ReproachShowsTheTrimmedWordAndEveryEndingEquallyOften) {
    std::map<std::string, int> seen;
    const int draws = 500;
    for (int i = 0; i < draws; ++i) {
        // Each reproach reseeds from the clock, so the time must move or the same ending would
        // come up again.
        clock.advanceMs(1000);
        host.shown.clear();
        ShowReproach(runtime, cp("ХУЙ") + std::string(10, ' '));
        ASSERT_EQ(host.shown.size(), 1u);
        const std::string& text = host.shown[0].text;
        ASSERT_EQ(text.rfind("ХУЙ - ", 0), 0u) << text;
        ++seen[text.substr(std::string("ХУЙ").size())];
    }
    const std::set<std::string> endings = {
        " - Такими слова здесь не выражаются.",
        " - Что это за хамство? Ведите себя прилично.",
        " - Попрошу без выражений. Мы играем в культурную игру.",
        " - Ваши матерные слова здесь не уместны.",
        " - Повежливей, любезный(ная). Здесь Вам не улица.",
    };
    std::set<std::string> shownEndings;
    for (const auto& [ending, count] : seen)
        shownEndings.insert(ending);
    EXPECT_EQ(shownEndings, endings);
    for (const auto& [ending, count] : seen) {
        // With 500 draws over five endings about 100 are expected for each, and the bounds allow
        // 61 to 139.
        EXPECT_GT(count, 60) << ending;
        EXPECT_LT(count, 140) << ending;
    }
}

TEST_F(ProfanityTest, ReproachIsReseededFromTheClock) {
    // A frozen clock gives both calls the same seed. The reseed between them would change the
    // second text if the draw used the generator's earlier state.
    clock.setStepPerReadingMs(0);
    ShowReproach(runtime, cp("ХУЙ"));
    random.reseed(999);
    ShowReproach(runtime, cp("ХУЙ"));
    EXPECT_EQ(host.shown[0].text, host.shown[1].text); // same clock, same draw
}

} // namespace
} // namespace vermo
