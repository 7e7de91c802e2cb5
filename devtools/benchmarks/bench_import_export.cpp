// The import of a 40 000-line word list (half of it known words, half new ones) and the export
// of the user's own words, each end to end on files in a temporary directory, on the shipped
// dictionary and on a made-up one of 400 000 words.
#include "BenchDictionary.h"

#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"
#include "platform/Runtime.h"
#include "wordstore/WordExport.h"
#include "wordstore/WordImport.h"
#include "wordstore/WordTables.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kImportLines = 40000;

// The words of the shipped dictionary (words 0) or of a made-up one, in file order.
std::vector<std::string> dictionaryWords(int words) {
    if (words > 0)
        return vermo::bench::makeBenchWords(words);
    const std::filesystem::path shipped = std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0";
    vermo::Bytes bytes = vermo::readWholeFile(shipped).bytes;
    std::vector<std::string> out;
    for (std::size_t r = 0; r < vermo::recordCount(bytes); ++r)
        out.push_back(vermo::decodeWordRecord(vermo::recordAt(bytes, r)));
    return out;
}

vermo::Bytes recordsOf(const std::vector<std::string>& words) {
    vermo::Bytes bytes;
    bytes.reserve(words.size() * vermo::kWordRecordSize);
    for (const std::string& word : words) {
        vermo::WordRecord r = vermo::WordRecord::make(word, {});
        bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    }
    return bytes;
}

// A word the dictionary does not hold, made from one it does: its last letters changed.
std::string unknownVariant(const std::string& word, std::unordered_set<std::string>& taken) {
    std::string variant = word;
    for (unsigned step = 0;; ++step) {
        variant.back() =
            static_cast<char>(0xC0 + (static_cast<unsigned char>(word.back()) + step) % 32);
        variant[variant.size() - 2] = static_cast<char>(0xC0 + (step / 32 + 7) % 32);
        if (taken.insert(variant).second)
            return variant;
    }
}

bool beginsWithSign(const std::string& word) {
    const auto first = static_cast<unsigned char>(word[0]);
    return first == 0xDA || first == 0xDB || first == 0xDC; // Ъ Ы Ь
}

// Answers the file name of the import, shows nothing else.
class NamingHost : public vermo::SilentHost {
  public:
    // The name has to match the file that BM_ImportWordList writes; the prompt texts are ignored.
    std::optional<std::string> askText(std::string_view, std::string_view,
                                       std::string_view) override {
        return std::string("words.txt");
    }
};

struct Files {
    vermo::bench::BenchDirectory dir;
    NamingHost host;
    vermo::FixedClock clock;
    vermo::Random random;
    vermo::Runtime runtime{host, clock, random, dir.path()};

    bool write(const char* name, const vermo::Bytes& bytes) const {
        return static_cast<bool>(vermo::replaceFileAtomically(dir.path() / name, bytes));
    }
};

void ImportWordList(benchmark::State& state, int words) {
    Files files;
    const std::vector<std::string> known = dictionaryWords(words);
    const vermo::Bytes dictionary = recordsOf(known);
    std::unordered_set<std::string> taken(known.begin(), known.end());
    // Every other line a known word, every other a new one; lower case, CR LF.
    std::string text;
    int expected = 0;
    const std::size_t step = known.size() / (kImportLines / 2);
    for (std::size_t i = 0; i < known.size() && expected < kImportLines / 2; i += step) {
        if (beginsWithSign(known[i]))
            continue;
        for (std::string word : {known[i], unknownVariant(known[i], taken)}) {
            for (char& c : word)
                c = static_cast<char>(static_cast<unsigned char>(c) + 32);
            text += word + "\r\n";
        }
        ++expected;
    }
    if (!files.write("words.txt", vermo::Bytes(text.begin(), text.end()))) {
        state.SkipWithError("the word list cannot be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!files.write(vermo::kWorkingDictionary, dictionary)) {
            state.SkipWithError("the dictionary cannot be written");
            break;
        }
        state.ResumeTiming();
        const int added = vermo::ImportWordList(files.runtime);
        if (added != expected) {
            state.SkipWithError(
                ("imported " + std::to_string(added) + " words, not " + std::to_string(expected))
                    .c_str());
            break;
        }
    }
    state.counters["lines"] = static_cast<double>(2 * expected);
}

void ExportNewWords(benchmark::State& state, int words) {
    Files files;
    const std::vector<std::string> source = dictionaryWords(words);
    std::unordered_set<std::string> taken(source.begin(), source.end());
    // The working dictionary: the source's words in another order and, after every fortieth,
    // an own word.
    std::vector<std::string> working;
    int own = 0;
    for (std::size_t i = source.size(); i-- > 0;) {
        working.push_back(source[i]);
        if (i % 40 == 0) {
            working.push_back(unknownVariant(source[i], taken));
            ++own;
        }
    }
    if (!files.write(vermo::kSourceDictionary, recordsOf(source)) ||
        !files.write(vermo::kWorkingDictionary, recordsOf(working))) {
        state.SkipWithError("the dictionaries cannot be written");
        return;
    }
    for (auto _ : state) {
        vermo::ExportResult result = vermo::ExportNewWords(files.runtime);
        if (!result.status || result.count != own) {
            state.SkipWithError("the export did not write every own word");
            break;
        }
    }
    state.counters["words"] = static_cast<double>(working.size());
}

BENCHMARK_CAPTURE(ImportWordList, shipped, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportWordList, words_400000, 400000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportNewWords, shipped, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportNewWords, words_400000, 400000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
