// WordControl: the list chosen from "Kontrol.bd", the four decisions on "Kontrol.bd" and "V1",
// the pending decisions on the full list, and the full list's add and delete rules.
#include "tools/WordControl.h"

#include "platform/DateTime.h"

#include "app/Pages.h"
#include "platform/Bytes.h"
#include "wordstore/FullList.h"
#include "wordstore/WordStoreFixture.h"

#include <filesystem>

namespace vermo {
namespace {

using testing::cp;
using testing::cpWord;

// A control record with filler bytes that are not zero, so that a copy that is not byte for
// byte shows.
Bytes rec(std::string_view utf8, std::int32_t day, unsigned char added, unsigned char seed = 7) {
    Bytes bytes(kControlRecordSize);
    // The filler depends on the seed, so two records of the same word still differ. With seed 7,
    // byte 21 becomes 7 + 651 = 658, which is 146 after the cast.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(seed + 31 * i);
    std::string word = cp(utf8);
    // The record starts with the length byte, followed by the letters; the day takes bytes 16 to
    // 19, low byte first, and the flag byte 20. Nothing checks the length here, so a word of more
    // than 15 letters would run into the day.
    bytes[0] = static_cast<unsigned char>(word.size());
    std::copy(word.begin(), word.end(), bytes.begin() + 1);
    putInt32LE(bytes.data() + 16, day);
    bytes[20] = added;
    return bytes;
}

// Keeps the order of the parts byte for byte, so a test can write the expected file as a row of
// records. Torn pieces may be joined in too.
Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The order is kept as given, because the results are compared as whole lists.
std::vector<Cp1251Word> cps(std::initializer_list<std::string_view> words) {
    std::vector<Cp1251Word> out;
    for (std::string_view w : words)
        out.push_back(cpWord(w));
    return out;
}

// The fixture's four records cover both flags, with КОТ both struck and added, so a decision on
// one word can touch two records. Each has its own seed and day, which makes a swapped or altered
// record show when files are compared.
class WordControlTest : public testing::WordStoreFixture {
  protected:
    const std::int32_t dec21 = 732316; // 21 December 2005
    Bytes struckKot = rec("КОТ", dec21, 0, 1);
    Bytes struckDom = rec("ДОМ", dec21 + 1, 0, 2);
    Bytes addedLes = rec("ЛЕС", dec21 + 2, 1, 3);
    Bytes addedKot = rec("КОТ", dec21 + 3, 5, 4); // any flag but 0 means added
};

TEST_F(WordControlTest, StruckWordsComeBeforeAddedWordsBeforeTheFullList) {
    // An added record stands first in the file, so the choice cannot rest on the first record
    // alone: one struck record anywhere is enough, and then the added ones are left out of the
    // rows.
    dir.write(kControlList, join({addedLes, struckKot, struckDom, addedKot}));
    ControlListChoice choice = ChooseControlList(runtime);
    EXPECT_EQ(choice.mode, ControlMode::Struck);
    // The rows are indexed next, so a wrong count has to stop the test here.
    ASSERT_EQ(choice.rows.size(), 2u);
    EXPECT_EQ(choice.rows[0].word, cpWord("КОТ"));
    EXPECT_EQ(controlDateText(choice.rows[0].day), "21. Дек. 2005 г.");
    EXPECT_EQ(choice.rows[1].word, cpWord("ДОМ"));
    EXPECT_EQ(controlDateText(choice.rows[1].day), "22. Дек. 2005 г.");
    EXPECT_EQ(controlRowNumber(2), " 2");

    // With no struck record left the added ones are offered, in file order. КОТ carries the flag 5
    // and must still be among them.
    dir.write(kControlList, join({addedLes, addedKot}));
    choice = ChooseControlList(runtime);
    EXPECT_EQ(choice.mode, ControlMode::Added);
    ASSERT_EQ(choice.rows.size(), 2u);
    EXPECT_EQ(choice.rows[1].word, cpWord("КОТ"));
    EXPECT_EQ(controlDateText(choice.rows[1].day), "24. Дек. 2005 г.");

    // A missing file is an ordinary state: the full list is offered with no rows and no message,
    // and looking for the file must not create it.
    std::filesystem::remove(dir / kControlList);
    choice = ChooseControlList(runtime);
    EXPECT_EQ(choice.mode, ControlMode::FullList);
    EXPECT_TRUE(choice.rows.empty());
    EXPECT_FALSE(exists(kControlList));
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(WordControlTest, FileWithoutAWholeRecordIsDeletedAndTheFullListOffered) {
    // Both an empty file and one of 23 bytes hold less than one record. The file is deleted as
    // part of choosing the list.
    for (std::size_t size : {0u, 23u}) {
        dir.write(kControlList, Bytes(size, 0xC1));
        EXPECT_EQ(ChooseControlList(runtime).mode, ControlMode::FullList) << size;
        EXPECT_FALSE(exists(kControlList)) << size;
    }
}

TEST_F(WordControlTest, DamagedFileIsReadSafely) {
    // A bad length byte (200: the 14 letter bytes are read), a zero length, a torn last record.
    Bytes longLength = rec("АБВГДЕЖЗИКЛМНО", dec21, 0);
    longLength[0] = 200;
    Bytes zeroLength = rec("ЯМА", 0, 0);
    zeroLength[0] = 0;
    dir.write(kControlList, join({longLength, zeroLength, struckKot, Bytes(11, 0xFF)}));
    ControlListChoice choice = ChooseControlList(runtime);
    ASSERT_EQ(choice.mode, ControlMode::Struck);
    // The 200 is cut to 14 letters and the zero length gives an empty word. Both records have flag
    // 0 and so count as struck with КОТ, while the 11 bytes at the end make no row.
    ASSERT_EQ(choice.rows.size(), 3u);
    EXPECT_EQ(choice.rows[0].word, cpWord("АБВГДЕЖЗИКЛМНО"));
    EXPECT_EQ(choice.rows[1].word, Cp1251Word());
    EXPECT_EQ(controlDateText(choice.rows[1].day), "0. Такого месяца нет0 0000 г.");
    EXPECT_EQ(choice.rows[2].word, cpWord("КОТ"));
    // Days below zero or past the last day number get the text for damaged dates. Day 0 is not
    // among them: it goes through the ordinary format, as the row above shows.
    for (std::int32_t day : {std::numeric_limits<std::int32_t>::min(), -1, kLastDayNumber + 1})
        EXPECT_EQ(controlDateText(day), kDamagedDateText) << day;
    EXPECT_EQ(controlDateText(kLastDayNumber), "31. Дек. 9999 г.");

    // Such a record is settled like any other; the torn piece is no record and goes with the
    // rewrite.
    EXPECT_EQ(SettleControlWord(runtime, Cp1251Word(), false), SettleOutcome::Settled);
    // The first record goes back with its length byte still 200, so the rewrite copies raw bytes
    // and does not build records anew from the words it has read.
    EXPECT_EQ(dir.read(kControlList), join({longLength, struckKot}));
}

TEST_F(WordControlTest, UnreadableControlListIsReportedAndKept) {
    // A directory under the file's name exists but cannot be read as a file, which gives a read
    // error without changing permissions.
    std::filesystem::create_directory(dir / kControlList);
    EXPECT_EQ(ChooseControlList(runtime).mode, ControlMode::FullList);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].kind, testing::Shown::Error);
    EXPECT_NE(host.shown[0].text.find("Kontrol.bd"), std::string::npos);
    // Unlike a file too short for a record, one that cannot be read is not deleted, since it may
    // still hold decisions.
    EXPECT_TRUE(exists(kControlList));
    // Settling fails before the pending file is touched, although the word was to be kept there.
    EXPECT_EQ(SettleControlWord(runtime, cpWord("КОТ"), true), SettleOutcome::Failed);
    EXPECT_FALSE(exists(kPendingFile));
}

// Each page step settles the shown word as its button says: every record of the word leaves
// "Kontrol.bd", whatever its flag; "Вернуть" (105) and "Отвергнуть" (102) keep them in "V1".
TEST_F(WordControlTest, EachDecisionRewritesTheFilesByteForByte) {
    // This record is already in "V1" before each decision. A kept decision must append after it,
    // and a dropped one must leave the file as it was.
    const Bytes earlier = rec("ЛУНА", dec21 - 9, 0, 9);
    struct Case {
        PageState step;
        const char* word;
        Bytes removed; // in file order
        Bytes left;
    };
    // КОТ has a struck and an added record, and both leave together in file order. The same button
    // has opposite effects on the two lists: button 1 keeps the records of a struck word and drops
    // those of an added one.
    const Case cases[] = {
        {kPageSettleButton1Keep, "КОТ", join({struckKot, addedKot}), join({struckDom, addedLes})},
        {kPageSettleButton2Drop, "КОТ", join({struckKot, addedKot}), join({struckDom, addedLes})},
        {kPageSettleButton1Drop, "ЛЕС", addedLes, join({struckKot, struckDom, addedKot})},
        {kPageSettleButton2Keep, "ЛЕС", addedLes, join({struckKot, struckDom, addedKot})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        // Both files are written anew for each case, so no case depends on what the one before it
        // left.
        dir.write(kControlList, join({struckKot, struckDom, addedLes, addedKot}));
        dir.write(kPendingFile, earlier);
        // The flag is taken from the page step and not written into the case, so the table behind
        // SettleStepOf is tested along with the rewrite.
        bool keep = SettleStepOf(c.step)->keepPending;
        EXPECT_EQ(SettleControlWord(runtime, cpWord(c.word), keep), SettleOutcome::Settled);
        EXPECT_EQ(dir.read(kControlList), c.left);
        EXPECT_EQ(dir.read(kPendingFile), keep ? join({earlier, c.removed}) : earlier);
        EXPECT_FALSE(exists(kControlTemp));
    }
    EXPECT_TRUE(host.shown.empty());

    // The first kept decision creates "V1"; settling the last word leaves an empty file.
    std::filesystem::remove(dir / kPendingFile);
    // Settling the last word leaves an empty file in place; it is the next choice of a list that
    // deletes it.
    dir.write(kControlList, struckDom);
    EXPECT_EQ(SettleControlWord(runtime, cpWord("ДОМ"), true), SettleOutcome::Settled);
    EXPECT_EQ(dir.read(kPendingFile), struckDom);
    EXPECT_TRUE(dir.read(kControlList).empty());
    EXPECT_EQ(ChooseControlList(runtime).mode, ControlMode::FullList);
    EXPECT_FALSE(exists(kControlList));
}

TEST_F(WordControlTest, FailedRewriteChangesNeitherFile) {
    const Bytes control = join({struckKot, struckDom});
    const Bytes pending = join({addedLes, Bytes(5, 0xEE)}); // with a torn record
    // "V1" is tried both present and absent, because undoing a failed decision means restoring the
    // old bytes in one case and having no file in the other.
    for (bool pendingExisted : {true, false}) {
        SCOPED_TRACE(pendingExisted);
        host.shown.clear();
        dir.write(kControlList, control);
        std::filesystem::remove(dir / kPendingFile);
        if (pendingExisted)
            dir.write(kPendingFile, pending);
        // The word is to be kept, so both files are involved, and the failure hits the rewrite of
        // "Kontrol.bd". Afterwards "V1" must not hold КОТ, or a second attempt would record the
        // decision twice.
        failWritesTo(kControlTemp);
        EXPECT_EQ(SettleControlWord(runtime, cpWord("КОТ"), true), SettleOutcome::Failed);
        EXPECT_EQ(dir.read(kControlList), control);
        EXPECT_EQ(exists(kPendingFile), pendingExisted);
        if (pendingExisted) {
            // The torn five bytes must survive as well: a failed decision does not tidy the file.
            EXPECT_EQ(dir.read(kPendingFile), pending);
        }
        EXPECT_FALSE(exists(kControlTemp));
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].kind, testing::Shown::Error);
        EXPECT_NE(host.shown[0].text.find("Input/output error"), std::string::npos);
    }

    // "V1" that cannot be written: "Kontrol.bd" keeps the record.
    failWritesTo("V1.tmp");
    // If "Kontrol.bd" were shortened although "V1" could not be written, the decision would be
    // lost from both files.
    EXPECT_EQ(SettleControlWord(runtime, cpWord("КОТ"), true), SettleOutcome::Failed);
    EXPECT_EQ(dir.read(kControlList), control);
    // Clears the write fault so that the following decision can succeed.
    setWriteFaultForTesting({});

    // A torn record at the end of "V1" gives way to the next whole one.
    dir.write(kPendingFile, pending);
    EXPECT_EQ(SettleControlWord(runtime, cpWord("КОТ"), true), SettleOutcome::Settled);
    // Records are found by their position, so appending after the five stray bytes would shift КОТ
    // and each record behind it. The stray bytes are dropped first.
    EXPECT_EQ(dir.read(kPendingFile), join({addedLes, struckKot}));

    std::filesystem::remove(dir / kControlList);
    std::filesystem::remove(dir / kPendingFile);
    // With no control list there is nothing to settle, and the call must not leave any of the
    // three files behind, even when asked to keep the word.
    EXPECT_EQ(SettleControlWord(runtime, cpWord("ДОМ"), true), SettleOutcome::NoControlList);
    EXPECT_FALSE(exists(kPendingFile));
    EXPECT_FALSE(exists(kControlTemp));
    EXPECT_FALSE(exists(kControlList));
}

TEST_F(WordControlTest, PendingDecisionsAreCarriedOutOnTheList) {
    FullList list;
    list.assign(cps({"ЧУШЬ", "ДОМ", "КОТ", "ЧУШЬ"}));
    Bytes lowerCase = rec("кит", dec21, 0);
    // A record with flag 0 puts its word back on the list and any other flag takes it off. They
    // are carried out in file order, which is why ЗИМА, returned and then rejected, ends up
    // absent.
    const Bytes pending = join({rec("ЛУНА", dec21, 0), rec("ЧУШЬ", dec21, 1), rec("КОТ", dec21, 0),
                                rec("ЛУНА", dec21, 0), lowerCase, rec("ЯД", dec21, 0),
                                rec("ЗИМА", dec21, 0), rec("ЗИМА", dec21, 1), Bytes(9, 0xC0)});
    dir.write(kPendingFile, pending);
    ASSERT_TRUE(ApplyPending(runtime, list));
    // ЛУНА returned once though struck twice, КОТ not doubled, ЧУШЬ gone from both places,
    // ЗИМА returned and then rejected; a record that is no storable word adds nothing.
    EXPECT_EQ(list.items(), cps({"ДОМ", "КОТ", "ЛУНА"}));
    // Applying only reads "V1". Deleting it belongs to saving the list, so leaving without a save
    // keeps the decisions.
    EXPECT_EQ(dir.read(kPendingFile), pending);

    std::filesystem::remove(dir / kPendingFile);
    // Without the file there are no decisions, which counts as success and leaves the list alone.
    ASSERT_TRUE(ApplyPending(runtime, list));
    EXPECT_EQ(list.items(), cps({"ДОМ", "КОТ", "ЛУНА"}));
    EXPECT_TRUE(host.shown.empty());

    // Unsorted (the order by length): a returned word goes to the end.
    list.setSorted(false);
    dir.write(kPendingFile, rec("АИСТ", dec21, 0));
    ASSERT_TRUE(ApplyPending(runtime, list));
    // АИСТ would come first in a sorted list, so its place at the end shows that no sorting took
    // place.
    EXPECT_EQ(list.items(), cps({"ДОМ", "КОТ", "ЛУНА", "АИСТ"}));
}

TEST_F(WordControlTest, CorrectedListAndTheEndOfItsPendingDecisionsAreOneChange) {
    FullList list;
    list.assign(cps({"ДОМ", "КОТ", "ЛУНА"}));
    const Bytes pending = rec("ЛУНА", dec21, 0);
    const Bytes old = testing::dictionaryBytes({"ДОМ"});
    dir.write(kWorkingDictionary, old);
    dir.write(kPendingFile, pending);

    // The write of the dictionary is made to fail first. Had "V1" been deleted before it, ЛУНА
    // would be in neither file.
    failWritesTo(kWorkingDictionary);
    EXPECT_FALSE(SaveCorrectedList(runtime, list));
    EXPECT_EQ(dictionary(), old);
    EXPECT_EQ(dir.read(kPendingFile), pending) << "the decisions stay until the list is written";
    setWriteFaultForTesting({});

    // The second try uses the same list and succeeds, and only then does "V1" go.
    ASSERT_TRUE(SaveCorrectedList(runtime, list));
    EXPECT_EQ(testing::wordsOf(dictionary()),
              (std::vector<std::string>{cp("ДОМ"), cp("КОТ"), cp("ЛУНА")}));
    EXPECT_FALSE(exists(kPendingFile));
    EXPECT_TRUE(SaveCorrectedList(runtime, list)) << "a missing file is nothing to delete";
}

TEST_F(WordControlTest, AddingAWordPassesTheFilterTheFirstLetterAndTheList) {
    FullList list;
    list.assign(cps({"ДОМ", "КОТ"}));
    struct Case {
        const char* word;
        AddOutcome outcome;
        const char* caption; // the message shown, "" for none
    };
    // ЯД with two letters and the word of fifteen fall just outside the lengths that can be
    // stored, and both are refused without a message. All cases share one list, so a refused word
    // that slipped in would show in the comparison after the loop.
    const Case cases[] = {
        {"ХУИЛА", AddOutcome::Rude, "Фу, какая грубость."},
        {"ЫРКА", AddOutcome::FirstLetter, "Русский язык слишком ограничен"},
        {"КОТ", AddOutcome::Known, "Такое слово я знаю"},
        {"ЯД", AddOutcome::Invalid, ""},
        {"АБВГДЕЖЗИКЛМНОП", AddOutcome::Invalid, ""},
        {"ЕЛЬ", AddOutcome::Added, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        host.shown.clear();
        AddResult result = addToFullList(runtime, list, cpWord(c.word));
        EXPECT_EQ(result.outcome, c.outcome);
        if (*c.caption) {
            ASSERT_EQ(host.shown.size(), 1u);
            EXPECT_EQ(host.shown[0].caption, c.caption);
        } else {
            EXPECT_TRUE(host.shown.empty());
        }
    }
    EXPECT_EQ(list.items(), cps({"ДОМ", "ЕЛЬ", "КОТ"}));
    host.shown.clear();
    addToFullList(runtime, list, cpWord("ДОМ"));
    // Uses at() so that a missing message throws and fails the test instead of reading past the
    // end.
    EXPECT_EQ(host.shown.at(0).text, "\"ДОМ\" - это слово уже есть !!!");
    // The index is the word's place after sorting: АРКА goes before ДОМ, so 0 comes back and not
    // the last place.
    EXPECT_EQ(addToFullList(runtime, list, cpWord("АРКА")).index, 0);
}

TEST_F(WordControlTest, DeletingSelectsTheSamePlaceOrTheNewLastWord) {
    FullList list;
    list.assign(cps({"АРКА", "ДОМ", "КОТ"}));
    // Deleting ДОМ moves КОТ into place 1, which stays selected. Deleting КОТ, then the last word,
    // moves the selection back to 0.
    EXPECT_EQ(deleteFromFullList(list, 1), 1);
    EXPECT_EQ(list.items(), cps({"АРКА", "КОТ"}));
    EXPECT_EQ(deleteFromFullList(list, 1), 0);
    // An index outside the list deletes nothing and gives -1, the same answer as when the list has
    // just become empty.
    EXPECT_EQ(deleteFromFullList(list, -1), -1);
    EXPECT_EQ(deleteFromFullList(list, 5), -1);
    EXPECT_EQ(list.items(), cps({"АРКА"}));
    EXPECT_EQ(deleteFromFullList(list, 0), -1);
    EXPECT_EQ(list.count(), 0);
}

} // namespace
} // namespace vermo
