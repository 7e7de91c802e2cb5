// GameReview: recording a game's moves and searching each board again for the review.
#include "game/GameReview.h"

namespace vermo {

namespace {

// The reading order of the cells, so that a review does not depend on the game's draws.
constexpr int kReadingOrder = 1;

} // namespace

void GameRecord::add(const Board& before, std::string side, const MoveRecord& move, CellPath path,
                     const WordList& used) {
    if (path.empty())
        path = WordPath(BoardAfter(before, move), {move.row, move.column}, move.word);
    moves.push_back({before, std::move(side), move, std::move(path), used.words()});
}

Board BoardAfter(const Board& before, const MoveRecord& move) {
    Board after = before;
    after.at(move.row, move.column) = {0, move.letter};
    return after;
}

ReviewedMove ReviewMove(MoveFinder& finder, const GameRecord& record, std::size_t index) {
    ReviewedMove review;
    if (index >= record.moves.size())
        return review;
    const RecordedMove& played = record.moves[index];
    review.number = static_cast<int>(index) + 1;
    review.played = &played;
    review.score = static_cast<int>(played.move.word.size());

    FinderWords words;
    for (const std::string& word : played.usedBefore)
        words.UsedWords.add(word);
    review.possibleMoves =
        static_cast<int>(SearchInMemory(finder, kMaxFinderLength, kMinFinderLength, kReadingOrder,
                                        played.before, words, PatternFits::EveryPlace)
                             .size());
    // The lengths from the longest down: the first that has a word holds the best ones.
    for (int length = kMaxFinderLength; length >= kMinFinderLength && review.best.empty(); --length)
        review.best = SearchInMemory(finder, length, length, kReadingOrder, played.before, words,
                                     PatternFits::EveryNew);
    for (const MoveRecord& best : review.best)
        review.bestPaths.push_back(
            WordPath(BoardAfter(played.before, best), {best.row, best.column}, best.word));
    return review;
}

} // namespace vermo
