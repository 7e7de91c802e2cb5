// Profanity: the stem table and the reproaches.
#include "wordstore/Profanity.h"

#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/Runtime.h"

namespace vermo {

// Compares the first letters of a word with a fixed list of stems and answers the first hit with a
// message. CheckProfanity walks the list and hands the word to ShowReproach, which adds a randomly
// drawn ending. Both tables are built on the first call and shared by reference afterwards.
const std::array<ProfanityStem, 9>& ProfanityStems() {
    // `compared` counts Windows-1251 bytes, one per letter; in UTF-8 the same stems would take two
    // bytes a letter.
    static const std::array<ProfanityStem, 9> stems = {{
        {utf8ToCp1251Lossy("ХУЙ"), 3},
        {utf8ToCp1251Lossy("ХУИ"), 3},
        {utf8ToCp1251Lossy("БЛЯД"), 4},
        {utf8ToCp1251Lossy("ЕБЛ"), 3},
        {utf8ToCp1251Lossy("ПИЗД"), 4},
        {utf8ToCp1251Lossy("ПИДО"), 4},
        {utf8ToCp1251Lossy("ГАНД"), 4},
        {utf8ToCp1251Lossy("ГОНД"), 4},
        {utf8ToCp1251Lossy("ЗАЛУП"), 5},
    }};
    return stems;
}

const std::array<std::string_view, 5>& ReproachEndings() {
    static const std::array<std::string_view, 5> endings = {
        " - Такими слова здесь не выражаются.",
        " - Что это за хамство? Ведите себя прилично.",
        " - Попрошу без выражений. Мы играем в культурную игру.",
        " - Ваши матерные слова здесь не уместны.",
        " - Повежливей, любезный(ная). Здесь Вам не улица.",
    };
    return endings;
}

bool CheckProfanity(const Runtime& runtime, std::string_view word) {
    // The blanks make a word shorter than a stem compare against blanks, never a match.
    std::string padded = std::string(word) + std::string(10, ' ');
    for (const ProfanityStem& stem : ProfanityStems()) {
        // Both sides are cut to `compared` bytes, so only the word's beginning counts; an empty
        // word compares as blanks.
        if (padded.compare(0, stem.compared, stem.letters, 0, stem.compared) == 0) {
            ShowReproach(runtime, padded);
            return false;
        }
    }
    return true;
}

void ShowReproach(const Runtime& runtime, std::string word) {
    // Takes off the ten blanks CheckProfanity added, which would otherwise show before the ending.
    TrimTrailingSpaces(word);
    runtime.random.seedFromClock(runtime.clock);
    const auto& endings = ReproachEndings();
    std::string_view ending =
        endings[runtime.random.below(static_cast<std::uint32_t>(endings.size()))];
    // Only the word needs converting, since the endings are already UTF-8.
    runtime.host.showMessage("Фу, какая грубость.", cp1251ToUtf8(word) + std::string(ending));
}

} // namespace vermo
