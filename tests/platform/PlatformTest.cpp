// The platform layer: code page conversion, record files and the random generator.
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Cp1251Word.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <set>

namespace vermo {
namespace {

// Converts the bytes 1 to 255 to UTF-8 and back, leaving out 0x98, the one code Windows-1251 does
// not assign. Two bytes that shared a UTF-8 form could not both return, so equality shows the
// mapping to be one-to-one.
TEST(Cp1251, RoundTripOfEveryAssignedByte) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98)
            all += static_cast<char>(b);
    std::string utf8 = cp1251ToUtf8(all);
    auto back = utf8ToCp1251(utf8);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
    EXPECT_EQ(cp1251ToUtf8("\xC0\xDF\xB8"), "АЯё");
}

TEST(Cp1251, DefinedFateOfTheUnconvertible) {
    // The unassigned byte becomes U+FFFD, whose UTF-8 form is EF BF BD, and the letters around it
    // are kept.
    EXPECT_EQ(cp1251ToUtf8("\xC0\x98\xC1"), "А\xEF\xBF\xBD"
                                            "Б");
    // The strict conversion refuses the whole text for one character outside the code page, as it
    // does for malformed UTF-8. The lossy one puts a question mark in that character's place and
    // goes on.
    EXPECT_FALSE(utf8ToCp1251("漢字").has_value());
    EXPECT_FALSE(utf8ToCp1251("\xFF\xFE").has_value());
    EXPECT_EQ(utf8ToCp1251Lossy("А漢Б"), "\xC0?\xC1");
}

// A word keeps its bytes, converts only through the one converter and orders by its bytes
// unsigned (the letters, 0xC0 and up, after every Latin letter).
TEST(Cp1251Word, BytesConversionAndOrder) {
    const std::optional<Cp1251Word> dom = Cp1251Word::fromUtf8("ДОМ");
    ASSERT_TRUE(dom);
    EXPECT_EQ(dom->bytes(), "\xC4\xCE\xCC");
    EXPECT_EQ(dom->utf8(), "ДОМ");
    EXPECT_EQ(dom->size(), 3u);
    EXPECT_FALSE(Cp1251Word::fromUtf8("ДО漢"));
    EXPECT_FALSE(Cp1251Word::fromUtf8("\xFF"));
    // Building a word from raw bytes accepts even the unassigned 0x98, which shows up only as
    // U+FFFD on conversion; fromUtf8 refuses what it cannot convert.
    EXPECT_EQ(Cp1251Word(std::string("\x98")).utf8(), "\xEF\xBF\xBD");
    EXPECT_TRUE(Cp1251Word().empty());
    // Z is 0x5A and А is 0xC0. Compared as signed chars, 0xC0 would be -64 and the letter would
    // wrongly come first.
    EXPECT_LT(Cp1251Word(std::string("Z")), *Cp1251Word::fromUtf8("А"));
    EXPECT_LT(*Cp1251Word::fromUtf8("ДОК"), *dom);
    EXPECT_EQ(*Cp1251Word::fromUtf8("ДОМ"), *dom);
}

TEST(RecordFile, ReadAndReplace) {
    testing::TempDir dir;
    auto file = dir / "f.bin";
    EXPECT_FALSE(readWholeFile(file).status.ok);
    EXPECT_TRUE(replaceFileAtomically(file, Bytes{1, 2, 3}));
    EXPECT_EQ(readWholeFile(file).bytes, (Bytes{1, 2, 3}));
    // The default temporary name is the target's name plus ".tmp"; a third argument replaces it.
    // Neither may remain after success.
    EXPECT_FALSE(fileExists(dir / "f.bin.tmp"));
    EXPECT_TRUE(replaceFileAtomically(file, Bytes{9}, "f.tmp"));
    EXPECT_EQ(readWholeFile(file).bytes, (Bytes{9}));
    EXPECT_FALSE(fileExists(dir / "f.tmp"));
}

TEST(RecordFile, FailedReplacementKeepsTheOldFile) {
    testing::TempDir dir;
    auto file = dir / "f.bin";
    ASSERT_TRUE(replaceFileAtomically(file, Bytes{1, 2, 3, 4}));
    // The fault strikes the temporary file, so the target is never touched, and the error still
    // has to name "f.bin", the file the caller asked for.
    setWriteFaultForTesting([](const std::filesystem::path& p) { return p.filename() == "f.tmp"; });
    IoStatus status = replaceFileAtomically(file, Bytes(100, 7), "f.tmp");
    setWriteFaultForTesting(nullptr);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.error.find("f.bin"), std::string::npos);
    EXPECT_EQ(readWholeFile(file).bytes, (Bytes{1, 2, 3, 4}));
    EXPECT_FALSE(fileExists(dir / "f.tmp"));
}

TEST(RecordFile, PiecesAppearOnlyWithTheCommit) {
    testing::TempDir dir;
    auto file = dir / "r.txt";
    ASSERT_TRUE(replaceFileAtomically(file, Bytes{1}));
    const Bytes piece(70 * 1024, 'x'); // more than one buffer's worth reaches the temporary file
    {
        // Leaving the block without commit() abandons the replacement: the destructor removes the
        // temporary file and the target keeps its single byte.
        FileReplacement abandoned(file);
        abandoned.write(piece.data(), piece.size());
        EXPECT_TRUE(fileExists(dir / "r.txt.tmp"));
        EXPECT_EQ(readWholeFile(file).bytes, (Bytes{1}));
    }
    EXPECT_FALSE(fileExists(dir / "r.txt.tmp"));
    EXPECT_EQ(readWholeFile(file).bytes, (Bytes{1}));

    FileReplacement report(file);
    report.write(piece.data(), piece.size());
    // The last 3 bytes are too few to fill a buffer, so commit() must flush them: 71680 + 3 =
    // 71683 bytes in the end.
    report.write(piece.data(), 3);
    ASSERT_TRUE(report.commit());
    EXPECT_EQ(readWholeFile(file).bytes.size(), piece.size() + 3);
    EXPECT_FALSE(fileExists(dir / "r.txt.tmp"));

    setWriteFaultForTesting([](const std::filesystem::path& p) { return p.filename() == "r.txt"; });
    FileReplacement failing(file);
    failing.write(piece.data(), piece.size());
    failing.write(piece.data(), 1);
    // A failure is collected from commit(), not from the separate writes, so a caller must check
    // its result. The file keeps the 71683 bytes of the previous report.
    IoStatus status = failing.commit();
    setWriteFaultForTesting(nullptr);
    EXPECT_NE(status.error.find("Input/output error"), std::string::npos);
    EXPECT_EQ(readWholeFile(file).bytes.size(), piece.size() + 3);
}

// The finder's scratch file: nothing before the first record, each record in the file at once,
// and the write fault reaches it like every other write.
TEST(RecordFile, AppenderCreatesOnFirstRecordAndFailsWithTheFault) {
    testing::TempDir dir;
    auto file = dir / "moves.bin";
    // Constructing the appender creates nothing; the file appears with the first record.
    FileAppender out(file);
    EXPECT_FALSE(fileExists(file));
    const Bytes record{1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(out.append(record.data(), record.size()));
    // The appender is still open here, so a record held back in a buffer would be missing from
    // this read.
    EXPECT_EQ(readWholeFile(file).bytes, record) << "in the file before the next append";
    ASSERT_TRUE(out.append(record.data(), 2));
    EXPECT_EQ(readWholeFile(file).bytes.size(), 8u);

    setWriteFaultForTesting(
        [](const std::filesystem::path& p) { return p.filename() == "moves.bin"; });
    IoStatus status = out.append(record.data(), record.size());
    setWriteFaultForTesting(nullptr);
    EXPECT_NE(status.error.find("moves.bin"), std::string::npos);
    EXPECT_NE(status.error.find("Input/output error"), std::string::npos);
}

TEST(RecordFile, MissingDirectoryReportsTheReason) {
    IoStatus status = replaceFileAtomically("/nonexistent-dir/x", Bytes{1});
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.error.find("No such file"), std::string::npos);
}

TEST(Random, SeededSequenceRepeatsAndBoundedDrawIsUniform) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.next(), b.next());
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i)
        ++counts[a.below(5)];
    // 50000 draws over 5 values average 10000 each with a standard deviation of about 89, so 500
    // is a wide margin. The fixed seed makes the counts the same on each run.
    for (int c : counts)
        EXPECT_NEAR(c, 10000, 500);
    // A bound of zero leaves nothing to draw from and gives 0, so callers get no error to tell it
    // from a real draw.
    EXPECT_EQ(a.below(0), 0u);
    EXPECT_EQ(a.below(1), 0u);
}

TEST(Random, ClockSeedFollowsTheClock) {
    FixedClock clock({2020, 5, 6, 7, 8, 9, 10});
    Random a, b;
    a.seedFromClock(clock);
    b.seedFromClock(clock);
    EXPECT_EQ(a.next(), b.next());
    clock.advanceMs(1);
    b.seedFromClock(clock);
    // A fresh clock is needed because the shared one has moved on by 1 ms. The two seeds now
    // differ by that millisecond alone, and the first numbers must already differ.
    a.seedFromClock(FixedClock({2020, 5, 6, 7, 8, 9, 10}));
    EXPECT_NE(a.next(), b.next());
}

TEST(FixedClock, AdvanceCarriesAcrossMidnight) {
    FixedClock clock({2020, 12, 31, 23, 59, 59, 999});
    // 999 + 2 = 1001 ms leaves 1 ms and carries through second, minute, hour, day and month into
    // 2021.
    clock.advanceMs(2);
    LocalDateTime t = clock.now();
    EXPECT_EQ(t.year, 2021);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.millisecond, 1);
}

} // namespace
} // namespace vermo
