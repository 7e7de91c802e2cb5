// WordTyping: the paths of a typed word, and its trace replayed as clicks.
#include "game/WordTyping.h"

#include <algorithm>

namespace vermo {

namespace {

// The order of the steps sets the order in which paths are found, and so which one is taken by
// default.
constexpr int kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}}; // up, left, down, right

bool isField(CellPos at) {
    return at.row >= 1 && at.row <= kFieldSize && at.column >= 1 && at.column <= kFieldSize;
}

using Visited = bool[kBoardSize][kBoardSize];

// The new letter's cell can still be reached from `from` over lettered cells off the path.
bool reachable(const Board& board, CellPos from, CellPos placed, const Visited& onPath) {
    // A breadth-first search: the queue grows while it is walked, so cells are read by index and
    // not through iterators that push_back could invalidate.
    Visited seen{};
    std::vector<CellPos> queue{from};
    seen[from.row][from.column] = true;
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (const auto& step : kSteps) {
            CellPos to{queue[i].row + step[0], queue[i].column + step[1]};
            if (!isField(to) || seen[to.row][to.column] || onPath[to.row][to.column] ||
                !holdsLetter(board.at(to.row, to.column)))
                continue;
            if (to == placed)
                return true;
            seen[to.row][to.column] = true;
            queue.push_back(to);
        }
    return false;
}

// A first click is possible on a cell next to a letter that stood before the turn.
bool startsTurn(const Board& board, CellPos at, CellPos placed) {
    for (const auto& step : kSteps) {
        // For a cell on the edge this looks one row or column outside the field, so the board is
        // read at indexes 0 and kFieldSize + 1.
        CellPos next{at.row + step[0], at.column + step[1]};
        if (!(next == placed) && holdsLetter(board.at(next.row, next.column)))
            return true;
    }
    return false;
}

// Depth-first search for the cells that spell the letters. Complete paths over the new letter's
// cell go to `through`; those that could still be extended to it go to `onTheWay`; the others are
// dropped.
struct PathCollector {
    const Board& board;
    CellPos placed;
    std::string_view letters;
    std::vector<CellPath> through;
    std::vector<CellPath> onTheWay;
    CellPath path;
    Visited used{};

    void extend() {
        if (path.size() == letters.size()) {
            if (used[placed.row][placed.column])
                through.push_back(path);
            else if (reachable(board, path.back(), placed, used))
                onTheWay.push_back(path);
            return;
        }
        const CellPos at = path.back();
        for (const auto& step : kSteps)
            visit({at.row + step[0], at.column + step[1]});
    }

    void visit(CellPos to) {
        const BoardCell& cell = board.at(to.row, to.column);
        // path.size() is the index of the next letter to match. It stays in range because extend()
        // stops at full length and TypedPaths refuses an empty word.
        if (!isField(to) || used[to.row][to.column] || !holdsLetter(cell) ||
            cell.Letter != static_cast<unsigned char>(letters[path.size()]))
            return;
        // The cell is marked before going deeper, since extend() reads the marks to test the new
        // letter and the way to it; both changes are undone afterwards so that the next branch
        // starts from the same state.
        used[to.row][to.column] = true;
        path.push_back(to);
        extend();
        path.pop_back();
        used[to.row][to.column] = false;
    }
};

} // namespace

std::vector<CellPath> TypedPaths(const Board& board, CellPos placed, std::string_view letters) {
    if (letters.empty() || !isField(placed) || !holdsLetter(board.at(placed.row, placed.column)))
        return {};
    PathCollector collect{board, placed, letters, {}, {}, {}};
    for (int r = 1; r <= kFieldSize; ++r)
        for (int c = 1; c <= kFieldSize; ++c)
            if (startsTurn(board, {r, c}, placed))
                collect.visit({r, c});
    // Paths that already use the new letter come first, so index 0 prefers them.
    std::vector<CellPath> paths = std::move(collect.through);
    paths.insert(paths.end(), collect.onTheWay.begin(), collect.onTheWay.end());
    return paths;
}

void TraceAlong(const Board& board, TraceMarks& marks, TurnInput& input, const CellPath& path) {
    CellPath clicks = path;
    // With nothing typed yet, a placed letter is still shown as a trace of one cell.
    if (clicks.empty() && input.LetterPlaced)
        clicks.push_back(input.PlacedCell);
    // The trace is rebuilt from the start of the turn each time, so no marks of an earlier path
    // remain.
    StartTurnMarks(board, marks);
    input.tracedWord.clear();
    input.tracedCells.clear();
    // Only the last click decides what may follow, and by then the new letter stands.
    for (CellPos at : clicks) {
        input.tracedWord.push_back(board.at(at.row, at.column).Letter);
        input.tracedCells.push_back(at);
        marks.at(at.row, at.column).Clickable = 0;
        MarkAfterClick(board, marks, input.LetterPlaced, at.row, at.column);
    }
}

// Searches the paths again for the new letters and takes the first one `keep` accepts, or the
// first of all. When no path spells the letters it returns false and leaves the typed word
// unchanged.
template <class Keep>
bool WordTyping::choose(const Board& board, CellPos placed, std::string letters, Keep keep) {
    std::vector<CellPath> paths = TypedPaths(board, placed, letters);
    // No letters and no paths is a valid state, reached by taking back the last letter.
    if (paths.empty() && !letters.empty())
        return false;
    auto kept = std::find_if(paths.begin(), paths.end(), keep);
    // The index must be worked out before the paths are moved into the member on the next line.
    m_taken = kept == paths.end() ? 0 : static_cast<std::size_t>(kept - paths.begin());
    m_paths = std::move(paths);
    m_letters = std::move(letters);
    return true;
}

bool WordTyping::type(const Board& board, CellPos placed, unsigned char letter) {
    const CellPath before = path();
    // Prefers a path that continues the one shown, so the trace does not jump while typing. Each
    // candidate is one cell longer than the old path, so the comparison stays within it.
    return choose(board, placed, m_letters + static_cast<char>(letter), [&](const CellPath& p) {
        return std::equal(before.begin(), before.end(), p.begin());
    });
}

bool WordTyping::takeBack(const Board& board, CellPos placed) {
    if (m_letters.empty())
        return false;
    // A typed word has at least one path of its own length, because choose() stores letters only
    // together with paths, so there is a cell to remove.
    CellPath shorter = path();
    shorter.pop_back();
    return choose(board, placed, m_letters.substr(0, m_letters.size() - 1),
                  [&](const CellPath& p) { return p == shorter; });
}

bool WordTyping::switchPath(int step) {
    if (m_paths.size() < 2)
        return false;
    const auto count = static_cast<long>(m_paths.size());
    // Wraps both ways: with 3 paths, step -1 from path 0 gives (-1 % 3 + 3) % 3 = 2. The added
    // count is needed because % keeps the sign of a negative number.
    m_taken =
        static_cast<std::size_t>(((static_cast<long>(m_taken) + step) % count + count) % count);
    return true;
}

void WordTyping::clear() {
    m_letters.clear();
    m_paths.clear();
    m_taken = 0;
}

const CellPath& WordTyping::path() const {
    // A static empty path lets the function return a reference even when nothing is typed.
    static const CellPath none;
    return m_paths.empty() ? none : m_paths[m_taken];
}

DragStep DragStepInto(const TraceMarks& marks, const TurnInput& input, CellPos cell) {
    const auto& cells = input.tracedCells;
    // Going back onto the cell before the last is tested first, so it undoes a letter whatever
    // that cell's mark says.
    if (cells.size() >= 2 && cells[cells.size() - 2] == cell)
        return DragStep::TakeBack;
    // The field check comes first, so a position outside it is not used to index the marks.
    if (isField(cell) && marks.at(cell.row, cell.column).Clickable != 0)
        return DragStep::Extend;
    return DragStep::Ignore;
}

} // namespace vermo
