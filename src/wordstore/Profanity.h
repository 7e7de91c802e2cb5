// Profanity: refusing words that begin with a rude stem, with a randomly chosen reproach.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vermo {

struct Runtime;

struct ProfanityStem {
    std::string letters; // Windows-1251 capitals
    std::size_t compared;
};

// The stems in the order they are tested.
const std::array<ProfanityStem, 9>& ProfanityStems();

// The five endings of a reproach (UTF-8), equally likely.
const std::array<std::string_view, 5>& ReproachEndings();

// False after a reproach when the word (Windows-1251 capitals) begins with one of the stems;
// a stem anywhere after the first letter does not count. The caller decides what happens to
// the refused word.
bool CheckProfanity(const Runtime& runtime, std::string_view word);

// Shows "Фу, какая грубость." with the word (trailing blanks removed) and one of the endings,
// drawn after seeding the generator from the clock.
void ShowReproach(const Runtime& runtime, std::string word);

} // namespace vermo
