// GameReview: recording a game's moves and searching each board again for the review.
#include "game/GameReview.h"

#include "platform/Cp1251.h"

#include <algorithm>

namespace vermo {

namespace {

// The reading order of the cells, so that a review does not depend on the game's draws.
constexpr int kReadingOrder = 1;

} // namespace

void GameRecord::add(const Board& before, std::string side, const MoveRecord& move, CellPath path,
                     const WordList& used) {
    // The path is looked up on the board after the move, because the board before it still lacks
    // the new letter and the word could not be read there.
    if (path.empty())
        path = WordPath(BoardAfter(before, move), {move.row, move.column}, move.word);
    std::vector<std::string> usedBefore;
    // The played word is dropped even when the list already holds it; otherwise ReviewMove would
    // treat it as used and leave it out of the moves that were possible.
    for (const std::string& word : used.words())
        if (word != move.word)
            usedBefore.push_back(word);
    moves.push_back({before, std::move(side), move, std::move(path), std::move(usedBefore)});
}

Board BoardAfter(const Board& before, const MoveRecord& move) {
    // Works on a copy, so a recorded board stays as it was and can be searched again.
    Board after = before;
    after.at(move.row, move.column) = {0, move.letter};
    return after;
}

ReviewedMove ReviewMove(MoveFinder& finder, const GameRecord& record, std::size_t index) {
    ReviewedMove review;
    // An index past the end gives a review whose `played` is null, so callers check the range
    // before they follow that pointer.
    if (index >= record.moves.size())
        return review;
    const RecordedMove& played = record.moves[index];
    review.number = static_cast<int>(index) + 1;
    // Points into the record's vector, so the review is valid only while the record lives and its
    // moves are not added to.
    review.played = &played;
    // The word is Windows-1251 with one byte for each letter, so its size is the number of
    // letters.
    review.score = static_cast<int>(played.move.word.size());

    FinderWords words;
    for (const std::string& word : played.usedBefore)
        words.UsedWords.add(word);
    // The count takes all lengths in one search and EveryPlace, so one word that fits at several
    // places counts once for each of them.
    review.possibleMoves =
        static_cast<int>(SearchInMemory(finder, kMaxFinderLength, kMinFinderLength, kReadingOrder,
                                        played.before, words, PatternFits::EveryPlace)
                             .size());
    // The lengths from the longest down: the first that has a word holds the best ones.
    for (int length = kMaxFinderLength; length >= kMinFinderLength && review.best.empty(); --length)
        review.best = SearchInMemory(finder, length, length, kReadingOrder, played.before, words,
                                     PatternFits::EveryNew);
    // bestPaths is filled in the order of best, so one index picks a word and its path in both
    // lists.
    for (const MoveRecord& best : review.best)
        review.bestPaths.push_back(
            WordPath(BoardAfter(played.before, best), {best.row, best.column}, best.word));
    return review;
}

ReviewBoard ReviewBoardOf(const Board& before, const MoveRecord& move, const CellPath& path) {
    // An empty word stands for no move: the board is then shown as it was and no cell is marked as
    // placed.
    const Board after = move.word.empty() ? before : BoardAfter(before, move);
    ReviewBoard board;
    for (int n = 1; n <= 25; ++n) {
        const CellPos at = cellOfNumber(n);
        const auto i = static_cast<std::size_t>(n - 1);
        board.letters[i] = BoardCaption(after, at.row, at.column);
        CellLook& look = board.looks[i];
        // Emptiness is judged on the board after the move, so the new letter's cell counts as
        // filled.
        look.empty = !holdsLetter(after.at(at.row, at.column));
        look.placed = !move.word.empty() && at == CellPos{move.row, move.column};
        auto onPath = std::find(path.begin(), path.end(), at);
        if (onPath != path.end()) {
            look.kind = CellLook::Kind::Traced;
            // The order counts from 1: a cell found at index 2 of the path is shown as the third
            // letter.
            look.traceOrder = static_cast<int>(onPath - path.begin()) + 1;
        } else {
            look.kind = look.empty ? CellLook::Kind::Out : CellLook::Kind::Letter;
        }
    }
    return board;
}

namespace {

// The length is taken from the Windows-1251 bytes before conversion; in UTF-8 each Cyrillic letter
// takes two bytes, so КОТ would count as 6 instead of 3.
std::string scored(const std::string& word) {
    return cp1251ToUtf8(word) + " (" + std::to_string(word.size()) + ")";
}

} // namespace

// The session owns its record but only refers to the finder, which must outlive it.
GameReviewSession::GameReviewSession(MoveFinder& finder, GameRecord record)
    : m_finder(finder), m_record(std::move(record)) {}

bool GameReviewSession::step(int step) {
    // Signed arithmetic lets a step back from move 0 give -1, which the range check refuses, where
    // an unsigned index would wrap around.
    const long to = static_cast<long>(m_current) + step;
    if (to < 0 || to >= static_cast<long>(moveCount()))
        return false;
    return goTo(static_cast<std::size_t>(to));
}

bool GameReviewSession::goTo(std::size_t index) {
    if (index >= moveCount() || index == m_current)
        return false;
    m_current = index;
    // The shown word belongs to the move just left; the new move may have fewer best words, and
    // view() uses this index without checking it.
    m_bestShown = 0;
    return true;
}

bool GameReviewSession::showBest(std::size_t index) {
    if (index >= reviewed().best.size() || index == m_bestShown)
        return false;
    m_bestShown = index;
    return true;
}

std::vector<std::string> GameReviewSession::moveLabels() const {
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < moveCount(); ++i) {
        const RecordedMove& move = m_record.moves[i];
        labels.push_back(std::to_string(i + 1) + ". " + move.side + ": " + scored(move.move.word));
    }
    return labels;
}

const ReviewedMove& GameReviewSession::reviewed() {
    // Each move is searched once and kept by its index. Later insertions into a std::map do not
    // move its elements, so the returned reference stays valid.
    auto found = m_reviewed.find(m_current);
    if (found == m_reviewed.end())
        found = m_reviewed.emplace(m_current, ReviewMove(m_finder, m_record, m_current)).first;
    return found->second;
}

ReviewView GameReviewSession::view() {
    ReviewView view;
    // With no moves reviewed() would return a null `played`, so the empty view is returned before
    // it is followed.
    if (moveCount() == 0)
        return view;
    const ReviewedMove& move = reviewed();
    const RecordedMove& played = *move.played;
    view.heading = "Ход " + std::to_string(move.number) + " из " + std::to_string(moveCount()) +
                   ": " + played.side;
    view.played = "Слово: " + scored(played.move.word);
    view.possible = "Возможных ходов: " + std::to_string(move.possibleMoves);
    view.playedBoard = ReviewBoardOf(played.before, played.move, played.path);
    view.hasBest = !move.best.empty();
    if (view.hasBest) {
        // The search stopped at the first length that had words, so the first best word gives the
        // length of them all.
        const auto longest = static_cast<std::size_t>(move.best.front().length);
        view.bestHeading = played.move.word.size() >= longest
                               ? "Лучшие слова (сыграно одно из самых длинных):"
                               : "Лучшие слова:";
        for (const MoveRecord& best : move.best)
            view.bestWords.push_back(scored(best.word));
        view.bestShown = m_bestShown;
        view.bestBoard =
            ReviewBoardOf(played.before, move.best[m_bestShown], move.bestPaths[m_bestShown]);
    } else {
        view.bestHeading = "Других слов на этой доске не было.";
        view.bestBoard = ReviewBoardOf(played.before, {}, {});
    }
    view.canGoBack = m_current > 0;
    view.canGoOn = m_current + 1 < moveCount();
    return view;
}

} // namespace vermo
