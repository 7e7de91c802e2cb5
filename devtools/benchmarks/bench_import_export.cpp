// The import of a 40 000-line word list into a 40 000-word dictionary and the export of the
// own words of a 40 000-word dictionary, each end to end on files in a temporary directory.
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
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Generates word lists by arithmetic and runs the import and the export on real files made from
// them. wordOf turns a number and a salt into a word, so the same number with another salt gives a
// word the first list lacks; that is how new and own words are told from known ones. Directory
// holds the files of one benchmark, and a Runtime points the measured functions at it.
constexpr int kWords = 40000;

// A distinct word of 5..10 capital letters for every number.
std::string wordOf(int n, int salt) {
    std::string word;
    unsigned v = static_cast<unsigned>(n) * 2654435761u + static_cast<unsigned>(salt);
    int length = 5 + n % 6;
    for (int i = 0; i < length; ++i) {
        // 0xC0 to 0xDF are the 32 capitals А to Я in Windows-1251, without Ё.
        word += static_cast<char>(0xC0 + v % 32);
        v = v / 32 + static_cast<unsigned>(n) * 7 + 13;
    }
    // For 1057, which is 1024 + 32 + 1, the three digits are 1, 1, 1 and the tail is БББ.
    word += static_cast<char>(0xC0 + n % 32);
    word += static_cast<char>(0xC0 + n / 32 % 32);
    word += static_cast<char>(0xC0 + n / 1024 % 32);
    return word.substr(0, 14);
}

vermo::Bytes dictionaryOf(int count, int salt) {
    vermo::Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(count) * vermo::kWordRecordSize);
    for (int i = 0; i < count; ++i) {
        vermo::WordRecord r = vermo::WordRecord::make(wordOf(i, salt), {});
        bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    }
    return bytes;
}

struct Directory {
    std::filesystem::path path;
    Directory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vermo-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::exit(1);
        path = pattern;
    }
    ~Directory() { std::filesystem::remove_all(path); }
    void write(const char* name, const vermo::Bytes& bytes) const {
        if (!vermo::replaceFileAtomically(path / name, bytes))
            std::exit(1);
    }
};

// Answers the file name of the import, shows nothing else.
class NamingHost : public vermo::SilentHost {
  public:
    // The name has to match the file that BM_ImportWordList writes; the prompt texts are ignored.
    std::optional<std::string> askText(std::string_view, std::string_view,
                                       std::string_view) override {
        return std::string("words.txt");
    }
};

void BM_ImportWordList(benchmark::State& state) {
    Directory dir;
    const vermo::Bytes dictionary = dictionaryOf(kWords, 1);
    // Half of the lines are known words, half new ones; lower case, CR LF.
    std::string text;
    for (int i = 0; i < kWords; ++i) {
        // Odd numbers repeat words of the dictionary, which was made with salt 1; even ones use
        // salt 2 and are new.
        std::string word = i % 2 ? wordOf(i, 1) : wordOf(i, 2);
        // In Windows-1251 each small letter from а to я lies 32 above its capital, so 0xC0 becomes
        // 0xE0.
        for (char& c : word)
            c = static_cast<char>(static_cast<unsigned char>(c) + 32);
        text += word + "\r\n";
    }
    dir.write("words.txt", vermo::Bytes(text.begin(), text.end()));
    NamingHost host;
    vermo::FixedClock clock;
    vermo::Random random;
    vermo::Runtime runtime{host, clock, random, dir.path};
    for (auto _ : state) {
        state.PauseTiming();
        // The import adds its words to this file, so it is put back before each pass; otherwise
        // the second pass would find them all known.
        dir.write(vermo::kWorkingDictionary, dictionary);
        state.ResumeTiming();
        int added = vermo::ImportWordList(runtime);
        if (added <= 0)
            state.SkipWithError("nothing imported");
        benchmark::DoNotOptimize(added);
    }
}
BENCHMARK(BM_ImportWordList)->Unit(benchmark::kMillisecond);

void BM_ExportNewWords(benchmark::State& state) {
    Directory dir;
    // The working dictionary: the source's 40 000 words in another order, a thousand own words.
    dir.write(vermo::kSourceDictionary, dictionaryOf(kWords, 1));
    vermo::Bytes working;
    // Counts down, so the words stand in the reverse of the source's order.
    for (int i = kWords - 1; i >= 0; --i) {
        vermo::WordRecord r = vermo::WordRecord::make(wordOf(i, 1), {});
        working.insert(working.end(), r.bytes.begin(), r.bytes.end());
        // True for 1000 of the 40000 numbers. Salt 3 makes these words absent from the source, and
        // they lie scattered through the file, 41000 records in all.
        if (i % 40 == 0) {
            vermo::WordRecord own = vermo::WordRecord::make(wordOf(i, 3), {});
            working.insert(working.end(), own.bytes.begin(), own.bytes.end());
        }
    }
    dir.write(vermo::kWorkingDictionary, working);
    vermo::SilentHost host;
    vermo::FixedClock clock;
    vermo::Random random;
    vermo::Runtime runtime{host, clock, random, dir.path};
    for (auto _ : state) {
        vermo::ExportResult result = vermo::ExportNewWords(runtime);
        // An export that finds nothing counts as a failure too, since own words are known to be
        // there.
        if (!result.status || result.count == 0)
            state.SkipWithError("export failed");
        benchmark::DoNotOptimize(result.count);
    }
}
BENCHMARK(BM_ExportNewWords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
