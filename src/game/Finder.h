// Finder: the grid word finder — every move of one word length on the board (a new letter in
// an empty cell and a new dictionary word traced through it), written to "NewSpick.kom".
#pragma once

#include "game/Board.h"
#include "game/FoundMoves.h"
#include "platform/RecordFile.h"

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vermo {

class Host;
struct Runtime;
class WordTables;

constexpr int kMinFinderLength = 2;
constexpr int kMaxFinderLength = 10;

// A list of words in the order they were added, with a fast membership test. It grows as
// needed.
class WordList {
  public:
    bool contains(std::string_view word) const { return m_set.find(word) != m_set.end(); }
    void add(std::string_view word);
    // Takes back the word added last (a player that looks ahead tries a word and takes it back).
    void removeLast();
    void clear();
    const std::vector<std::string>& words() const { return m_words; }
    std::size_t size() const { return m_words.size(); }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<std::string> m_words;
    std::unordered_set<std::string, Hash, std::equal_to<>> m_set;
};

// FoundWords: the words of the current search. UsedWords: the words of the running game (the
// start word and every word played or offered).
struct FinderWords {
    WordList FoundWords;
    WordList UsedWords;
};

// False when the word is in FoundWords or UsedWords; otherwise adds it to FoundWords (and, when
// searchOnly is false, to UsedWords) and returns true.
bool IsNewWord(FinderWords& words, std::string_view word, bool searchOnly);

// The scan order of the start cells for a draw 1..4: rows 1→5 or 5→1 (outer), columns 1→5 or
// 5→1.
std::array<CellPos, 25> ScanOrder(int draw);

// What one pattern records. The master takes the first new fitting word of each pattern (its
// moves and their order rest on that); the combinations page lists every move the board allows,
// so it takes every new fitting word, in table order.
// A player that looks ahead needs every move as a move: each word the game has not used, at
// every cell and with every new letter it fits, once each; FoundWords is left alone then.
enum class PatternFits { FirstNew, EveryNew, EveryPlace };

// Where the moves of a pass go as they are found.
class MoveSink {
  public:
    virtual ~MoveSink() = default;
    // False ends the pass: the file could not be written, or the caller has what it needs.
    virtual bool take(const MoveRecord& move) = 0;
};

// Keeps every move of a pass in a list, in the order found.
class MoveList final : public MoveSink {
  public:
    explicit MoveList(std::vector<MoveRecord>& moves) : m_moves(moves) {}
    bool take(const MoveRecord& move) override {
        m_moves.push_back(move);
        return true;
    }

  private:
    std::vector<MoveRecord>& m_moves;
};

class MoveFinder {
  public:
    // The finder keeps an index of the tables' words. A shuffle only moves words, so the
    // index then only follows their new positions; a load rebuilds the lengths whose words
    // changed (one struck word is taken out without a rebuild).
    explicit MoveFinder(const WordTables& tables);
    ~MoveFinder();
    MoveFinder(const MoveFinder&) = delete;
    MoveFinder& operator=(const MoveFinder&) = delete;

    // 0 (the program's way): each pass draws its scan order at random; 1..4 fixes it.
    void setFixedScanOrder(int draw) { m_fixedScanOrder = draw; }

    // The progress indicator's position; every start cell of a pass of 4 letters or more moves
    // it on by one. Callers set it when they show the indicator.
    int progressPosition = 0;

    // Searches the board for moves with words of `length` letters (2..10) and appends them to
    // "NewSpick.kom" in the runtime's directory. A failure to write the file ends the pass.
    // While the index's first build still runs it waits for it, pumping the host's events.
    IoStatus FindMoves(int length, const Board& board, FinderWords& words, const Runtime& runtime,
                       PatternFits fits = PatternFits::FirstNew);

    // The same pass with the moves kept in a list, in the order the file would get them, and
    // the scan order given (1..4): for the game's own look at a board, no file, no progress,
    // no events handed out.
    std::vector<MoveRecord> FindMovesInMemory(int length, int draw, const Board& board,
                                              FinderWords& words,
                                              PatternFits fits = PatternFits::FirstNew);
    // The same pass handing its moves to `sink` as they are found, until it wants no more; the
    // host, when given, gets the events handed out.
    void FindMoves(int length, int draw, const Board& board, FinderWords& words, MoveSink& sink,
                   Host* host, PatternFits fits = PatternFits::FirstNew);

    // Brings the index up to date now if the tables changed since; waits for a build under
    // way first.
    void refreshIndex();

    // The first build of the index on a thread of its own, so that the window is shown before
    // it ends: the words are copied now and the thread touches nothing else, so the tables may
    // change meanwhile. The next search (or refreshIndex) waits for it and then follows the
    // tables' changes as usual. Does nothing once the index is built or its build started.
    void buildIndexInBackground();
    // False while a build started by buildIndexInBackground runs.
    bool indexBuildDone() const;

    struct Index;

  private:
    void takeBuiltIndex();
    // The index up to date, after the wait for its first build (the host's events handed on
    // meanwhile, when there is a host).
    void readyIndex(Host* host);

    const WordTables& m_tables;
    std::uint64_t m_generation = 0;
    std::uint64_t m_contentGeneration = 0;
    int m_fixedScanOrder = 0;
    std::unique_ptr<Index> m_index;
    std::future<std::unique_ptr<Index>> m_building;
    std::uint64_t m_buildingContentGeneration = 0;
};

// One search run: FoundWords emptied, FindMoves for each length from longest down to
// shortest, FoundWords emptied again. Stops at the first failure to write the result file and
// reports it through the host (the system's reason); the callers only read the status.
IoStatus RunFinderSearch(MoveFinder& finder, int longest, int shortest, const Board& board,
                         FinderWords& words, const Runtime& runtime,
                         PatternFits fits = PatternFits::FirstNew);

// RunFinderSearch with the moves kept in memory, every length in the one scan order given.
std::vector<MoveRecord> SearchInMemory(MoveFinder& finder, int longest, int shortest, int draw,
                                       const Board& board, FinderWords& words,
                                       PatternFits fits = PatternFits::FirstNew);

// A search of the board as the game's master and the combinations page run it: the progress
// indicator shown at 0 of progressMaximum with the finder's position back at 0, then one
// RunFinderSearch. The indicator stays for the caller, which reads the results first.
struct BoardSearch {
    int progressMaximum = 0;
    int longest = kMaxFinderLength;
    int shortest = kMinFinderLength;
    PatternFits fits = PatternFits::FirstNew;
};
IoStatus SearchBoard(MoveFinder& finder, const BoardSearch& search, const Board& board,
                     FinderWords& words, const Runtime& runtime);

} // namespace vermo
