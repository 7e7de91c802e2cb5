// Grandmaster: iterative deepening with alpha-beta over the moves of the board, each position's
// moves listed by the finder in memory.
//
// A position's value is for the side to move: the score lead at the horizon, or, where a line
// reaches the end of the game, a win or a loss worth more than any lead (a full board: the
// higher score wins; a side with no move loses). The last move before the horizon is always the
// longest word, so a look of depth d lists the moves of the positions down to d - 1 moves deep
// and asks only for the longest word below them.
#include "game/Grandmaster.h"

#include "game/Game.h"
#include "platform/Cp1251.h"
#include "platform/DateTime.h"
#include "platform/Random.h"

#include <algorithm>
#include <limits>

namespace vermo {

namespace {

constexpr int kWin = 1000;
constexpr int kNoMove = -2 * kWin; // for the side that has no move
constexpr int kInfinity = std::numeric_limits<int>::max() / 2;
constexpr int kMillisecondsPerDay = 24 * 60 * 60 * 1000;

// The search for the longest move: the pass ends at its first move.
class FirstMove final : public MoveSink {
  public:
    bool take(const MoveRecord&) override {
        found = true;
        return false;
    }
    bool found = false;
};

int finalValue(int lead) {
    if (lead > 0)
        return kWin + lead;
    if (lead < 0)
        return -kWin + lead;
    return 0;
}

// One move for each cell and new letter: the longest word that places it. The boards after
// the other words there are the same, and they would score less.
std::vector<MoveRecord> distinctPlacements(std::vector<MoveRecord> moves) {
    std::vector<MoveRecord> kept;
    bool seen[kBoardSize][kBoardSize][32] = {};
    for (MoveRecord& move : moves) {
        bool& placed = seen[move.row][move.column][(move.letter - kCapitalA) & 31];
        if (placed)
            continue;
        placed = true;
        kept.push_back(std::move(move));
    }
    return kept;
}

class Lookahead {
  public:
    Lookahead(MoveFinder& finder, const Board& board, const FinderWords& words,
              const LookaheadBudget& budget, Host* host)
        : m_finder(finder), m_board(board), m_words(words), m_budget(budget), m_host(host),
          m_empty(EmptyCellCount(board)) {
        if (budget.clock)
            m_startMs = MillisecondsOfDay(*budget.clock);
    }

    GrandmasterChoice choose(int lead) {
        GrandmasterChoice choice;
        std::vector<MoveRecord> moves = listMoves();
        if (moves.empty()) {
            choice.passes = m_passes;
            return choice;
        }
        std::vector<int> values(moves.size(), 0);
        for (int depth = 2;; ++depth) {
            const int look = std::min(depth, m_empty);
            // The first look is always finished: the move and the best reply to each.
            m_mayStop = depth > 2;
            std::vector<int> found(moves.size(), -kInfinity);
            int best = -kInfinity;
            std::size_t searched = 0;
            for (; searched < moves.size(); ++searched) {
                const MoveRecord& move = moves[searched];
                play(move);
                const int value =
                    -negamax(look - 1, -kInfinity, best == -kInfinity ? kInfinity : -best,
                             -(lead + move.length));
                undo();
                if (m_stopped)
                    break;
                found[searched] = value;
                best = std::max(best, value);
            }
            if (m_stopped && searched == 0)
                break;
            // An unfinished look still counts when it found a move better than its first; the
            // moves it did not reach keep their place behind.
            if (m_stopped) {
                const std::size_t firstBest = static_cast<std::size_t>(
                    std::max_element(found.begin(), found.begin() + searched) - found.begin());
                if (firstBest == 0)
                    break;
                std::rotate(moves.begin(), moves.begin() + firstBest,
                            moves.begin() + firstBest + 1);
                break;
            }
            values = found;
            rank(moves, values);
            choice.depth = look;
            if (look >= m_empty || best >= kWin || best <= -kWin) {
                choice.solved = true;
                break;
            }
            if (outOfBudget())
                break;
        }
        const std::size_t keep = std::min<std::size_t>(moves.size(), 5);
        choice.ranked.assign(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(keep));
        choice.passes = m_passes;
        return choice;
    }

  private:
    // The moves in the order of their values, best first; equal values keep their order.
    static void rank(std::vector<MoveRecord>& moves, std::vector<int>& values) {
        std::vector<std::size_t> order(moves.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
        std::vector<MoveRecord> sortedMoves;
        std::vector<int> sortedValues;
        for (std::size_t i : order) {
            sortedMoves.push_back(std::move(moves[i]));
            sortedValues.push_back(values[i]);
        }
        moves = std::move(sortedMoves);
        values = std::move(sortedValues);
    }

    int negamax(int depth, int alpha, int beta, int lead) {
        if (m_empty == 0)
            return finalValue(lead);
        if (depth <= 1) {
            const int longest = longestMove();
            if (longest == 0)
                return kNoMove;
            return m_empty == 1 ? finalValue(lead + longest) : lead + longest;
        }
        if (outOfBudget())
            return 0;
        const std::vector<MoveRecord> moves = listMoves();
        if (moves.empty())
            return kNoMove;
        int best = -kInfinity;
        for (const MoveRecord& move : moves) {
            play(move);
            const int value =
                -negamax(depth - 1, -beta, -std::max(alpha, best), -(lead + move.length));
            undo();
            if (m_stopped)
                return 0;
            best = std::max(best, value);
            if (best >= beta)
                break;
        }
        return best;
    }

    std::vector<MoveRecord> listMoves() {
        ++m_passes;
        return distinctPlacements(EveryMove(m_finder, m_board, m_words, m_host));
    }

    int longestMove() {
        ++m_passes;
        return LongestMoveLength(m_finder, m_board, m_words, m_host);
    }

    void play(const MoveRecord& move) {
        m_board.at(move.row, move.column) = {0, move.letter};
        m_words.UsedWords.add(move.word);
        m_line.push_back({move.row, move.column});
        --m_empty;
    }

    void undo() {
        const CellPos cell = m_line.back();
        m_line.pop_back();
        m_board.at(cell.row, cell.column) = {1, kBlank};
        m_words.UsedWords.removeLast();
        ++m_empty;
    }

    bool outOfBudget() {
        if (!m_mayStop || m_stopped)
            return m_stopped;
        if (m_passes >= m_budget.passes)
            m_stopped = true;
        else if (m_budget.clock) {
            const int elapsed =
                (MillisecondsOfDay(*m_budget.clock) - m_startMs + kMillisecondsPerDay) %
                kMillisecondsPerDay;
            m_stopped = elapsed >= m_budget.milliseconds;
        }
        return m_stopped;
    }

    MoveFinder& m_finder;
    Board m_board;
    FinderWords m_words;
    const LookaheadBudget& m_budget;
    Host* m_host;
    int m_empty;
    int m_startMs = 0;
    std::int64_t m_passes = 0;
    bool m_mayStop = false;
    bool m_stopped = false;
    std::vector<CellPos> m_line;
};

} // namespace

std::vector<MoveRecord> EveryMove(MoveFinder& finder, const Board& board, FinderWords& words,
                                  Host* host) {
    std::vector<MoveRecord> moves;
    MoveList sink(moves);
    for (int length = kMaxFinderLength; length >= kMinFinderLength; --length)
        finder.FindMoves(length, 1, board, words, sink, host, PatternFits::EveryPlace);
    return moves;
}

int LongestMoveLength(MoveFinder& finder, const Board& board, FinderWords& words, Host* host) {
    for (int length = kMaxFinderLength; length >= kMinFinderLength; --length) {
        FirstMove sink;
        finder.FindMoves(length, 1, board, words, sink, host, PatternFits::EveryPlace);
        if (sink.found)
            return length;
    }
    return 0;
}

GrandmasterChoice GrandmasterMove(MoveFinder& finder, const Board& board, const FinderWords& words,
                                  int lead, const LookaheadBudget& budget, Host* host) {
    Lookahead lookahead(finder, board, words, budget, host);
    return lookahead.choose(lead);
}

std::optional<MoveRecord> MasterPick(MoveFinder& finder, Level level, const Board& board,
                                     FinderWords& words, Random& random) {
    const LevelRules& rules = levelRules(level);
    words.FoundWords.clear();
    std::vector<MoveRecord> found;
    for (int length = rules.longestWord; length >= kMinFinderLength; --length) {
        const int draw = 1 + static_cast<int>(random.below(4));
        std::vector<MoveRecord> more = finder.FindMovesInMemory(length, draw, board, words);
        found.insert(found.end(), more.begin(), more.end());
    }
    words.FoundWords.clear();
    if (found.empty())
        return std::nullopt;
    const int read = static_cast<int>(std::min<std::size_t>(found.size(), 5));
    return found[static_cast<std::size_t>(CandidateOrder(level, read)[0] - 1)];
}

} // namespace vermo
