// Level: the five levels of the game, and who plays against the player.
#pragma once

namespace vermo {

// The five levels of the game by their GameLevel: 1 is the hardest ("5-й уровень", page 52),
// 5 the easiest ("1-й уровень", page 19).
enum class Level : int { Hardest = 1, Hard = 2, Medium = 3, Easy = 4, Easiest = 5 };
inline constexpr Level kAllLevels[] = {Level::Hardest, Level::Hard, Level::Medium, Level::Easy,
                                       Level::Easiest};
inline int GameLevelOf(Level level) {
    return static_cast<int>(level);
}

// Who sits across the board from the player: the master at one of the five levels, the
// grandmaster (a strength of its own that looks ahead, outside the hit parade's levels), or a
// second player taking turns at the same board.
enum class Opponent { Master, Grandmaster, SecondPlayer };

} // namespace vermo
