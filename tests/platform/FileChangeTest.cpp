// FileChange: several files changed as one, the journal's format, its replay and the start-up
// clean-up of leftover temporary files.
#include "platform/FileChange.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vermo {
namespace {

using testing::TempDir;

// Runs multi-file changes in a temporary directory of its own. The shared change replaces "a.bd"
// through a named temporary file, replaces "b.bd" through the default one and removes "c.bd";
// seed() lays down the three old files first. Tests then compare contents and the full directory
// listing, so a stray journal or temporary file fails them as surely as wrong bytes do.
class FileChangeTest : public ::testing::Test {
  protected:
    // The write fault outlives the test that sets it, so it is cleared here even when a failed
    // ASSERT leaves the test early.
    void TearDown() override { setWriteFaultForTesting(nullptr); }
    bool exists(std::string_view name) const { return fileExists(dir / name); }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            found.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets the tests compare with literal
        // lists.
        std::sort(found.begin(), found.end());
        return found;
    }

    TempDir dir;
    const Bytes oldA{1, 2, 3}, oldB{4, 5}, newA{7, 7, 7, 7}, newB{8};
    // The order matters: the failure tests count on "a.bd" being already replaced when "b.bd"
    // fails.
    std::vector<FileEdit> change() const {
        return {FileEdit::replace("a.bd", newA, "a.bak"), FileEdit::replace("b.bd", newB),
                FileEdit::remove("c.bd")};
    }
    void seed() const {
        dir.write("a.bd", oldA);
        dir.write("b.bd", oldB);
        dir.write("c.bd", Bytes{9});
    }
};

TEST_F(FileChangeTest, EveryEditIsMadeAndNothingIsLeftBehind) {
    seed();
    ASSERT_TRUE(changeFiles(dir.path(), change()));
    EXPECT_EQ(dir.read("a.bd"), newA);
    EXPECT_EQ(dir.read("b.bd"), newB);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.bd", "b.bd"}));
}

TEST_F(FileChangeTest, AFailedEditPutsBackTheFilesAlreadyChanged) {
    // Whichever file fails, the change as a whole does not happen.
    for (const char* failing : {"a.bd", "b.bd", kChangeJournal}) {
        SCOPED_TRACE(failing);
        seed();
        std::filesystem::remove(dir / "b.bd"); // a file the change creates
        setWriteFaultForTesting(
            [failing](const std::filesystem::path& p) { return p.filename() == failing; });
        IoStatus status = changeFiles(dir.path(), change());
        setWriteFaultForTesting(nullptr);
        EXPECT_FALSE(status);
        EXPECT_NE(status.error.find("Input/output error"), std::string::npos);
        EXPECT_EQ(dir.read("a.bd"), oldA);
        // "b.bd" did not exist before the change, so undoing means its absence, not an empty file.
        EXPECT_EQ(names(), (std::vector<std::string>{"a.bd", "c.bd"}));
    }
}

TEST_F(FileChangeTest, WhenNothingCanBePutBackTheJournalStaysToCompleteTheChange) {
    seed();
    // "b.bd" cannot be written, nor "a.bd" a second time: the change fails half made.
    int writesOfA = 0;
    setWriteFaultForTesting([&](const std::filesystem::path& p) {
        // The first write of "a.bd" passes and the second, which would put the old bytes back,
        // fails. That leaves "a.bd" new and "b.bd" old, a state only the journal can resolve.
        if (p.filename() == "a.bd")
            return ++writesOfA > 1;
        return p.filename() == "b.bd";
    });
    EXPECT_FALSE(changeFiles(dir.path(), change()));
    setWriteFaultForTesting(nullptr);
    EXPECT_EQ(dir.read("a.bd"), newA);
    EXPECT_EQ(dir.read("b.bd"), oldB);
    ASSERT_TRUE(exists(kChangeJournal));
    // Recovery goes forward, not back: it writes "b.bd" and removes "c.bd", then drops the
    // journal.
    ASSERT_TRUE(recoverFileChanges(dir.path(), {}));
    EXPECT_EQ(dir.read("a.bd"), newA);
    EXPECT_EQ(dir.read("b.bd"), newB);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.bd", "b.bd"}));
}

TEST_F(FileChangeTest, AJournalLeftByAKillIsCompletedAtStartUpAndBeforeTheNextChange) {
    const std::vector<std::string> leftovers = {"a.bak"};
    seed();
    // A journal beside untouched old files is the state after a kill between recording the change
    // and making it.
    dir.write(kChangeJournal, encodeJournal(change()));
    dir.write("a.bak", Bytes{0xEE}); // killed while the replacement was written
    dir.write("e.bd.tmp", Bytes{1}); // killed in a replacement of its own
    dir.write("tmp", Bytes{2});      // no temporary file's name
    ASSERT_TRUE(recoverFileChanges(dir.path(), leftovers));
    EXPECT_EQ(dir.read("a.bd"), newA);
    EXPECT_EQ(dir.read("b.bd"), newB);
    // "e.bd.tmp" is removed by its ending alone, without being listed in the leftovers, while a
    // file called just "tmp" has to survive.
    EXPECT_EQ(names(), (std::vector<std::string>{"a.bd", "b.bd", "tmp"}));
    // Recovery can be repeated: with no journal and no leftovers it still reports success.
    ASSERT_TRUE(recoverFileChanges(dir.path(), leftovers)) << "nothing left to do";

    // A journal still there when the next change starts is completed first.
    seed();
    dir.write(kChangeJournal, encodeJournal(change()));
    // This change names only "d.bd", yet "a.bd" and "c.bd" must change too, because the pending
    // journal is carried out first. Otherwise the earlier change would stay half made.
    ASSERT_TRUE(changeFiles(dir.path(), {FileEdit::replace("d.bd", Bytes{5})}));
    EXPECT_EQ(dir.read("a.bd"), newA);
    EXPECT_FALSE(exists("c.bd"));
    EXPECT_FALSE(exists(kChangeJournal));
    EXPECT_EQ(dir.read("d.bd"), Bytes{5});
}

TEST_F(FileChangeTest, ADamagedJournalStandsForNoChange) {
    const Bytes journal = encodeJournal(change());
    // The intact journal must decode, which shows that the refusals below come from the damage.
    ASSERT_TRUE(decodeJournal(journal).has_value());
    auto flipped = [&](std::size_t at) {
        Bytes b = journal;
        // A single flipped bit is enough to make the whole journal invalid.
        b[at] ^= 0x01;
        return b;
    };
    const std::vector<std::pair<const char*, Bytes>> damaged = {
        {"cut short", Bytes(journal.begin(), journal.end() - 1)},
        {"a byte changed", flipped(journal.size() / 2)},
        {"a changed hash", flipped(journal.size() - 1)},
        {"empty", Bytes{}},
        {"not a journal", Bytes(40, 'x')},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(decodeJournal(bytes).has_value());
        seed();
        dir.write(kChangeJournal, bytes);
        // Discarding a damaged journal counts as success: none of its edits is made, the old files
        // stay and the journal file goes.
        ASSERT_TRUE(recoverFileChanges(dir.path(), {}));
        EXPECT_EQ(dir.read("a.bd"), oldA);
        EXPECT_EQ(names(), (std::vector<std::string>{"a.bd", "b.bd", "c.bd"}));
    }
}

TEST_F(FileChangeTest, AJournalReachesNoFileOutsideItsDirectory) {
    for (const char* name : {"../escape.bd", "sub/a.bd", "", "..", "."}) {
        SCOPED_TRACE(name);
        // The names are checked on decoding, so a journal that was encoded without complaint is
        // still refused when it is read back.
        EXPECT_FALSE(decodeJournal(encodeJournal({FileEdit::replace(name, Bytes{1})})));
        if (*name) { // an empty temporary name stands for the default one
            EXPECT_FALSE(decodeJournal(encodeJournal({FileEdit::replace("a.bd", Bytes{1}, name)})))
                << "as the temporary file";
        }
    }
    // Empty contents are a valid replacement and must not be confused with a removal; non-ASCII
    // names and the temporary name also survive the round trip.
    auto decoded = decodeJournal(encodeJournal({FileEdit::replace("Сбербанк.htm", {}, "x.0")}));
    ASSERT_TRUE(decoded);
    EXPECT_EQ((*decoded)[0].name, "Сбербанк.htm");
    EXPECT_EQ((*decoded)[0].bytes, Bytes{});
    EXPECT_EQ((*decoded)[0].tempName, "x.0");
}

} // namespace
} // namespace vermo
