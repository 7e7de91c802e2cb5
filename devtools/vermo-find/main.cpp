// vermo-find: runs the program's grid word finder on a board given on the command line.
//
//   vermo-find --words FILE --board B [--lengths HI-LO] [--order N] [--used W1,W2,...]
//              [--repeat N]
//
// FILE is a word list (UTF-8, one word a line) or a dictionary file of the program
// ("Istok.vm0", "UserSpik.bd"). Prints one line per move found, "L row col letter word"
// (UTF-8). Bad arguments or an unreadable file: a message on stderr and exit status 2.
#include "game/Board.h"
#include "game/Finder.h"
#include "game/FoundMoves.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"
#include "platform/Runtime.h"
#include "wordstore/WordTables.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns the arguments into Options, loads the words into WordTables and runs the move finder on
// the parsed board in a temporary directory of its own. The moves come back through a file in that
// directory, which is read and removed after each round; the last round's moves are printed once
// the directory is gone. Argument and word file errors leave through fail before the directory
// exists, while later failures return status 1.
constexpr int kBadUsage = 2;

const char* const kUsage =
    "usage: vermo-find --words FILE --board B [--lengths HI-LO] [--order N] [--used W1,W2,...] "
    "[--repeat N]\n";

const char* const kHelp =
    "Runs the move finder of Vermo on one board and prints every move it finds,\n"
    "one line each: \"length row column letter word\" (UTF-8).\n"
    "\n"
    "  --words FILE     the words: a text file, one word of 3..14 capital letters А..Я\n"
    "                   a line (UTF-8), or a dictionary file of the program in its own\n"
    "                   format (Istok.vm0, UserSpik.bd)\n"
    "  --board B        five rows of five cells, separated by /: a letter А..Я or . for\n"
    "                   an empty cell, e.g. ...../...../БАЛДА/...../.....\n"
    "  --lengths HI-LO  the longest and shortest words to look for, 10 >= HI >= LO >= 2\n"
    "                   (default 10-2)\n"
    "  --order N        a fixed scan order 1..4 instead of a random one\n"
    "  --used W1,W2     words already played, not offered again\n"
    "  --repeat N       run the search N times (for timing), print the last result\n"
    "  -h, --help       print this text and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when the search fails, 2 on bad arguments or an\n"
    "unreadable word file.\n";

// Never returns, so callers may dereference an optional right after testing it and calling this.
[[noreturn]] void fail(const std::string& message) {
    std::cerr << "vermo-find: " << message << "\n" << kUsage;
    std::exit(kBadUsage);
}

// The whole text must be a number: "12x", an empty text and a value too big for int all give
// nullopt. A minus sign is accepted, so callers check the range themselves.
std::optional<int> number(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A word line: 3..14 capital letters А..Я; nullopt for any other line.
std::optional<std::string> wordOfLine(std::string_view line) {
    // A file with CR LF line ends is split at the LF only, so the CR is still here and would make
    // the word fail the letter check.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    auto bytes = vermo::utf8ToCp1251(line);
    // The size is taken after conversion, when a letter is one byte: БАЛДА counts as 5 here,
    // though it is 10 bytes in UTF-8.
    if (!bytes || bytes->size() < 3 || bytes->size() > 14)
        return std::nullopt;
    for (char c : *bytes)
        if (!vermo::isCapitalLetter(static_cast<unsigned char>(c)))
            return std::nullopt;
    return bytes;
}

// A dictionary file opens with a record's length byte, 3..14; no text line starts with such
// a control character.
bool isDictionaryFile(const vermo::Bytes& bytes) {
    // The size test comes first, so an empty file never has bytes[0] read and is treated as text.
    return bytes.size() >= vermo::kWordRecordSize && bytes[0] >= vermo::kMinWordLength &&
           bytes[0] <= vermo::kMaxWordLength;
}

// The defaults stand for options that are not given; order 0 means that no fixed scan order was
// asked for. The board stays as typed until main parses it.
struct Options {
    std::string wordsFile;
    std::string board;
    int longest = 10;
    int shortest = 2;
    int order = 0;
    std::vector<std::string> used; // Windows-1251
    int repeat = 1;
};

// Takes the arguments as name and value pairs. A repeated option replaces the earlier value,
// except --used, which adds to the list. Help is recognised only where a name is expected and
// exits at once, even if required options are absent.
Options parse(int argc, char** argv) {
    Options options;
    bool haveWords = false, haveBoard = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i];
        if (name == "--help" || name == "-h") {
            std::cout << kUsage << "\n" << kHelp;
            std::exit(0);
        }
        // This comes before the name is looked at, so an unknown option in last place is reported
        // as lacking a value.
        if (i + 1 >= argc)
            fail("missing value after " + std::string(name));
        std::string_view value = argv[++i];
        if (name == "--words") {
            options.wordsFile = value;
            haveWords = true;
        } else if (name == "--board") {
            options.board = value;
            haveBoard = true;
        } else if (name == "--lengths") {
            auto dash = value.find('-');
            // For "8-4" this reads 8 and then 4. Without a dash, substr takes the whole text as hi
            // and lo stays empty, so a lone "8" is refused below.
            auto hi = number(value.substr(0, dash));
            auto lo =
                dash == std::string_view::npos ? std::nullopt : number(value.substr(dash + 1));
            if (!hi || !lo || *lo < vermo::kMinFinderLength || *hi > vermo::kMaxFinderLength ||
                *lo > *hi)
                fail("--lengths wants HI-LO with 10 >= HI >= LO >= 2");
            options.longest = *hi;
            options.shortest = *lo;
        } else if (name == "--order") {
            auto n = number(value);
            if (!n || *n < 1 || *n > 4)
                fail("--order wants 1..4");
            options.order = *n;
        } else if (name == "--used") {
            std::string_view rest = value;
            // Each pass cuts one word off the front. "A,,B" fails on its empty middle word, but a
            // comma at the very end is accepted, because rest is then empty and the loop stops.
            while (!rest.empty()) {
                auto comma = rest.find(',');
                std::string_view word = rest.substr(0, comma);
                auto bytes = vermo::utf8ToCp1251(word);
                if (!bytes || bytes->empty())
                    fail("--used: not a word: \"" + std::string(word) + "\"");
                options.used.push_back(*bytes);
                rest =
                    comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            }
        } else if (name == "--repeat") {
            auto n = number(value);
            if (!n || *n < 1)
                fail("--repeat wants a number of 1 or more");
            options.repeat = *n;
        } else {
            fail("unknown argument " + std::string(name));
        }
    }
    if (!haveWords || !haveBoard)
        fail("--words and --board are required");
    return options;
}

} // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);

    auto board = vermo::ParseBoardText(options.board);
    if (!board)
        fail("--board wants five rows of five cells (А..Я or .) separated by /");

    vermo::ReadResult file = vermo::readWholeFile(options.wordsFile);
    if (!file.status)
        fail(file.status.error);
    vermo::WordTables tables;
    if (isDictionaryFile(file.bytes)) {
        tables.loadFromRecords(file.bytes, nullptr);
    } else {
        std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
        // Lines that wordOfLine refuses are skipped without a message. A last line without a line
        // feed still counts: end is npos, the whole rest is taken and text becomes empty.
        while (!text.empty()) {
            auto end = text.find('\n');
            if (auto word = wordOfLine(text.substr(0, end)))
                tables.appendWord(*word);
            text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        }
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "vermo-find-XXXXXX").string();
    // mkdtemp writes the real name over the six X characters, so pattern must be writable and
    // holds the directory's path afterwards.
    if (!mkdtemp(pattern.data())) {
        std::cerr << "vermo-find: cannot create a temporary directory\n";
        return 1;
    }
    std::filesystem::path directory = pattern;

    vermo::SilentHost host;
    vermo::SystemClock clock;
    vermo::Random random(std::random_device{}());
    vermo::Runtime runtime{host, clock, random, directory};
    vermo::MoveFinder finder(tables);
    // Passed on even when it is 0, the value left by a command line without --order.
    finder.setFixedScanOrder(options.order);
    vermo::FinderWords words;

    std::vector<vermo::MoveRecord> moves;
    int status = 0;
    for (int round = 0; round < options.repeat && status == 0; ++round) {
        // The list is rebuilt from the options on every round, so repeated searches start from the
        // same used words.
        words.UsedWords.clear();
        for (const std::string& w : options.used)
            words.UsedWords.add(w);
        vermo::IoStatus searched = vermo::RunFinderSearch(finder, options.longest, options.shortest,
                                                          *board, words, runtime);
        vermo::FoundMoves found = vermo::ReadFoundMoves(directory);
        // Removed at the end of the round, so that the next one cannot read these moves as its
        // own.
        vermo::removeFile(runtime.file(vermo::kFoundMovesFile));
        if (!searched || !found.status) {
            // A failed search is reported with its own error; the read error is shown only when
            // the search itself succeeded.
            std::cerr << "vermo-find: " << (searched ? found.status.error : searched.error) << "\n";
            status = 1;
        }
        moves = std::move(found.moves);
    }
    std::error_code ignored;
    // Runs before the status test, so a failed search leaves no directory behind either. With the
    // error_code overload a failed removal does not throw, and the exit status stays as it was.
    std::filesystem::remove_all(directory, ignored);
    if (status != 0)
        return status;

    std::string out;
    // The letter is a single Windows-1251 byte, so it is made into a one-character string and
    // converted like the word.
    for (const vermo::MoveRecord& m : moves)
        out += std::to_string(m.length) + " " + std::to_string(m.row) + " " +
               std::to_string(m.column) + " " +
               vermo::cp1251ToUtf8(std::string(1, static_cast<char>(m.letter))) + " " +
               vermo::cp1251ToUtf8(m.word) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
