// FileChange: several files changed as one, the journal's format and check, its replay, the
// start-up clean-up of leftover temporary files, and the order of the system calls.
#include "platform/FileChange.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

namespace vermo {
namespace {

using testing::TempDir;
using Snapshot = std::map<std::string, std::string>; // name -> contents, or "->target" of a link

Snapshot snapshotOf(const std::filesystem::path& dir) {
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            files[name] = "->" + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            files[name] = "<dir>";
        else {
            const Bytes bytes = readWholeFile(entry.path()).bytes;
            files[name] = std::string(bytes.begin(), bytes.end());
        }
    }
    return files;
}

class FileChangeTest : public ::testing::Test {
  protected:
    void TearDown() override {
        setWriteFaultForTesting(nullptr);
        setFileStepHookForTesting(nullptr);
    }
    bool exists(std::string_view name) const { return entryKind(dir / name) != EntryKind::Absent; }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    TempDir dir;
    TempDir outside; // what a planted link points into
    const Bytes oldA{1, 2, 3}, oldB{4, 5}, newA{7, 7, 7, 7}, newB{8};
    std::vector<FileEdit> change() const {
        return {FileEdit::replace(kWorkingDictionary, newA), FileEdit::replace(kControlList, newB),
                FileEdit::remove(kPendingFile)};
    }
    void seed() const {
        dir.write(kWorkingDictionary, oldA);
        dir.write(kControlList, oldB);
        dir.write(kPendingFile, Bytes{9});
    }
    void link(const std::filesystem::path& target, std::string_view name) const {
        std::filesystem::create_symlink(target, dir / name);
    }
};

TEST_F(FileChangeTest, EveryEditIsMadeAndNothingIsLeftBehind) {
    seed();
    ASSERT_TRUE(changeFiles(dir.path(), change()));
    EXPECT_EQ(dir.read(kWorkingDictionary), newA);
    EXPECT_EQ(dir.read(kControlList), newB);
    EXPECT_EQ(names(), (std::vector<std::string>{kControlList, kWorkingDictionary}));
}

TEST_F(FileChangeTest, AFailedEditPutsBackTheFilesAlreadyChanged) {
    // Whichever file fails, the change as a whole does not happen.
    for (const char* failing : {kWorkingDictionary, kControlList, kChangeJournal}) {
        SCOPED_TRACE(failing);
        seed();
        std::filesystem::remove(dir / kControlList); // a file the change creates
        setWriteFaultForTesting(
            [failing](const std::filesystem::path& p) { return p.filename() == failing; });
        IoStatus status = changeFiles(dir.path(), change());
        setWriteFaultForTesting(nullptr);
        EXPECT_FALSE(status);
        EXPECT_NE(status.error.find("Input/output error"), std::string::npos);
        EXPECT_EQ(dir.read(kWorkingDictionary), oldA);
        EXPECT_EQ(names(), (std::vector<std::string>{kWorkingDictionary, kPendingFile}));
    }
}

TEST_F(FileChangeTest, WhenNothingCanBePutBackTheJournalStaysToCompleteTheChange) {
    seed();
    // "Kontrol.bd" cannot be written, nor the dictionary a second time: the change fails half
    // made.
    int writesOfA = 0;
    setWriteFaultForTesting([&](const std::filesystem::path& p) {
        if (p.filename() == kWorkingDictionary)
            return ++writesOfA > 1;
        return p.filename() == kControlList;
    });
    EXPECT_FALSE(changeFiles(dir.path(), change()));
    setWriteFaultForTesting(nullptr);
    EXPECT_EQ(dir.read(kWorkingDictionary), newA);
    EXPECT_EQ(dir.read(kControlList), oldB);
    ASSERT_TRUE(exists(kChangeJournal));
    Recovery recovery = recoverFileChanges(dir.path());
    ASSERT_TRUE(recovery.status);
    EXPECT_EQ(recovery.refusal, "");
    EXPECT_EQ(dir.read(kWorkingDictionary), newA);
    EXPECT_EQ(dir.read(kControlList), newB);
    EXPECT_EQ(names(), (std::vector<std::string>{kControlList, kWorkingDictionary}));
}

TEST_F(FileChangeTest, AJournalLeftByAKillIsCompletedAtStartUpAndBeforeTheNextChange) {
    seed();
    dir.write(kChangeJournal, encodeJournal(change()));
    dir.write(kDictionaryTemp, Bytes{0xEE}); // killed while the replacement was written
    dir.write("Prop.b01.tmp", Bytes{1});     // killed in a replacement of its own
    dir.write("notes.tmp", Bytes{2});        // no name of ours: not the program's to remove
    ASSERT_TRUE(recoverFileChanges(dir.path()).status);
    EXPECT_EQ(dir.read(kWorkingDictionary), newA);
    EXPECT_EQ(dir.read(kControlList), newB);
    EXPECT_EQ(names(), (std::vector<std::string>{kControlList, kWorkingDictionary, "notes.tmp"}));
    ASSERT_TRUE(recoverFileChanges(dir.path()).status) << "nothing left to do";

    // A journal still there when the next change starts is completed first.
    seed();
    dir.write(kChangeJournal, encodeJournal(change()));
    ASSERT_TRUE(changeFiles(dir.path(), {FileEdit::replace(kSettingsFile, Bytes{5})}));
    EXPECT_EQ(dir.read(kWorkingDictionary), newA);
    EXPECT_FALSE(exists(kPendingFile));
    EXPECT_FALSE(exists(kChangeJournal));
    EXPECT_EQ(dir.read(kSettingsFile), Bytes{5});
}

// Every kind of journal that no change of ours writes: it changes nothing, is set aside whole
// and says why.
TEST_F(FileChangeTest, ARefusedJournalChangesNothingAndIsSetAside) {
    const Bytes journal = encodeJournal(change());
    ASSERT_EQ(decodeJournal(journal).refusal, "");
    auto flipped = [&](std::size_t at) {
        Bytes b = journal;
        b[at] ^= 0x01;
        return b;
    };
    auto removals = [](std::initializer_list<const char*> names) {
        std::vector<FileEdit> edits;
        for (const char* name : names)
            edits.push_back(FileEdit::remove(name));
        return encodeJournal(edits);
    };
    std::vector<const char*> nine(9, kSettingsFile);
    std::vector<FileEdit> tooMany;
    for (const char* name : nine)
        tooMany.push_back(FileEdit::remove(name));
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason; // a part of the refusal
    };
    const std::vector<Case> cases = {
        {"cut short", Bytes(journal.begin(), journal.end() - 1), "контрольная сумма"},
        {"a byte changed", flipped(journal.size() / 2), "контрольная сумма"},
        {"a changed hash", flipped(journal.size() - 1), "контрольная сумма"},
        {"empty", Bytes{}, "не журнал"},
        {"not a journal", Bytes(40, 'x'), "не журнал"},
        {"a file of its own", encodeJournal({FileEdit::replace("evil.sh", Bytes{'#'})}),
         "\"evil.sh\""},
        {"a shipped file", removals({kControlList, "Istok.vm0"}), "\"Istok.vm0\""},
        {"a temporary name", removals({kDictionaryTemp}), "\"UserSpik.bak\""},
        {"a way out", encodeJournal({FileEdit::replace("../escape", Bytes{1})}), "\"../escape\""},
        {"a name twice", removals({kControlList, kSettingsFile, kControlList}), "дважды"},
        {"too many entries", encodeJournal(tooMany), "больше файлов"},
        {"a long control name", removals({"\x01\x02 01234567890123456789012345678901234567890"}),
         "\"?? 0123456789012345678901234567890123456…\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(decodeJournal(c.bytes).refusal, "");
        EXPECT_TRUE(decodeJournal(c.bytes).entries.empty());
        seed();
        const Snapshot before = snapshotOf(dir.path());
        dir.write(kChangeJournal, c.bytes);
        Recovery recovery = recoverFileChanges(dir.path());
        ASSERT_TRUE(recovery.status) << recovery.status.error;
        EXPECT_NE(recovery.refusal.find(c.reason), std::string::npos) << recovery.refusal;
        Snapshot after = snapshotOf(dir.path());
        ASSERT_EQ(after.count(kRefusedJournal), 1u);
        EXPECT_EQ(after[kRefusedJournal], std::string(c.bytes.begin(), c.bytes.end()));
        after.erase(kRefusedJournal);
        EXPECT_EQ(after, before);
        std::filesystem::remove(dir / kRefusedJournal);
    }
}

// A journal whose names are all ours, applied to a directory where one of them is no plain
// file: refused before its first file is touched.
TEST_F(FileChangeTest, AJournalIsCheckedAgainstTheDirectoryBeforeItsFirstFile) {
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a directory", [&] { std::filesystem::create_directory(dir / kPendingFile); },
         "\"V1\" — папка"},
        {"a link", [&] { link(outside / "V1", kPendingFile); }, "\"V1\" — не обычный файл"},
        {"a directory at a temporary name",
         [&] { std::filesystem::create_directory(dir / kControlTemp); }, "\"Vsp.000\" — папка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());
        dir.write(kWorkingDictionary, oldA);
        c.plant();
        const Snapshot before = snapshotOf(dir.path());
        const Snapshot outsideBefore = snapshotOf(outside.path());
        dir.write(kChangeJournal, encodeJournal(change()));
        Recovery recovery = recoverFileChanges(dir.path());
        ASSERT_TRUE(recovery.status) << recovery.status.error;
        EXPECT_NE(recovery.refusal.find(c.reason), std::string::npos) << recovery.refusal;
        Snapshot after = snapshotOf(dir.path());
        EXPECT_EQ(after.erase(kRefusedJournal), 1u);
        EXPECT_EQ(after, before);
        EXPECT_EQ(snapshotOf(outside.path()), outsideBefore);
        // The change itself meets the same check.
        EXPECT_EQ(changeFiles(dir.path(), change()).error.find(c.reason), 0u);
        EXPECT_EQ(snapshotOf(dir.path()).size(), before.size() + 1) << "nothing else changed";
    }
}

TEST_F(FileChangeTest, AJournalThatIsNoPlainFileOrTooLargeIsSetAsideUnread) {
    seed();
    const Snapshot before = snapshotOf(dir.path());
    dir.write("target", encodeJournal(change()));
    link(dir / "target", kChangeJournal);
    Recovery recovery = recoverFileChanges(dir.path());
    EXPECT_EQ(recovery.refusal, "это не обычный файл");
    EXPECT_EQ(entryKind(dir / kRefusedJournal), EntryKind::Other) << "the link itself moved";
    std::filesystem::remove(dir / kRefusedJournal);
    std::filesystem::remove(dir / "target");
    EXPECT_EQ(snapshotOf(dir.path()), before);

    // A sparse file above the cap is refused by its size, before a byte is read.
    dir.write(kChangeJournal, Bytes{});
    std::filesystem::resize_file(dir / kChangeJournal, kMaxJournalBytes + 1);
    recovery = recoverFileChanges(dir.path());
    EXPECT_EQ(recovery.refusal, "он больше, чем бывает журнал программы");
    std::filesystem::remove(dir / kRefusedJournal);
    EXPECT_EQ(snapshotOf(dir.path()), before);

    // What the start-up would refuse, a change never writes.
    IoStatus tooLarge =
        changeFiles(dir.path(), {FileEdit::replace(kWorkingDictionary, Bytes(kMaxJournalBytes, 1)),
                                 FileEdit::remove(kPendingFile)});
    EXPECT_EQ(tooLarge.error, "\"Vermo.jrn\": File too large");
    EXPECT_EQ(snapshotOf(dir.path()), before);
}

TEST_F(FileChangeTest, AChangeNamesOnlyTheProgramsFilesEachOnce) {
    seed();
    const Snapshot before = snapshotOf(dir.path());
    for (const std::vector<FileEdit>& edits : std::vector<std::vector<FileEdit>>{
             {FileEdit::replace("Istok.vm0", Bytes{1})},
             {FileEdit::remove(kPendingFile), FileEdit::replace("../x", Bytes{1})},
             {FileEdit::remove(kPendingFile), FileEdit::replace(kPendingFile, Bytes{1})}}) {
        EXPECT_NE(changeFiles(dir.path(), edits).error.find("Invalid argument"), std::string::npos);
        EXPECT_EQ(snapshotOf(dir.path()), before);
    }
    EXPECT_EQ(changeableFile("Istok.vm0"), nullptr);
    EXPECT_EQ(changeableFile(kPendingFile)->temporary, std::string("V1.tmp"));
}

// A link planted at a temporary name, or left there by anyone, is never written through:
// neither by a change nor by the start-up clean-up.
TEST_F(FileChangeTest, TemporaryNamesAreNeverFollowed) {
    seed();
    outside.write("victim", Bytes{'v'});
    link(outside / "victim", "Prop.b01.tmp");
    link(outside / "created", "Vermo.jrn.tmp");
    const Snapshot outsideBefore = snapshotOf(outside.path());
    ASSERT_TRUE(changeFiles(dir.path(), {FileEdit::replace(kSettingsFile, Bytes{5})}));
    ASSERT_TRUE(changeFiles(dir.path(), change()));
    EXPECT_EQ(snapshotOf(outside.path()), outsideBefore);
    EXPECT_EQ(entryKind(dir / kSettingsFile), EntryKind::RegularFile);
    EXPECT_EQ(dir.read(kSettingsFile), Bytes{5});
    EXPECT_EQ(dir.read(kWorkingDictionary), newA);

    // The start-up removes leftovers of our names, links and dangling links included, and
    // leaves a directory of such a name and every other name alone.
    link(outside / "victim", kDictionaryTemp);
    link(outside / "nothing", kControlTemp);
    link(outside / "victim", "HitParad.Rez.tmp");
    dir.write("Bad.txt.tmp", Bytes{1});
    std::filesystem::create_directory(dir / "New.txt.tmp");
    link(outside / "victim", "mine.tmp");
    ASSERT_TRUE(recoverFileChanges(dir.path()).status);
    EXPECT_EQ(snapshotOf(outside.path()), outsideBefore);
    EXPECT_EQ(names(), (std::vector<std::string>{kControlList, "New.txt.tmp", kSettingsFile,
                                                 kWorkingDictionary, "mine.tmp"}));
}

// The order of the system calls is what makes a change survive a power loss, which no kill
// can show: a missing flush or a rename before its flush would pass every kill test.
TEST_F(FileChangeTest, EveryStepOfAChangeComesInItsOrder) {
    seed();
    std::vector<std::string> steps;
    setFileStepHookForTesting([&](const FileStep& step) {
        static const char* const kinds[] = {"create", "write",     "flush",
                                            "rename", "flush-dir", "remove"};
        std::string text = kinds[static_cast<int>(step.kind)];
        if (step.kind != FileStepKind::FlushDirectory)
            text += " " + step.file.filename().string();
        if (step.kind == FileStepKind::Rename)
            text += " " + step.to.filename().string();
        // A write in halves is one step of the order.
        if (steps.empty() || steps.back() != text || step.kind != FileStepKind::Write)
            steps.push_back(text);
    });
    ASSERT_TRUE(changeFiles(dir.path(), change()));
    const std::vector<std::string> expected = {
        // The journal in place, for good, before any file is touched.
        "create Vermo.jrn.tmp", "write Vermo.jrn.tmp", "flush Vermo.jrn.tmp",
        "rename Vermo.jrn.tmp Vermo.jrn", "flush-dir",
        // Each file: written, flushed, renamed over the old one, the rename flushed.
        "create UserSpik.bak", "write UserSpik.bak", "flush UserSpik.bak",
        "rename UserSpik.bak UserSpik.bd", "flush-dir", "create Vsp.000", "write Vsp.000",
        "flush Vsp.000", "rename Vsp.000 Kontrol.bd", "flush-dir",
        // A removal, flushed.
        "remove V1", "flush-dir",
        // The journal goes only when everything it holds is on the disk.
        "remove Vermo.jrn", "flush-dir"};
    EXPECT_EQ(steps, expected);
}

} // namespace
} // namespace vermo
