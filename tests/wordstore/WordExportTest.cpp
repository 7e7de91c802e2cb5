// New-words export: what "New.txt" holds, checked against the pairwise scan it replaces.
#include "wordstore/WordExport.h"

#include "WordStoreFixture.h"
#include "platform/Cp1251.h"

#include <random>
#include <tuple>

namespace vermo {
namespace {

using testing::concat;
using testing::cp;
using testing::dictionaryBytes;

// The same filler byte throughout; records of one word with different fillers must still count as
// the same word.
Bytes record(std::string_view utf8, unsigned char filler) {
    std::array<unsigned char, 14> f{};
    f.fill(filler);
    WordRecord r = WordRecord::make(cp(utf8), f);
    return Bytes(r.bytes.begin(), r.bytes.end());
}

// The expected export file: each word in CP1251 followed by CR LF, the last one included. An empty
// list gives no bytes at all.
Bytes lines(std::initializer_list<const char*> words) {
    std::string text;
    for (const char* w : words)
        text += cp(w) + "\r\n";
    return Bytes(text.begin(), text.end());
}

// The pairwise scan with the compaction after every 101 marks, as the export was first made.
std::vector<std::string> pairwiseScan(const Bytes& source, Bytes working) {
    std::size_t u = working.size() / kWordRecordSize;
    // Moves the records not marked with length 0 to the front and keeps their order. The target
    // index never passes the one being read, so no record is overwritten before it has been looked
    // at.
    auto compact = [&] {
        std::size_t kept = 0;
        for (std::size_t r = 0; r < u; ++r)
            if (working[r * kWordRecordSize] != 0) {
                std::copy_n(working.begin() + static_cast<long>(r * kWordRecordSize),
                            kWordRecordSize,
                            working.begin() + static_cast<long>(kept * kWordRecordSize));
                ++kept;
            }
        u = kept;
    };
    int marked = 0;
    for (std::size_t s = 0; s < source.size() / kWordRecordSize; ++s) {
        const unsigned char* src = source.data() + s * kWordRecordSize;
        for (std::size_t r = 0; r < u; ++r) {
            unsigned char* w = working.data() + r * kWordRecordSize;
            // Lengths are compared first, so КОТ doesn't match the start of a longer word, and the
            // filler behind the letters is left out.
            if (w[0] == src[0] && std::equal(w + 1, w + 1 + w[0], src + 1)) {
                w[0] = 0;
                ++marked;
                // Stopping at the first match lets one source record account for one working
                // record: ДОМ twice in the working file and once in the source leaves one ДОМ as
                // new.
                break;
            }
        }
        // Reached at the 101st mark. Compacting here only shortens the later scans; the result is
        // the same without it, since marked records are dropped at the end anyway.
        if (marked > 100) {
            compact();
            marked = 0;
        }
    }
    // Removes the marks made since the last compaction, which would otherwise be decoded as words.
    compact();
    std::vector<std::string> words;
    for (std::size_t r = 0; r < u; ++r)
        words.push_back(decodeWordRecord(working.data() + r * kWordRecordSize));
    return words;
}

class ExportTest : public testing::WordStoreFixture {};

// With each word accounted for, the export still succeeds and writes an empty file, and the bar
// must run to its end before it is hidden.
TEST_F(ExportTest, FreshCopyOfTheSourceHasNoNewWords) {
    dir.seedShippedFiles();
    ASSERT_TRUE(CopySourceDictionary(dir.path()));
    ExportResult result = ExportNewWords(runtime);
    ASSERT_TRUE(result.status) << result.status.error;
    EXPECT_EQ(result.count, 0);
    EXPECT_TRUE(exists(kExportFile));
    EXPECT_TRUE(dir.read(kExportFile).empty());
    EXPECT_GT(host.progressMaximum, 10000);
    EXPECT_EQ(host.progressPosition, host.progressMaximum);
    EXPECT_FALSE(host.progressVisible);
}

TEST_F(ExportTest, OwnWordsInTheWorkingOrderEachSourceRecordAccountingForOne) {
    dir.write(kSourceDictionary,
              concat({record("КОТ", 1), record("ДОМ", 2), record("ЛЕС", 3), record("ЖУК", 4)}));
    // ДОМ twice (the source holds it once), ЛЕС struck out, КОТ with other filler, two own words.
    dir.write(kWorkingDictionary, concat({record("ЯБЛОКО", 9), record("ДОМ", 8), record("КОТ", 7),
                                          record("ДОМ", 6), record("ЖУК", 4), record("АИСТ", 5)}));
    // The source uses up КОТ, ЖУК and one ДОМ. ЛЕС stands only in the source, so it is not a new
    // word, and the rest keeps the order of the working file.
    ExportResult result = ExportNewWords(runtime);
    ASSERT_TRUE(result.status);
    EXPECT_EQ(result.count, 3);
    EXPECT_EQ(dir.read(kExportFile), lines({"ЯБЛОКО", "ДОМ", "АИСТ"}));

    // The second export must replace the three lines of the first with an empty file, not leave
    // them standing.
    dir.write(kWorkingDictionary, dictionaryBytes({"ЖУК", "КОТ"}));
    EXPECT_EQ(ExportNewWords(runtime).count, 0);
    EXPECT_TRUE(dir.read(kExportFile).empty());
}

TEST_F(ExportTest, SameWordsAsThePairwiseScan) {
    // A fixed seed, so that a failing round can be run again.
    std::mt19937 gen(7);
    // Twelve words for hundreds of records: at 300 records each word comes up about 25 times, so
    // the result depends on counting the copies, not just on whether a word is present.
    const std::vector<const char*> pool{"КОТ",    "КИТ",   "ДОМ",  "ЛЕС",  "АИСТ", "ЖУК",
                                        "ЯБЛОКО", "ОЗЕРО", "РЕКА", "ГОРА", "ПОЛЕ", "НЕБО"};
    auto randomFile = [&](int n) {
        Bytes out;
        for (int i = 0; i < n; ++i) {
            Bytes r = record(pool[gen() % pool.size()], static_cast<unsigned char>(gen()));
            out.insert(out.end(), r.begin(), r.end());
        }
        return out;
    };
    // The last rounds are large enough for the records to be counted in several groups.
    for (auto [round, sourceRecords, workingRecords] : {std::tuple{0, 300, 400},
                                                        {1, 300, 400},
                                                        {2, 400, 300},
                                                        {3, 9000, 9500},
                                                        {4, 9500, 9000}}) {
        Bytes source = randomFile(sourceRecords);
        Bytes working = randomFile(workingRecords);
        const std::vector<std::string> scanned = pairwiseScan(source, working);
        EXPECT_EQ(NewWordsOf(source, working), scanned) << round;
        // Two empty results would agree without proving anything.
        EXPECT_FALSE(scanned.empty()) << round;
    }
}

TEST_F(ExportTest, DamagedWorkingRecordsAreNotWritten) {
    dir.write(kSourceDictionary, dictionaryBytes({"КОТ"}));
    Bytes bad = record("ДОМ", 0);
    bad[2] = 0x01; // no letter
    Bytes zero = record("ЛЕС", 0);
    zero[0] = 0;
    // Three kinds of damage between two good words: a byte that is no letter, a length of zero,
    // and five bytes too few for a record. The good word behind the damaged ones must still be
    // exported, and the count covers only the lines written.
    Bytes working = concat({record("ЖУК", 0), bad, zero, record("ЛУК", 0)});
    working.resize(working.size() + 5, 0x44); // a torn last record
    dir.write(kWorkingDictionary, working);
    ExportResult result = ExportNewWords(runtime);
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(dir.read(kExportFile), lines({"ЖУК", "ЛУК"}));
}

TEST_F(ExportTest, FailuresCarryTheReasonAndKeepTheOldFile) {
    const Bytes old = lines({"СТАРОЕ"});
    dir.write(kExportFile, old);
    dir.write(kWorkingDictionary, dictionaryBytes({"КОТ"}));
    // No source dictionary exists yet. Without it each working word would look new, so the export
    // must fail and name the missing file.
    ExportResult missing = ExportNewWords(runtime);
    EXPECT_FALSE(missing.status);
    EXPECT_NE(missing.status.error.find("Istok.vm0"), std::string::npos);
    EXPECT_EQ(dir.read(kExportFile), old);

    // With the source in place the only thing left to fail is the write. The fault is on the
    // temporary file, so the earlier New.txt stays as it was, and the count is 0 although КОТ was
    // found to be new.
    dir.write(kSourceDictionary, dictionaryBytes({"ДОМ"}));
    failWritesTo("New.txt.tmp");
    ExportResult unwritten = ExportNewWords(runtime);
    EXPECT_FALSE(unwritten.status);
    EXPECT_NE(unwritten.status.error.find("New.txt"), std::string::npos);
    EXPECT_EQ(unwritten.count, 0);
    EXPECT_EQ(dir.read(kExportFile), old);
    EXPECT_FALSE(host.progressVisible);
}

TEST_F(ExportTest, StopLeavesTheOldFile) {
    const Bytes old = lines({"СТАРОЕ"});
    dir.write(kExportFile, old);
    dir.write(kSourceDictionary, dictionaryBytes({"ДОМ"}));
    dir.write(kWorkingDictionary, dictionaryBytes({"КОТ"}));
    // Set before the export begins. КОТ would be a new word, so a run that ignored the stop would
    // replace the old file and show up here.
    host.stop = true;
    ExportResult result = ExportNewWords(runtime);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(dir.read(kExportFile), old);
}

TEST(ExportTexts, SecondsAndMessage) {
    // Times are in milliseconds and halves go to the even number: 1499 gives 1, 2500 gives 2 and
    // 3500 gives 4.
    EXPECT_EQ(ElapsedWholeSeconds(1000, 2499), 1);
    EXPECT_EQ(ElapsedWholeSeconds(1000, 3500), 2); // 2.5 to the even neighbour
    EXPECT_EQ(ElapsedWholeSeconds(1000, 4500), 4);
    // The end lies before the start, so a day of 86400000 ms is added: 1000 + 86400000 - 86399000
    // = 2000, which is 2 seconds.
    EXPECT_EQ(ElapsedWholeSeconds(86399000, 1000), 2); // across midnight
    // The full path on a line of its own, so the user can find the file.
    EXPECT_EQ(ExportDoneText(7, 3, "/home/игрок/.local/share/vermo/New.txt"),
              "Спасибо за большое терпение.\rПрождать 7 секунд не каждый сможет\rради каких-то 3 "
              "новых слов.\rФайл \"New.txt\" с новыми словами готов.\r"
              "/home/игрок/.local/share/vermo/New.txt");
}

} // namespace
} // namespace vermo
