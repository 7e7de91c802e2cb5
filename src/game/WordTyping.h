// WordTyping: a turn's word typed from the keyboard once its new letter is on the board — the
// paths that read the typed letters, the one taken, and the trace it leaves, which is the trace
// that clicking its cells one by one would leave. Also the step of a drag over the cells.
#pragma once

#include "game/Board.h"

#include <string>
#include <string_view>
#include <vector>

namespace vermo {

using CellPath = std::vector<CellPos>;

// Every path that reads `letters` (Windows-1251) as the clicks of a turn could trace it with the
// new letter standing at `placed`: a first cell next to a letter that stood before the turn,
// orthogonal steps over lettered cells, none twice, and the new letter on the path or still in
// reach of its end over cells off the path. Paths through the new letter come first; each group
// in the order of a search from the cells in reading order, neighbours up, left, down, right.
std::vector<CellPath> TypedPaths(const Board& board, CellPos placed, std::string_view letters);

// The trace that clicking the cells of `path` in order leaves: the traced word and cells, and
// the marks for the next click. The turn's new letter stays as it is; when it stands on the
// board, an empty path leaves it alone on the trace, as clicking it first would.
void TraceAlong(const Board& board, TraceMarks& marks, TurnInput& input, const CellPath& path);

// The typed letters of a turn and the path taken among those that read them.
class WordTyping {
  public:
    // Adds a letter; false, and nothing changes, when no path reads the letters with it. The
    // path taken goes on from the one taken before when one of the new paths does.
    bool type(const Board& board, CellPos placed, unsigned char letter);
    // Takes the last letter back; false when nothing is typed.
    bool takeBack(const Board& board, CellPos placed);
    // The next (+1) or the previous (-1) path, round; false when there is no other.
    bool switchPath(int step);
    void clear();

    bool typing() const { return !m_letters.empty(); }
    const std::string& letters() const { return m_letters; }
    // The path taken; empty while nothing is typed.
    const CellPath& path() const;
    std::size_t pathCount() const { return m_paths.size(); }
    std::size_t pathIndex() const { return m_taken; }

  private:
    // The paths for `letters`, taking the first one that `keep` accepts, else the first one.
    template <class Keep>
    bool choose(const Board& board, CellPos placed, std::string letters, Keep keep);

    std::string m_letters;
    std::vector<CellPath> m_paths;
    std::size_t m_taken = 0;
};

// What a drag of the mouse does on entering a cell next to the end of the trace.
enum class DragStep {
    Extend,   // a click on the cell: it may join the trace
    TakeBack, // back over the cell before the last: the last cell leaves the trace
    Ignore,   // neither
};
DragStep DragStepInto(const TraceMarks& marks, const TurnInput& input, CellPos cell);

} // namespace vermo
