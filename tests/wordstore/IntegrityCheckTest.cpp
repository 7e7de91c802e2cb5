// The start-up check of the shipped files.
#include "wordstore/IntegrityCheck.h"

#include "platform/FileChange.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "wordstore/WordTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace vermo {
namespace {

using testing::FakeHost;
using testing::Shown;
using testing::TempDir;

// Handed both to the check and to IntegrityMessage(), so the expected text is built from the same
// folder as the one shown.
const std::filesystem::path kShippedFolder = "/opt/vermo/share/vermo/data";

// Every test starts from a complete set of shipped files in a folder of its own, and the fake host
// records messages and the request to end instead of acting on them.
struct Shipped : ::testing::Test {
    TempDir dir;
    FakeHost host;
    void SetUp() override { dir.seedShippedFiles(); }
};

TEST_F(Shipped, AllPresentCreatesTheWorkingDictionaryAndRemovesStaleMoves) {
    dir.write("NewSpick.kom", Bytes(19, 1));
    // The seeded files must not include the working dictionary, or its equality with the source at
    // the end would prove nothing about the copy.
    ASSERT_FALSE(fileExists(dir / kWorkingDictionary));
    EXPECT_TRUE(CheckDataFiles(dir.path(), host, kShippedFolder));
    EXPECT_TRUE(host.shown.empty());
    EXPECT_FALSE(host.ended);
    EXPECT_FALSE(fileExists(dir / "NewSpick.kom"));
    EXPECT_EQ(dir.read(kWorkingDictionary), dir.read(kSourceDictionary));
}

TEST_F(Shipped, ExistingWorkingDictionaryIsKept) {
    Bytes mine = testing::dictionaryBytes({"КОТ"});
    // Holds one word, unlike the source dictionary, so a fresh copy laid over it would show.
    dir.write(kWorkingDictionary, mine);
    EXPECT_TRUE(CheckDataFiles(dir.path(), host, kShippedFolder));
    EXPECT_EQ(dir.read(kWorkingDictionary), mine);
}

TEST_F(Shipped, AChangeCutShortByAKillIsCompletedAndItsLeftoversGo) {
    const Bytes mine = testing::dictionaryBytes({"КОТ", "ЛЕС"});
    // The state after a kill: the journal is complete, but the dictionary still holds the old
    // single word. The check has to carry out the journal's edits, and Kontrol.bd, not written
    // here beforehand, gets its content from there.
    dir.write(kWorkingDictionary, testing::dictionaryBytes({"КОТ"}));
    dir.write(kChangeJournal, encodeJournal({FileEdit::replace(kWorkingDictionary, mine),
                                             FileEdit::replace("Kontrol.bd", Bytes(24, 0))}));
    const std::vector<std::string> leftovers = {"UserSpik.bak", "Vsp.000",          "V1.tmp",
                                                "Prop.b01.tmp", "HitParad.Rez.tmp", "New.txt.tmp",
                                                "Bad.txt.tmp",  "Vermo.jrn.tmp"};
    for (const std::string& leftover : leftovers)
        dir.write(leftover, Bytes{1});
    // A killed lay of the shipped files leaves theirs; a link there is removed, never followed.
    testing::TempDir outside;
    outside.write("victim", Bytes{'v'});
    // The link points at a file outside the data folder; removing the leftover must take away the
    // link and leave its target as it was.
    std::filesystem::create_symlink(outside / "victim", dir / "Read_me.txt.tmp");
    dir.write("Istok.vm0.tmp", Bytes{2});
    EXPECT_TRUE(CheckDataFiles(dir.path(), host, kShippedFolder));
    EXPECT_EQ(outside.read("victim"), Bytes{'v'});
    for (const char* leftover : {"Read_me.txt.tmp", "Istok.vm0.tmp"})
        EXPECT_EQ(entryKind(dir / leftover), EntryKind::Absent) << leftover;
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(dir.read(kWorkingDictionary), mine);
    EXPECT_EQ(dir.read("Kontrol.bd"), Bytes(24, 0));
    // A finished journal has to go, or the next start would apply it again and undo whatever was
    // edited in between.
    EXPECT_FALSE(fileExists(dir / kChangeJournal));
    for (const std::string& leftover : leftovers)
        EXPECT_FALSE(fileExists(dir / leftover)) << leftover;
}

// A journal no change of ours wrote (here it would empty a shipped file) is told once, by
// name, with the reason and what to do; it changed nothing, so the start goes on.
TEST_F(Shipped, ARefusedJournalIsToldOnceAndTheStartGoesOn) {
    const Bytes readMe = dir.read("Read_me.txt");
    // The first edit alone would be allowed, the second is not, and the journal must be refused as
    // a whole. Had the first been carried out, an empty working dictionary would exist and be
    // kept, and the comparison with the source below would fail.
    dir.write(kChangeJournal, encodeJournal({FileEdit::replace(kWorkingDictionary, Bytes{}),
                                             FileEdit::replace("Read_me.txt", Bytes{})}));
    EXPECT_TRUE(CheckDataFiles(dir.path(), host, kShippedFolder));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "Журнал изменений не принят");
    // The text must give the journal's name, the entry that got it refused, the assurance that
    // nothing was changed, and the .bad name.
    for (const char* part : {"\"Vermo.jrn\"", "\"Read_me.txt\", а программа такой не меняет",
                             "Ни один файл по нему не изменен", "\"Vermo.jrn.bad\""})
        EXPECT_NE(host.shown[0].text.find(part), std::string::npos) << part;
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(dir.read("Read_me.txt"), readMe);
    EXPECT_EQ(dir.read(kWorkingDictionary), dir.read(kSourceDictionary));

    // A second start in the same folder has nothing more to say, so the user isn't told about the
    // same journal each time.
    host.shown.clear();
    EXPECT_TRUE(CheckDataFiles(dir.path(), host, kShippedFolder));
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(Shipped, AJournalThatCannotBeCompletedEndsTheStartAndStaysForTheNext) {
    const Bytes mine = testing::dictionaryBytes({"КОТ", "ЛЕС"});
    dir.write(kWorkingDictionary, testing::dictionaryBytes({"КОТ"}));
    dir.write(kChangeJournal, encodeJournal({FileEdit::replace(kWorkingDictionary, mine),
                                             FileEdit::remove(kPendingFile)}));
    // The fault answers true for each path, so no write can succeed while it is set. It is shared
    // by the whole process and is cleared before the first ASSERT, which could leave the test
    // early and pass the fault on to later tests.
    setWriteFaultForTesting([](const std::filesystem::path&) { return true; });
    EXPECT_FALSE(CheckDataFiles(dir.path(), host, kShippedFolder));
    setWriteFaultForTesting(nullptr);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "Изменение файлов не завершено");
    EXPECT_NE(host.shown[0].text.find("\"Vermo.jrn\""), std::string::npos);
    EXPECT_NE(host.shown[0].text.find("Input/output error"), std::string::npos);
    EXPECT_TRUE(host.ended);

    // A new host stands for the next start, since the first has already been ended. That start
    // succeeds only if the failed one left the journal in place.
    FakeHost next;
    EXPECT_TRUE(CheckDataFiles(dir.path(), next, kShippedFolder));
    EXPECT_TRUE(next.shown.empty());
    EXPECT_EQ(dir.read(kWorkingDictionary), mine);
}

// With two files gone only Kom2.txt is named, though St4.txt was removed first: the order is that
// of the check, which stops at the first gap. It also stops before the working dictionary is made.
TEST_F(Shipped, FirstMissingFileIsNamed) {
    std::filesystem::remove(dir / "St4.txt");
    std::filesystem::remove(dir / "Kom2.txt");
    EXPECT_FALSE(CheckDataFiles(dir.path(), host, kShippedFolder));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "У нас явная недостача.");
    EXPECT_EQ(host.shown[0].text, "Нет файла с именем \"Kom2.txt\".");
    EXPECT_TRUE(host.ended);
    EXPECT_FALSE(fileExists(dir / kWorkingDictionary));
}

TEST_F(Shipped, MissingPageIsNamed) {
    std::filesystem::remove(dir / "Сбербанк.htm");
    EXPECT_FALSE(CheckDataFiles(dir.path(), host, kShippedFolder));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "Нет файла с именем \"Сбербанк.htm\".");
}

TEST_F(Shipped, ChangedLetterIsCaughtSwappedBytesAreNot) {
    Bytes text = dir.read("Read_me.txt");
    ASSERT_GT(text.size(), 10u);
    std::size_t i = 0;
    // Looks for a capital CP1251 letter (0xC0 to 0xDF) followed by a different byte. Different
    // neighbours make the swap a real change, and leaving out 0xDF keeps the letter plus one
    // within the capitals, for example 0xDE to 0xDF.
    while (i + 1 < text.size() && (text[i] == text[i + 1] || text[i] < 0xC0 || text[i] >= 0xDF))
        ++i;
    ASSERT_LT(i + 1, text.size());

    // A swap keeps both the number of bytes and their sum, the two values MeasureFile() returns,
    // so the check can't see it. Raising one letter by 1 raises the sum by 1 and is caught.
    Bytes swapped = text;
    std::swap(swapped[i], swapped[i + 1]);
    dir.write("Read_me.txt", swapped);
    EXPECT_TRUE(CheckDataFiles(dir.path(), host, kShippedFolder));
    EXPECT_TRUE(host.shown.empty());

    Bytes changed = text;
    changed[i] = static_cast<unsigned char>(changed[i] + 1); // another capital letter
    dir.write("Read_me.txt", changed);
    EXPECT_FALSE(CheckDataFiles(dir.path(), host, kShippedFolder));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "Ну, я так не играю");
    // rfind() with position 0 can match only at the very start, so this asks whether the text
    // begins with the phrase.
    EXPECT_EQ(host.shown[0].text.rfind("Нарушена целостность файлов.\r", 0), 0u);
    EXPECT_EQ(host.shown[0].text, IntegrityMessage(kHomePage, kShippedFolder));
    EXPECT_TRUE(host.ended);
}

// No placeholder address: a build without a home page names the folder of the shipped files.
TEST(IntegrityMessage, NamesTheHomePageOrTheFolderAndReinstalling) {
    // An empty home page selects the wording with the folder and the advice to reinstall.
    EXPECT_EQ(IntegrityMessage("", "/usr/share/vermo/data"),
              "Нарушена целостность файлов.\rКто-то покапался в моих файлах и нарушил\rих смысл. "
              "Востановить их можно из папки\r/usr/share/vermo/data\rили переустановив "
              "программу.");
    // A home page takes precedence: the folder is passed here too but doesn't appear in the text.
    EXPECT_EQ(IntegrityMessage("https://vermo.ru", "/usr/share/vermo/data"),
              "Нарушена целостность файлов.\rКто-то покапался в моих файлах и нарушил\rих смысл. "
              "Востановить их можно со страницы\rhttps://vermo.ru");
    EXPECT_EQ(std::string_view(kHomePage).find("example"), std::string_view::npos) << kHomePage;
}

// The content may differ from what was shipped: a source dictionary of one word still passes.
TEST_F(Shipped, ChangedSourceDictionaryIsNotChecked) {
    dir.write(kSourceDictionary, testing::dictionaryBytes({"КОТ"}));
    EXPECT_TRUE(CheckDataFiles(dir.path(), host, kShippedFolder));
}

TEST_F(Shipped, AWorkingDictionaryThatCannotBeReadIsReportedAndNeverReplaced) {
    // Each case puts something unreadable where the working dictionary belongs. The pipe is the
    // delicate one: opening a pipe to read normally waits for a writer, so its type has to be
    // found out before it is opened. Two of the reasons are the system's error texts, the pipe's
    // is the program's own.
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> make;
        std::string reason;
    } cases[] = {
        {"directory",
         [](const TempDir& d) { std::filesystem::create_directory(d / kWorkingDictionary); },
         "\"UserSpik.bd\": Is a directory"},
        {"pipe",
         [](const TempDir& d) { ASSERT_EQ(::mkfifo((d / kWorkingDictionary).c_str(), 0644), 0); },
         "\"UserSpik.bd\": не обычный файл"},
        {"no access",
         [](const TempDir& d) {
             d.write(kWorkingDictionary, testing::dictionaryBytes({"КОТ"}));
             ::chmod((d / kWorkingDictionary).c_str(), 0);
         },
         "\"UserSpik.bd\": Permission denied"},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) == "no access" && ::geteuid() == 0)
            continue; // root reads whatever the mode says
        // A new folder and host for each case, so an obstacle or message from one can't affect the
        // next.
        TempDir fresh;
        fresh.seedShippedFiles();
        FakeHost seen;
        const std::filesystem::path working = fresh / kWorkingDictionary;
        c.make(fresh);
        // Taken before the check and compared after it: treating an unreadable dictionary as an
        // absent one and copying the source over it would destroy the user's words.
        const auto type = std::filesystem::symlink_status(working).type();
        EXPECT_FALSE(CheckDataFiles(fresh.path(), seen, kShippedFolder)) << c.what;
        ASSERT_EQ(seen.shown.size(), 1u) << c.what;
        EXPECT_EQ(seen.shown[0].kind, Shown::Error);
        EXPECT_EQ(seen.shown[0].text, c.reason);
        EXPECT_TRUE(seen.ended);
        EXPECT_EQ(std::filesystem::symlink_status(working).type(), type) << c.what;
        ::chmod(working.c_str(), 0644);
    }
}

TEST_F(Shipped, AFailedCopyEndsTheProgram) {
    setWriteFaultForTesting([](const std::filesystem::path&) { return true; });
    EXPECT_FALSE(CheckDataFiles(dir.path(), host, kShippedFolder));
    setWriteFaultForTesting(nullptr);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].kind, Shown::Error);
    EXPECT_TRUE(host.ended);
    // A partly copied dictionary must not stay behind, because the next start would find it, take
    // it for the user's own and keep it.
    EXPECT_FALSE(fileExists(dir / kWorkingDictionary));
}

TEST(MeasureFile, CountAndSum) {
    TempDir dir;
    dir.write("x", Bytes{0xFF, 0x01, 0x80});
    // 0xFF + 0x01 + 0x80 is 255 + 1 + 128 = 384, or 0x180. Bytes from 0x80 up have to be added as
    // unsigned values; as signed ones they would give -128.
    EXPECT_EQ(MeasureFile(dir / "x"), (FileMeasure{3, 0x180}));
}

} // namespace
} // namespace vermo
