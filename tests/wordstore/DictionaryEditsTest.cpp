// Dictionary edits: the control list, striking a word, and the full list loaded and saved.
#include "wordstore/DictionaryEdits.h"
#include "wordstore/ControlList.h"
#include "wordstore/FullList.h"

#include "WordStoreFixture.h"
#include "platform/Bytes.h"

namespace vermo {
namespace {

using testing::concat;
using testing::cp;
using testing::cpWord;
using testing::dictionaryBytes;
using testing::wordsOf;

// Filler byte i is seed + 17 * i cut to one byte, so seed 3 gives 3, 20, 37 and so on, while seed
// 200 wraps at the fifth byte, 268 becoming 12. Two records of one word made with different seeds
// therefore differ only in filler, which lets a byte-for-byte comparison notice a record that was
// rebuilt instead of copied.
Bytes recordWithFiller(std::string_view utf8, unsigned char seed) {
    std::array<unsigned char, 14> filler{};
    for (std::size_t i = 0; i < filler.size(); ++i)
        filler[i] = static_cast<unsigned char>(seed + 17 * i);
    WordRecord r = WordRecord::make(cp(utf8), filler);
    return Bytes(r.bytes.begin(), r.bytes.end());
}

class ControlListTest : public testing::WordStoreFixture {};

TEST_F(ControlListTest, FirstAppendCreatesOneRecordWithItsFields) {
    ASSERT_TRUE(AppendControlRecord(runtime, cp("КОТ"), true));
    Bytes file = dir.read(kControlList);
    // The raw bytes are checked before decode() is used, so an encoder and a decoder that are
    // wrong in the same way can't hide each other. Byte 0 is the length, the letters follow as one
    // CP1251 byte each, and byte 20 holds the flag.
    ASSERT_EQ(file.size(), 24u);
    EXPECT_EQ(file[0], 3);
    EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 4), cp("КОТ"));
    EXPECT_EQ(file[20], 1);
    ControlRecord r = ControlRecord::decode(file.data());
    EXPECT_EQ(r, (ControlRecord{cpWord("КОТ"), today(), true}));

    // A second append has to land behind the first record, not over it; the other flag value is
    // used here so both are covered.
    ASSERT_TRUE(AppendControlRecord(runtime, cp("ДОМ"), false));
    auto records = decodeControlRecords(dir.read(kControlList));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], (ControlRecord{cpWord("ДОМ"), today(), false}));
}

// Fourteen letters is the most a record holds: the 16-letter word is stored as its first 14
// letters with length 14, so both records come out the same.
TEST_F(ControlListTest, FourteenLettersFillTheRecordLongerWordsAreCut) {
    const std::string fourteen = cp("АБВГДЕЖЗИКЛМНО");
    AppendControlRecord(runtime, fourteen, false);
    AppendControlRecord(runtime, fourteen + cp("ПР"), false);
    Bytes file = dir.read(kControlList);
    ASSERT_EQ(file.size(), 48u);
    for (std::size_t at : {0u, 24u}) {
        EXPECT_EQ(file[at], 14);
        EXPECT_EQ(std::string(file.begin() + at + 1, file.begin() + at + 15), fourteen);
        // The letters end at byte 14 and the date is a little-endian 32-bit number in bytes 16 to
        // 19, so a word of full length must not run into it.
        EXPECT_EQ(getInt32LE(file.data() + at + 16), today());
    }
}

TEST_F(ControlListTest, TornLastRecordIsReplacedSoLaterRecordsStayAligned) {
    auto first = ControlRecord{cpWord("ЛЕС"), 7, true}.encode();
    Bytes torn(first.begin(), first.end());
    // The file is now 25 bytes: one whole record and one stray byte. The append must start at
    // offset 24, giving 48 bytes; starting at 25 would give 49 and shift every later record by
    // one.
    torn.push_back(0x05); // a record cut short by a crash
    dir.write(kControlList, torn);
    ASSERT_TRUE(AppendControlRecord(runtime, cp("ЛУГ"), false));
    auto records = decodeControlRecords(dir.read(kControlList));
    EXPECT_EQ(dir.read(kControlList).size(), 48u);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].word, cpWord("ЛУГ"));
}

TEST_F(ControlListTest, WriteFailureIsReported) {
    failWritesTo(kControlList);
    IoStatus status = AppendControlRecord(runtime, cp("КОТ"), true);
    EXPECT_FALSE(status);
    ASSERT_NE(host.last(), nullptr);
    EXPECT_EQ(host.last()->kind, testing::Shown::Error);
    // The message must name the file, since the user has nothing else to tell which write failed.
    EXPECT_NE(host.last()->text.find("Kontrol.bd"), std::string::npos);
    EXPECT_FALSE(exists(kControlList)); // the half-written record is taken back
}

class StrikeWordTest : public testing::WordStoreFixture {};

TEST_F(StrikeWordTest, DropsEveryRecordOfTheWordKeepsOthersByteForByte) {
    // КОТЛЕТА begins with КОТ, so a comparison of the letters that ignored the length would strike
    // it too.
    Bytes dom = recordWithFiller("ДОМ", 3), les = recordWithFiller("ЛЕС", 9),
          cutlet = recordWithFiller("КОТЛЕТА", 1);
    // The struck word stands first, in the middle and last, which covers both ends of the copying
    // loop as well as repeated matches.
    dir.write(kWorkingDictionary,
              concat({recordWithFiller("КОТ", 1), dom, recordWithFiller("КОТ", 2), cutlet, les,
                      recordWithFiller("КОТ", 5)}));
    EXPECT_EQ(StrikeWord(runtime, cp("КОТ")), StrikeOutcome::Struck);
    EXPECT_EQ(dictionary(), concat({dom, cutlet, les}));
    auto log = decodeControlRecords(dir.read(kControlList));
    ASSERT_EQ(log.size(), 1u);
    // A strike is logged once, with the flag false, however many records of the word were dropped
    // (three here).
    EXPECT_EQ(log[0], (ControlRecord{cpWord("КОТ"), today(), false}));
    EXPECT_FALSE(exists(kDictionaryTemp));
    // The bar's range is the number of records read, 6, not the 3 that are kept.
    EXPECT_EQ(host.progressMaximum, 6);
    EXPECT_FALSE(host.progressVisible);
    EXPECT_GE(host.pumps, 6);
    EXPECT_TRUE(host.shown.empty());
}

// A word that isn't found is no error: the outcome is still Struck and one 24-byte control record
// is added. Seed 200 makes the filler wrap, so high and low byte values both have to survive the
// rewrite.
TEST_F(StrikeWordTest, AbsentWordRewritesTheFileUnchangedAndIsStillLogged) {
    Bytes original = concat({recordWithFiller("ДОМ", 3), recordWithFiller("ЛЕС", 200)});
    dir.write(kWorkingDictionary, original);
    EXPECT_EQ(StrikeWord(runtime, cp("КОТ")), StrikeOutcome::Struck);
    EXPECT_EQ(dictionary(), original);
    EXPECT_EQ(dir.read(kControlList).size(), 24u);
}

// Two letters are refused where the three of КОТ are accepted. The refusal comes before any file
// work, so neither the temporary file nor the control list appears.
TEST_F(StrikeWordTest, TwoLetterWordOnlyShowsTheMessage) {
    Bytes original = dictionaryBytes({"ДОМ"});
    dir.write(kWorkingDictionary, original);
    EXPECT_EQ(StrikeWord(runtime, cp("ЯД")), StrikeOutcome::TooShort);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "На енто я пойтить не могу !!!");
    EXPECT_EQ(host.shown[0].text, "На счет этого слова <<ЯД>> я уверен.");
    EXPECT_EQ(dictionary(), original);
    EXPECT_FALSE(exists(kControlList));
    EXPECT_FALSE(exists(kDictionaryTemp));
}

TEST_F(StrikeWordTest, WriteFailureKeepsTheOldDictionaryAndLogsNothing) {
    Bytes original = dictionaryBytes({"КОТ", "ДОМ", "КОТ"});
    dir.write(kWorkingDictionary, original);
    // The fault hits the temporary file, not the dictionary: the new content is built there, so a
    // failure leaves the old dictionary whole. The control list must wait for the dictionary, or
    // it would record a strike that never took place.
    failWritesTo(kDictionaryTemp);
    EXPECT_EQ(StrikeWord(runtime, cp("КОТ")), StrikeOutcome::Failed);
    EXPECT_EQ(dictionary(), original);
    EXPECT_FALSE(exists(kDictionaryTemp));
    EXPECT_FALSE(exists(kControlList));
    ASSERT_NE(host.last(), nullptr);
    EXPECT_EQ(host.last()->kind, testing::Shown::Error);
    EXPECT_FALSE(host.progressVisible);
}

TEST_F(StrikeWordTest, MissingDictionaryIsReported) {
    EXPECT_EQ(StrikeWord(runtime, cp("КОТ")), StrikeOutcome::Failed);
    ASSERT_NE(host.last(), nullptr);
    EXPECT_NE(host.last()->text.find("UserSpik.bd"), std::string::npos);
    // A failed strike must not leave an empty dictionary behind in place of the missing one.
    EXPECT_FALSE(exists(kWorkingDictionary));
    EXPECT_FALSE(exists(kControlList));
}

class FullListFileTest : public testing::WordStoreFixture {};

TEST_F(FullListFileTest, LoadThenSaveKeepsTheWordsInListOrderWithNewFiller) {
    Bytes bad = dictionaryBytes({"ЖУК"});
    // A length of 2 makes the record invalid, so loading skips ЖУК and keeps the five records
    // before it.
    bad[0] = 2;
    dir.write(kWorkingDictionary,
              concat({dictionaryBytes({"ЯМА", "КОТ", "АРБУЗ", "КОТ", "БАРАБАН"}), bad}));
    FullList list;
    ASSERT_TRUE(LoadFullList(runtime, list));
    const std::vector<std::string> alphabetical = {cp("АРБУЗ"), cp("БАРАБАН"), cp("КОТ"), cp("КОТ"),
                                                   cp("ЯМА")};
    EXPECT_EQ(list.items(), std::vector<Cp1251Word>(alphabetical.begin(), alphabetical.end()));
    // The progress range counts all six records in the file, the skipped one included.
    EXPECT_EQ(host.progressMaximum, 6);
    EXPECT_EQ(host.progressPlacements, 1);

    ASSERT_TRUE(SaveFullList(runtime, list));
    Bytes saved = dictionary();
    EXPECT_EQ(wordsOf(saved), alphabetical);
    // Filler starts behind the length byte and the letters, at byte 4 for a three-letter word. The
    // non-zero bytes are counted over the whole file because a single filler byte may well be
    // zero.
    int nonZeroFiller = 0;
    for (std::size_t at = 0; at < saved.size(); at += kWordRecordSize)
        for (std::size_t b = 1 + saved[at]; b < kWordRecordSize; ++b)
            nonZeroFiller += saved[at + b] != 0;
    EXPECT_GT(nonZeroFiller, 20);
    EXPECT_FALSE(exists(kDictionaryTemp));
    EXPECT_FALSE(host.progressVisible);
}

TEST_F(FullListFileTest, InsertionOrderListKeepsFileOrder) {
    dir.write(kWorkingDictionary, dictionaryBytes({"ЯМА", "КОТ", "АРБУЗ"}));
    FullList list;
    // Sorting has to be off before the load; a list left in its default state would take the words
    // in alphabetical order and save them that way.
    list.setSorted(false);
    ASSERT_TRUE(LoadFullList(runtime, list));
    ASSERT_TRUE(SaveFullList(runtime, list));
    EXPECT_EQ(wordsOf(dictionary()), (std::vector<std::string>{cp("ЯМА"), cp("КОТ"), cp("АРБУЗ")}));
}

// Saving no words leaves a file of zero bytes; it doesn't delete the dictionary or keep its old
// records.
TEST_F(FullListFileTest, EmptyListSavesAnEmptyDictionary) {
    dir.write(kWorkingDictionary, dictionaryBytes({"КОТ"}));
    FullList list;
    ASSERT_TRUE(SaveFullList(runtime, list));
    EXPECT_TRUE(exists(kWorkingDictionary));
    EXPECT_EQ(dictionary().size(), 0u);
}

TEST_F(FullListFileTest, SaveFailureKeepsTheOldDictionary) {
    Bytes original = dictionaryBytes({"КОТ", "ДОМ"});
    dir.write(kWorkingDictionary, original);
    FullList list;
    list.assign({cpWord("ЛЕС"), cpWord("ЛУГ"), cpWord("ПОЛЕ")});
    failWritesTo(kDictionaryTemp);
    EXPECT_FALSE(SaveFullList(runtime, list));
    EXPECT_EQ(dictionary(), original);
    EXPECT_FALSE(exists(kDictionaryTemp));
    ASSERT_NE(host.last(), nullptr);
    EXPECT_EQ(host.last()->kind, testing::Shown::Error);
}

// No dictionary is written here, so the read fails. The list may be replaced only after a
// successful read, otherwise the words on screen would be lost with nothing to put in their place.
TEST_F(FullListFileTest, LoadFailureLeavesTheListAsItWas) {
    FullList list;
    list.assign({cpWord("ЛЕС")});
    EXPECT_FALSE(LoadFullList(runtime, list));
    EXPECT_EQ(list.count(), 1);
    ASSERT_NE(host.last(), nullptr);
    EXPECT_EQ(host.last()->kind, testing::Shown::Error);
}

} // namespace
} // namespace vermo
