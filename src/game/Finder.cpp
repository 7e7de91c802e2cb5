// Finder: path enumeration over the board with an index of each length's words.
//
// The moves and their order are those of the plain method: for every empty start cell in the
// scan order, for every split k, every path in depth-first order (neighbours up, left, down,
// right), the forward pattern and then its mirror, each taking the first fitting word of the
// table that is new (or, for the combinations page, every fitting word that is new). Two things
// make it fast without changing that order:
// - for each length and split, the words (and the words read backwards, which are the words
//   that fit a mirror pattern) are sorted by their letters in the order the enumeration reveals
//   them, so a complete pattern finds its fitting words, in table order, by a range lookup;
// - a partial path whose letters begin no entry can complete no fitting pattern, forward or
//   mirror, so its branch is cut; the patterns that survive come in the same order.
#include "game/Finder.h"

#include "game/FoundMoves.h"
#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace vermo {

void WordList::add(std::string_view word) {
    m_words.emplace_back(word);
    m_set.emplace(word);
}

void WordList::removeLast() {
    if (m_words.empty())
        return;
    m_set.erase(m_words.back());
    m_words.pop_back();
}

void WordList::clear() {
    m_words.clear();
    m_set.clear();
}

bool IsNewWord(FinderWords& words, std::string_view word, bool searchOnly) {
    if (words.FoundWords.contains(word) || words.UsedWords.contains(word))
        return false;
    words.FoundWords.add(word);
    if (!searchOnly)
        words.UsedWords.add(word);
    return true;
}

std::array<CellPos, 25> ScanOrder(int draw) {
    bool rowsDown = draw == 1 || draw == 2;
    bool columnsRight = draw == 1 || draw == 3;
    std::array<CellPos, 25> order;
    std::size_t n = 0;
    for (int i = 0; i < kFieldSize; ++i)
        for (int j = 0; j < kFieldSize; ++j)
            order[n++] = {rowsDown ? 1 + i : kFieldSize - i, columnsRight ? 1 + j : kFieldSize - j};
    return order;
}

namespace {

constexpr int kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}}; // up, left, down, right
constexpr int kLetterBits = 5;
// Events are handed to the host every this many path steps; the host throttles further.
constexpr unsigned kPumpEvery = 2048;

int letterCode(unsigned char letter) {
    return isCapitalLetter(letter) ? letter - kCapitalA : -1;
}

// The positions of the non-open letters in the order the enumeration reveals them.
std::vector<int> revealOrder(int length, int k) {
    std::vector<int> order;
    if (k == 0) {
        for (int p = 1; p < length; ++p)
            order.push_back(p);
        return order;
    }
    order.push_back(k - 1);
    order.push_back(k + 1);
    for (int p = k - 2; p >= 0; --p)
        order.push_back(p);
    for (int p = k + 2; p < length; ++p)
        order.push_back(p);
    return order;
}

} // namespace

struct MoveFinder::Index {
    struct Entry {
        std::uint64_t key;  // the revealed letters, 5 bits each, first in the highest bits;
                            // the lowest bit is 1 for a word read backwards (a mirror fit)
        std::uint32_t word; // the word's loaded place
    };
    struct Split {
        std::vector<Entry> entries; // sorted by key, then loaded place
        int headLetters = 0;        // the first one or two letters index `head`
        std::vector<std::uint32_t> head;
    };
    struct Length {
        int length = 0;
        // The table's letters in their present order (unused for the two-letter words, which
        // never move) and, by loaded place, each word's present position.
        const char* letters = nullptr;
        std::vector<std::uint32_t> position;
        // The words by loaded place, packed, as the keys were built from them.
        std::vector<char> keyed;
        std::vector<Split> splits; // k = 0 .. (L-1)/2

        std::string_view wordAt(std::uint32_t present) const {
            if (length == 2)
                return TwoLetterWords()[present];
            return {letters + static_cast<std::size_t>(present) * static_cast<std::size_t>(length),
                    static_cast<std::size_t>(length)};
        }
        void buildSplits();
        void removePlace(std::uint32_t place);
    };
    std::array<Length, kMaxFinderLength + 1> lengths;
    bool built = false;

    void update(const WordTables& tables, bool contentChanged);
    // The present order of the tables' words: their letters and each place's position.
    void followTables(const WordTables& tables, int length);
    // The words of one length by loaded place, as the keys are built from them.
    std::vector<char> wordsByPlace(const WordTables& tables, int length) const;
    void keyTwoLetterWords();
    // Every length from its words alone (keyed), with no look at the tables.
    void buildFromKeyed();
};

void MoveFinder::Index::Length::buildSplits() {
    const std::size_t count = keyed.size() / static_cast<std::size_t>(length);
    const int letters = length - 1;
    splits.assign(static_cast<std::size_t>((length - 1) / 2 + 1), {});
    for (int k = 0; k <= (length - 1) / 2; ++k) {
        Split& split = splits[static_cast<std::size_t>(k)];
        std::vector<int> order = revealOrder(length, k);
        split.entries.reserve(count * 2);
        for (std::uint32_t w = 0; w < count; ++w) {
            const char* word = keyed.data() + static_cast<std::size_t>(w) * length;
            std::uint64_t forward = 0;
            std::uint64_t backward = 0;
            bool valid = true;
            for (int p = 0; p < length; ++p)
                valid = valid && letterCode(static_cast<unsigned char>(word[p])) >= 0;
            if (!valid)
                continue; // no board letter can match it
            for (int p : order) {
                forward =
                    forward << kLetterBits |
                    static_cast<std::uint64_t>(letterCode(static_cast<unsigned char>(word[p])));
                backward = backward << kLetterBits |
                           static_cast<std::uint64_t>(
                               letterCode(static_cast<unsigned char>(word[length - 1 - p])));
            }
            split.entries.push_back({forward << 1, w});
            split.entries.push_back({backward << 1 | 1, w});
        }
        std::sort(split.entries.begin(), split.entries.end(), [](const Entry& a, const Entry& b) {
            return a.key != b.key ? a.key < b.key : a.word < b.word;
        });
        split.headLetters = std::min(2, letters);
    }
    for (Split& split : splits) {
        const int shift = 1 + kLetterBits * (letters - split.headLetters);
        const std::size_t buckets = std::size_t{1} << (kLetterBits * split.headLetters);
        split.head.assign(buckets + 1, 0);
        for (const Entry& e : split.entries)
            ++split.head[(e.key >> shift) + 1];
        for (std::size_t b = 1; b <= buckets; ++b)
            split.head[b] += split.head[b - 1];
    }
}

// One word gone and the later ones one place earlier: the order of the entries holds, so
// they are filtered instead of sorted again.
void MoveFinder::Index::Length::removePlace(std::uint32_t place) {
    const int letters = length - 1;
    for (Split& split : splits) {
        std::erase_if(split.entries, [place](const Entry& e) { return e.word == place; });
        for (Entry& e : split.entries)
            e.word -= e.word > place ? 1 : 0;
        const int shift = 1 + kLetterBits * (letters - split.headLetters);
        std::fill(split.head.begin(), split.head.end(), 0);
        for (const Entry& e : split.entries)
            ++split.head[(e.key >> shift) + 1];
        for (std::size_t b = 1; b < split.head.size(); ++b)
            split.head[b] += split.head[b - 1];
    }
}

namespace {

// The place of the one word that `before` has and `after` lacks, all else equal and in the
// same order; nullopt when the two differ otherwise.
std::optional<std::uint32_t> singleRemoval(const std::vector<char>& before,
                                           const std::vector<char>& after, int length) {
    const auto step = static_cast<std::size_t>(length);
    if (before.size() != after.size() + step)
        return std::nullopt;
    auto differ = std::mismatch(after.begin(), after.end(), before.begin());
    const std::size_t at = static_cast<std::size_t>(differ.first - after.begin()) / step * step;
    if (!std::equal(after.begin() + static_cast<std::ptrdiff_t>(at), after.end(),
                    before.begin() + static_cast<std::ptrdiff_t>(at + step)))
        return std::nullopt;
    return static_cast<std::uint32_t>(at / step);
}

} // namespace

void MoveFinder::Index::followTables(const WordTables& tables, int length) {
    Length& index = lengths[static_cast<std::size_t>(length)];
    index.length = length;
    index.letters = tables.letters(length).data();
    const std::vector<std::uint32_t>& places = tables.loadedPlaces(length);
    index.position.resize(places.size());
    for (std::uint32_t i = 0; i < places.size(); ++i)
        index.position[places[i]] = i;
}

std::vector<char> MoveFinder::Index::wordsByPlace(const WordTables& tables, int length) const {
    const Length& index = lengths[static_cast<std::size_t>(length)];
    std::vector<char> keyed;
    keyed.reserve(tables.letters(length).size());
    for (std::uint32_t place = 0; place < index.position.size(); ++place) {
        std::string_view w = index.wordAt(index.position[place]);
        keyed.insert(keyed.end(), w.begin(), w.end());
    }
    return keyed;
}

void MoveFinder::Index::keyTwoLetterWords() {
    Length& two = lengths[2];
    two.length = 2;
    two.keyed.clear();
    two.position.clear();
    for (const std::string& w : TwoLetterWords()) {
        two.keyed.insert(two.keyed.end(), w.begin(), w.end());
        two.position.push_back(static_cast<std::uint32_t>(two.position.size()));
    }
}

void MoveFinder::Index::buildFromKeyed() {
    for (int length = 2; length <= kMaxFinderLength; ++length)
        lengths[static_cast<std::size_t>(length)].buildSplits();
    built = true;
}

void MoveFinder::Index::update(const WordTables& tables, bool contentChanged) {
    if (!built) {
        keyTwoLetterWords();
        lengths[2].buildSplits();
    }
    for (int length = 3; length <= kMaxFinderLength; ++length) {
        Length& index = lengths[static_cast<std::size_t>(length)];
        followTables(tables, length);
        if (built && !contentChanged)
            continue;
        std::vector<char> keyed = wordsByPlace(tables, length);
        if (built && keyed == index.keyed)
            continue;
        std::optional<std::uint32_t> struck =
            built ? singleRemoval(index.keyed, keyed, length) : std::nullopt;
        index.keyed = std::move(keyed);
        if (struck)
            index.removePlace(*struck);
        else
            index.buildSplits();
    }
    built = true;
}

MoveFinder::MoveFinder(const WordTables& tables)
    : m_tables(tables), m_index(std::make_unique<Index>()) {}

MoveFinder::~MoveFinder() = default;

void MoveFinder::buildIndexInBackground() {
    if (m_index->built || m_building.valid())
        return;
    auto fresh = std::make_unique<Index>();
    fresh->keyTwoLetterWords();
    for (int length = 3; length <= kMaxFinderLength; ++length) {
        fresh->followTables(m_tables, length);
        fresh->lengths[static_cast<std::size_t>(length)].keyed =
            fresh->wordsByPlace(m_tables, length);
    }
    m_buildingContentGeneration = m_tables.contentGeneration();
    m_building = std::async(std::launch::async, [index = std::move(fresh)]() mutable {
        index->buildFromKeyed();
        return std::move(index);
    });
}

bool MoveFinder::indexBuildDone() const {
    return !m_building.valid() ||
           m_building.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The index built from the words as they were; its positions follow the tables from now on,
// and a change of their words since is taken in as after any load.
void MoveFinder::takeBuiltIndex() {
    m_index = m_building.get();
    m_contentGeneration = m_buildingContentGeneration;
    m_index->update(m_tables, m_contentGeneration != m_tables.contentGeneration());
    m_generation = m_tables.generation();
    m_contentGeneration = m_tables.contentGeneration();
}

void MoveFinder::readyIndex(Host* host) {
    while (host && !indexBuildDone()) {
        host->pumpEvents();
        m_building.wait_for(std::chrono::milliseconds(5));
    }
    refreshIndex();
}

void MoveFinder::refreshIndex() {
    if (m_building.valid())
        takeBuiltIndex();
    if (m_index->built && m_generation == m_tables.generation())
        return;
    m_index->update(m_tables, m_contentGeneration != m_tables.contentGeneration());
    m_generation = m_tables.generation();
    m_contentGeneration = m_tables.contentGeneration();
}

namespace {

using Entry = MoveFinder::Index::Entry;

// The result file: each move written at once; a failed write ends the pass.
class FileSink final : public MoveSink {
  public:
    explicit FileSink(std::filesystem::path file) : m_writer(std::move(file)) {}
    bool take(const MoveRecord& move) override {
        status = m_writer.RecordMove(move);
        return bool(status);
    }
    IoStatus status;

  private:
    MoveFileWriter m_writer;
};

// One start cell and split of one pass. Without a host no events are handed out.
class PathSearch {
  public:
    PathSearch(const Board& board, FinderWords& words, MoveSink& sink, Host* host,
               const MoveFinder::Index::Length& index, int length, PatternFits fits)
        : m_board(board), m_words(words), m_sink(sink), m_host(host), m_index(index),
          m_length(length), m_fits(fits) {}

    // False once the sink wanted no more moves.
    bool going = true;

    void traceFromCell(CellPos start) {
        m_start = start;
        m_placed.clear();
        for (int r = 0; r < kBoardSize; ++r)
            for (int c = 0; c < kBoardSize; ++c)
                m_usable[r][c] = r >= 1 && r <= kFieldSize && c >= 1 && c <= kFieldSize;
        m_usable[start.row][start.column] = false;
        for (int k = 0; k <= (m_length - 1) / 2 && going; ++k) {
            m_k = k;
            m_split = &m_index.splits[static_cast<std::size_t>(k)];
            if (m_split->entries.empty())
                continue;
            if (k == 0)
                growArm<false>(start, 0, m_length - 1, 0, m_split->entries.size(), 0);
            else
                pairs();
        }
    }

  private:
    // The letter code of a neighbour that may join the path, or -1.
    int usableLetter(int row, int column) const {
        if (!m_usable[row][column])
            return -1;
        unsigned char letter = m_board.at(row, column).Letter;
        if (letter == kBlank)
            return -1;
        return letterCode(letter); // any other non-letter byte fits no word
    }

    // Narrows [lo, hi) to the entries whose first `depth` revealed letters are `prefix`.
    bool narrow(int depth, std::uint64_t prefix, std::size_t& lo, std::size_t& hi) const {
        const Index::Split& split = *m_split;
        const int letters = m_length - 1;
        if (depth <= split.headLetters) {
            std::uint64_t first = prefix << (kLetterBits * (split.headLetters - depth));
            std::uint64_t last = (prefix + 1) << (kLetterBits * (split.headLetters - depth));
            lo = split.head[first];
            hi = split.head[last];
        } else {
            const int shift = 1 + kLetterBits * (letters - depth);
            auto begin = split.entries.begin() + static_cast<std::ptrdiff_t>(lo);
            auto end = split.entries.begin() + static_cast<std::ptrdiff_t>(hi);
            auto from = std::lower_bound(begin, end, prefix << shift,
                                         [](const Entry& e, std::uint64_t v) { return e.key < v; });
            auto to = std::lower_bound(from, end, (prefix + 1) << shift,
                                       [](const Entry& e, std::uint64_t v) { return e.key < v; });
            lo = static_cast<std::size_t>(from - split.entries.begin());
            hi = static_cast<std::size_t>(to - split.entries.begin());
        }
        return lo < hi;
    }

    void tick() {
        if (++m_ticks % kPumpEvery == 0 && m_host)
            m_host->pumpEvents();
    }

    void pairs() {
        const int r = m_start.row;
        const int c = m_start.column;
        for (int a = 0; a < 4; ++a) {
            int ar = r + kSteps[a][0], ac = c + kSteps[a][1];
            int codeA = usableLetter(ar, ac);
            if (codeA < 0)
                continue;
            for (int b = 0; b < 4 && going; ++b) {
                if (b == a)
                    continue;
                int br = r + kSteps[b][0], bc = c + kSteps[b][1];
                int codeB = usableLetter(br, bc);
                if (codeB < 0)
                    continue;
                tick();
                std::uint64_t prefix = static_cast<std::uint64_t>(codeA) << kLetterBits |
                                       static_cast<std::uint64_t>(codeB);
                std::size_t lo = 0, hi = 0;
                if (!narrow(2, prefix, lo, hi))
                    continue;
                m_usable[ar][ac] = false;
                m_usable[br][bc] = false;
                m_second = {br, bc};
                growArm<false>({ar, ac}, 2, m_k - 1, lo, hi, prefix);
                m_usable[ar][ac] = true;
                m_usable[br][bc] = true;
            }
        }
    }

    // k = 0: the whole path from the start cell; k >= 1: the first arm from A, after which the
    // second arm grows from B. The arm is a template argument, so each arm's loop is compiled
    // on its own and tests no flag per step.
    template <bool SecondArm>
    void growArm(CellPos at, int depth, int remaining, std::size_t lo, std::size_t hi,
                 std::uint64_t prefix) {
        if (remaining == 0) {
            if (SecondArm || m_k == 0)
                patternComplete(lo, hi);
            else
                growArm<true>(m_second, depth, m_length - m_k - 2, lo, hi, prefix);
            return;
        }
        for (const auto& step : kSteps) {
            if (!going)
                return;
            int nr = at.row + step[0], nc = at.column + step[1];
            int code = usableLetter(nr, nc);
            if (code < 0)
                continue;
            tick();
            std::uint64_t next = prefix << kLetterBits | static_cast<std::uint64_t>(code);
            std::size_t sublo = lo, subhi = hi;
            if (!narrow(depth + 1, next, sublo, subhi))
                continue;
            m_usable[nr][nc] = false;
            growArm<SecondArm>({nr, nc}, depth + 1, remaining - 1, sublo, subhi, next);
            m_usable[nr][nc] = true;
        }
    }

    // [lo, hi) holds the entries of one complete pattern: the forward fits, then the mirror
    // fits, each in table order.
    void patternComplete(std::size_t lo, std::size_t hi) {
        const auto& entries = m_split->entries;
        std::size_t mid = lo;
        while (mid < hi && (entries[mid].key & 1) == 0)
            ++mid;
        newMatches(lo, mid, m_k);
        if (going)
            newMatches(mid, hi, m_length - 1 - m_k);
    }

    // The first new fitting word, or with m_everyFit each of them. The entries hold loaded
    // places; the words are taken in the table's present order.
    void newMatches(std::size_t lo, std::size_t hi, int open) {
        if (m_fits == PatternFits::EveryPlace) {
            everyPlace(lo, hi, open);
            return;
        }
        m_present.clear();
        for (std::size_t i = lo; i < hi; ++i)
            m_present.push_back(m_index.position[m_split->entries[i].word]);
        if (m_present.size() > 1)
            std::sort(m_present.begin(), m_present.end());
        for (std::size_t i = 0; i < m_present.size() && going; ++i) {
            std::string_view word = m_index.wordAt(m_present[i]);
            if (IsNewWord(m_words, word, true)) {
                record(word, open);
                if (m_fits == PatternFits::FirstNew)
                    return;
            }
        }
    }

    // Every fitting word the game has not used; the same word placed at this cell with the same
    // new letter by another path or pattern is the same move.
    void everyPlace(std::size_t lo, std::size_t hi, int open) {
        for (std::size_t i = lo; i < hi && going; ++i) {
            const std::uint32_t place = m_split->entries[i].word;
            std::string_view word = m_index.wordAt(m_index.position[place]);
            const auto letter = static_cast<unsigned char>(word[static_cast<std::size_t>(open)]);
            const std::uint64_t key = std::uint64_t{place} << 8 | letter;
            if (std::find(m_placed.begin(), m_placed.end(), key) != m_placed.end() ||
                m_words.UsedWords.contains(word))
                continue;
            m_placed.push_back(key);
            record(word, open);
        }
    }

    void record(std::string_view word, int open) {
        MoveRecord move{m_length, m_start.row, m_start.column,
                        static_cast<unsigned char>(word[static_cast<std::size_t>(open)]),
                        std::string(word)};
        going = m_sink.take(move);
    }

    const Board& m_board;
    FinderWords& m_words;
    MoveSink& m_sink;
    Host* m_host;
    const MoveFinder::Index::Length& m_index;
    const MoveFinder::Index::Split* m_split = nullptr;
    const int m_length;
    const PatternFits m_fits;
    int m_k = 0;
    CellPos m_start;
    CellPos m_second;
    bool m_usable[kBoardSize][kBoardSize] = {};
    unsigned m_ticks = 0;
    std::vector<std::uint32_t> m_present;
    // This start cell's moves so far with every placement: the word's loaded place and letter.
    std::vector<std::uint64_t> m_placed;

    using Index = MoveFinder::Index;
};

} // namespace

IoStatus MoveFinder::FindMoves(int length, const Board& board, FinderWords& words,
                               const Runtime& runtime, PatternFits fits) {
    if (length < kMinFinderLength || length > kMaxFinderLength)
        return {};
    readyIndex(&runtime.host);
    int draw = m_fixedScanOrder >= 1 && m_fixedScanOrder <= 4
                   ? m_fixedScanOrder
                   : 1 + static_cast<int>(runtime.random.below(4));
    FileSink file(runtime.file(kFoundMovesFile));
    PathSearch search(board, words, file, &runtime.host,
                      m_index->lengths[static_cast<std::size_t>(length)], length, fits);
    for (CellPos start : ScanOrder(draw)) {
        if (board.at(start.row, start.column).Letter != kBlank)
            continue;
        if (length >= 4)
            runtime.host.setProgress(++progressPosition);
        runtime.host.pumpEvents();
        search.traceFromCell(start);
        if (!search.going)
            break;
    }
    return file.status;
}

void MoveFinder::FindMoves(int length, int draw, const Board& board, FinderWords& words,
                           MoveSink& sink, Host* host, PatternFits fits) {
    if (length < kMinFinderLength || length > kMaxFinderLength)
        return;
    readyIndex(host);
    PathSearch search(board, words, sink, host, m_index->lengths[static_cast<std::size_t>(length)],
                      length, fits);
    for (CellPos start : ScanOrder(std::clamp(draw, 1, 4))) {
        if (board.at(start.row, start.column).Letter != kBlank)
            continue;
        search.traceFromCell(start);
        if (!search.going)
            break;
    }
}

std::vector<MoveRecord> MoveFinder::FindMovesInMemory(int length, int draw, const Board& board,
                                                      FinderWords& words, PatternFits fits) {
    std::vector<MoveRecord> moves;
    MoveList sink(moves);
    FindMoves(length, draw, board, words, sink, nullptr, fits);
    return moves;
}

std::vector<MoveRecord> SearchInMemory(MoveFinder& finder, int longest, int shortest, int draw,
                                       const Board& board, FinderWords& words, PatternFits fits) {
    words.FoundWords.clear();
    std::vector<MoveRecord> moves;
    for (int length = longest; length >= shortest; --length) {
        std::vector<MoveRecord> more = finder.FindMovesInMemory(length, draw, board, words, fits);
        moves.insert(moves.end(), more.begin(), more.end());
    }
    words.FoundWords.clear();
    return moves;
}

IoStatus RunFinderSearch(MoveFinder& finder, int longest, int shortest, const Board& board,
                         FinderWords& words, const Runtime& runtime, PatternFits fits) {
    words.FoundWords.clear();
    IoStatus status;
    for (int length = longest; length >= shortest && status; --length)
        status = finder.FindMoves(length, board, words, runtime, fits);
    words.FoundWords.clear();
    if (!status)
        runtime.host.showError(status.error);
    return status;
}

IoStatus SearchBoard(MoveFinder& finder, const BoardSearch& search, const Board& board,
                     FinderWords& words, const Runtime& runtime) {
    runtime.host.showProgress(search.progressMaximum, 0);
    finder.progressPosition = 0;
    return RunFinderSearch(finder, search.longest, search.shortest, board, words, runtime,
                           search.fits);
}

} // namespace vermo
