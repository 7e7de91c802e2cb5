// The start-up with the largest journal the program accepts: its recovery alone, the whole
// start-up check with the load of the dictionary it brings, the refusal of one as large whose
// checksum fails, and of a sparse 6 GB one. Files in a temporary directory on the disk.
#include "platform/FileChange.h"
#include "platform/Host.h"
#include "wordstore/IntegrityCheck.h"
#include "wordstore/WordTables.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using vermo::Bytes;
using vermo::FileEdit;

// Owns one fresh temporary directory for the length of a benchmark function; leaving the scope
// removes it with all it holds. A copy would share the path, and the first of the two to go would
// delete the files under the other.
struct Directory {
    fs::path path;
    Directory() {
        // mkdtemp needs the six X at the very end and writes the chosen name over them, so the
        // pattern is a string of our own that can be changed, and the path is taken from it only
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "vermo-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::exit(1);
        path = pattern;
    }
    ~Directory() { fs::remove_all(path); }
    // Puts the whole content in place of whatever the file held. A failure ends the process, since
    // a time measured on a stale or absent journal would mean nothing.
    void write(const fs::path& name, const Bytes& bytes) const {
        if (!vermo::replaceFileAtomically(path / name, bytes))
            std::exit(1);
    }
};

// Every file of the list in one journal, the dictionary filling it to the cap with words of
// 3..14 letters.
Bytes largestJournal() {
    // Room kept back for the other edits and the journal's own framing. Their contents take 960 +
    // 1200 + 584 + 100 = 2844 bytes, which leaves 1252 for the rest. The division rounds down, so
    // the dictionary ends on a whole record.
    const std::size_t others = 4096;
    const std::size_t records = (vermo::kMaxJournalBytes - others) / vermo::kWordRecordSize;
    Bytes dictionary;
    dictionary.reserve(records * vermo::kWordRecordSize);
    // A fixed start value makes every run build the same dictionary; unsigned arithmetic wraps, so
    // the overflow in the step below is well defined.
    unsigned v = 1;
    for (std::size_t r = 0; r < records; ++r) {
        std::string word;
        // Lengths go round in turn: record 0 has 3 letters, record 11 has 14, record 12 has 3
        // again.
        const std::size_t length = 3 + r % 12;
        while (word.size() < length) {
            v = v * 1103515245u + 12345u;
            // The upper bits are used because the low bits of such a generator repeat after short
            // periods. The result lies in 0xC0..0xD9, capital letters in Windows-1251.
            word += static_cast<char>(0xC0 + (v >> 16) % 26);
        }
        const vermo::WordRecord record = vermo::WordRecord::make(word, {});
        dictionary.insert(dictionary.end(), record.bytes.begin(), record.bytes.end());
    }
    std::vector<FileEdit> edits = {
        FileEdit::replace(vermo::kWorkingDictionary, std::move(dictionary)),
        FileEdit::replace(vermo::kControlList, Bytes(24 * 40, 0)),
        FileEdit::remove(vermo::kPendingFile),
        FileEdit::replace(vermo::kHitParadeFile, Bytes(1200, 0)),
        FileEdit::replace(vermo::kSettingsFile, Bytes(584, 0)),
        FileEdit::replace(vermo::kExportFile, Bytes(100, 'a')),
        FileEdit::remove(vermo::kImportReport),
    };
    Bytes journal = vermo::encodeJournal(edits);
    // The final size is known only after encoding, so the cap is tested here, and decoding proves
    // that the program would accept the journal. Exit code 2 tells this apart from a failed file
    // operation, which gives 1.
    if (journal.size() > vermo::kMaxJournalBytes || !vermo::decodeJournal(journal).refusal.empty())
        std::exit(2);
    return journal;
}

const Bytes& journal() {
    // Built on the first call and then shared. The callers first ask for it with the clock stopped
    // or before their loop, so building it is not measured.
    static const Bytes bytes = largestJournal();
    return bytes;
}

void BM_RecoverLargestJournal(benchmark::State& state) {
    Directory dir;
    for (auto _ : state) {
        state.PauseTiming();
        // Written anew in each round, so that every recovery finds a pending journal whatever the
        // last one left; the clock stands still meanwhile.
        dir.write(vermo::kChangeJournal, journal());
        state.ResumeTiming();
        vermo::Recovery recovery = vermo::recoverFileChanges(dir.path);
        // Both are tested because a failed operation and a refused journal are reported
        // separately.
        if (!recovery.status || !recovery.refusal.empty())
            state.SkipWithError("the journal was not applied");
    }
    state.counters["MiB"] = static_cast<double>(journal().size()) / (1 << 20);
}
// Wall time, because waiting for the disk does not show in processor time.
BENCHMARK(BM_RecoverLargestJournal)->Unit(benchmark::kMillisecond)->UseRealTime();

// What stands between the start and the first page: the check (with the recovery) and the
// load of the dictionary the journal wrote.
void BM_StartUpWithLargestJournal(benchmark::State& state) {
    // The shipped files are copied once, before the loop. Later rounds start from the files the
    // previous round left, with only the journal put back.
    Directory dir;
    for (const std::string& name : vermo::ShippedFiles())
        fs::copy_file(fs::path(VERMO_DATA_DIR) / name, dir.path / name);
    vermo::SilentHost host;
    std::size_t words = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dir.write(vermo::kChangeJournal, journal());
        state.ResumeTiming();
        // New tables in each round, inside the measured part, so allocating and freeing them
        // counts as well.
        vermo::WordTables tables;
        // The order matters: the check brings in the journal's dictionary, and the load then reads
        // it. After a failed check the load is not tried.
        if (!vermo::CheckDataFiles(dir.path, host, VERMO_DATA_DIR) ||
            !vermo::LoadWordTables(tables, dir.path / vermo::kWorkingDictionary, host))
            state.SkipWithError("the start-up failed");
        words = 0;
        for (int length = vermo::kMinWordLength; length <= vermo::kMaxWordLength; ++length)
            words += static_cast<std::size_t>(tables.WordCount(length));
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_StartUpWithLargestJournal)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefuseDamagedLargestJournal(benchmark::State& state) {
    Directory dir;
    Bytes damaged = journal();
    // One flipped bit in the middle, which falls within the dictionary. The size stays the same,
    // so the damage shows only in the content. It is done on a copy, since the other benchmarks
    // share the intact bytes.
    damaged[damaged.size() / 2] ^= 1;
    for (auto _ : state) {
        state.PauseTiming();
        dir.write(vermo::kChangeJournal, damaged);
        state.ResumeTiming();
        // Here the refusal is the success, and an empty one is the error.
        if (vermo::recoverFileChanges(dir.path).refusal.empty())
            state.SkipWithError("the journal was not refused");
    }
}
BENCHMARK(BM_RefuseDamagedLargestJournal)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefuseSparseHugeJournal(benchmark::State& state) {
    Directory dir;
    for (auto _ : state) {
        state.PauseTiming();
        dir.write(vermo::kChangeJournal, {});
        // The empty file is stretched rather than filled, so a file system with sparse files
        // stores no data for it. The wide type is needed: 6 * 2^30 is 6 442 450 944, beyond 32
        // bits.
        fs::resize_file(dir.path / vermo::kChangeJournal, std::uintmax_t{6} << 30);
        state.ResumeTiming();
        if (vermo::recoverFileChanges(dir.path).refusal.empty())
            state.SkipWithError("the journal was not refused");
    }
}
BENCHMARK(BM_RefuseSparseHugeJournal)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
