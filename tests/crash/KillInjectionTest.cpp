// Kill injection: every change of the working files runs in a child process that is killed
// with SIGKILL before each step of its file operations and at seeded random instants. After
// every kill each file must be whole (as it was, or as it was meant to become), and once the
// start-up recovery has run, all files together must be as before or as after the change, with
// the dictionary, "Kontrol.bd" and "V1" in agreement.
#include "app/Pages.h"
#include "app/Settings.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FileChange.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "results/HitParade.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "tools/WordControl.h"
#include "wordstore/ControlList.h"
#include "wordstore/DictionaryEdits.h"
#include "wordstore/FullList.h"
#include "wordstore/IntegrityCheck.h"
#include "wordstore/Judgement.h"
#include "wordstore/WordImport.h"
#include "wordstore/WordTables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vermo {
namespace {

using testing::cp;
using testing::cpWord;
using testing::FakeHost;

using Snapshot = std::map<std::string, Bytes>; // every file of the directory by name

constexpr int kTimedRuns = 60;
const char* const kImportInput = "words.txt";

// A scratch directory on a memory file system where there is one: a kill loses no more there
// than on a disk (the kernel keeps what was written), and the flushes cost nothing.
class ScratchDir {
  public:
    ScratchDir() {
        std::error_code ec;
        std::filesystem::path root = "/dev/shm";
        if (!std::filesystem::is_directory(root, ec) || ::access(root.c_str(), W_OK) != 0)
            root = std::filesystem::temp_directory_path();
        std::string pattern = (root / "vermo-kill-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a scratch directory");
        m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

Snapshot snapshotOf(const std::filesystem::path& dir) {
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] = readWholeFile(entry.path()).bytes;
    return files;
}

void lay(const std::filesystem::path& dir, const Snapshot& files) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove(entry.path());
    for (const auto& [name, bytes] : files)
        ASSERT_TRUE(replaceFileAtomically(dir / name, bytes));
}

std::optional<Bytes> fileIn(const Snapshot& files, const std::string& name) {
    auto at = files.find(name);
    return at == files.end() ? std::nullopt : std::optional<Bytes>(at->second);
}

std::string differences(const Snapshot& a, const Snapshot& b) {
    std::set<std::string> names;
    for (const auto& files : {a, b})
        for (const auto& entry : files)
            names.insert(entry.first);
    std::string out;
    for (const std::string& name : names)
        if (fileIn(a, name) != fileIn(b, name))
            out += " " + name;
    return out;
}

std::set<std::string> dictionaryWords(const Snapshot& files) {
    std::set<std::string> words;
    const Bytes bytes = fileIn(files, kWorkingDictionary).value_or(Bytes{});
    for (std::size_t at = 0; at + kWordRecordSize <= bytes.size(); at += kWordRecordSize)
        words.insert(decodeWordRecord(bytes.data() + at));
    return words;
}

// Every struck word of "Kontrol.bd" is out of the dictionary and every added one in it, and
// no word of "V1" still waits for a decision in "Kontrol.bd".
void expectAgreement(const Snapshot& files) {
    const std::set<std::string> words = dictionaryWords(files);
    const auto control = decodeControlRecords(fileIn(files, kControlList).value_or(Bytes{}));
    std::set<std::string> undecided;
    for (const ControlRecord& record : control) {
        EXPECT_EQ(words.count(record.word.bytes()), record.added ? 1u : 0u) << record.word.utf8();
        undecided.insert(record.word.bytes());
    }
    for (const ControlRecord& record :
         decodeControlRecords(fileIn(files, kPendingFile).value_or(Bytes{})))
        EXPECT_EQ(undecided.count(record.word.bytes()), 0u) << record.word.utf8();
}

// The working directory before every change: a dictionary of a few thousand words (so that
// its writes take several pages), a struck and an added word, a pending returned word, the
// hit parade, the settings, a word list to import and the report of an earlier import.
Snapshot startingFiles() {
    const std::set<std::string> reserved = {cp("СЛОН"), cp("ВОЛК"), cp("ЖИРАФ"), cp("БАРСУК"),
                                            cp("ЕНОТ")};
    std::set<std::string> words = {cp("КОШКА"), cp("ЖУК")};
    std::mt19937 draw(9);
    while (words.size() < 3000) {
        std::string word;
        const std::size_t length = 3 + draw() % 8;
        while (word.size() < length) {
            auto letter = static_cast<unsigned char>(0xC0 + draw() % 32);
            if (word.empty() && (letter == 0xDA || letter == 0xDB || letter == 0xDC))
                continue; // no word begins with Ъ, Ы or Ь
            word += static_cast<char>(letter);
        }
        if (!reserved.count(word))
            words.insert(word);
    }
    Bytes dictionary;
    std::array<unsigned char, 14> filler{};
    for (const std::string& word : words) {
        filler[0] = static_cast<unsigned char>(draw());
        WordRecord record = WordRecord::make(word, filler);
        dictionary.insert(dictionary.end(), record.bytes.begin(), record.bytes.end());
    }
    auto records = [](std::initializer_list<ControlRecord> list) {
        Bytes out;
        for (const ControlRecord& record : list) {
            auto bytes = record.encode();
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        return out;
    };
    const std::int32_t day = DayNumber(2026, 12, 1);
    const std::string importText = cp("барсук\r\nенот\r\nкошка\r\n");
    return {
        {kWorkingDictionary, dictionary},
        {kControlList, records({{cpWord("СЛОН"), day, false}, {cpWord("ЖУК"), day + 1, true}})},
        {kPendingFile, records({{cpWord("ВОЛК"), day - 3, false}})},
        {kHitParadeFile, DefaultHitTable(DayNumber(2026, 12, 22)).encode()},
        {kSettingsFile, encodeSettings(DefaultSettings())},
        {kImportInput, Bytes(importText.begin(), importText.end())},
        {kImportReport, Bytes{'o', 'l', 'd', '\r', '\n'}},
    };
}

struct Operation {
    const char* name;
    std::function<void(const Runtime&, FakeHost&)> run;
};

void PrintTo(const Operation& op, std::ostream* out) {
    *out << op.name;
}

const std::vector<Operation>& operations() {
    static const std::vector<Operation> list = {
        {"strike", [](const Runtime& rt, FakeHost&) { StrikeWord(rt, cp("КОШКА")); }},
        {"remembered word",
         [](const Runtime& rt, FakeHost&) {
             bool clean = true;
             RememberNewWord(rt, cp("ЖИРАФ"), clean);
         }},
        {"import",
         [](const Runtime& rt, FakeHost& host) {
             host.texts = {std::string(kImportInput)};
             ImportWordList(rt);
         }},
        {"word-control decision",
         [](const Runtime& rt, FakeHost&) { SettleControlWord(rt, cpWord("СЛОН"), true); }},
        {"full-list save",
         [](const Runtime& rt, FakeHost&) {
             FullList list;
             if (LoadFullList(rt, list) && ApplyPending(rt, list))
                 SaveCorrectedList(rt, list);
         }},
        {"hit parade entry",
         [](const Runtime& rt, FakeHost& host) {
             host.texts = {std::string("Испытатель")};
             HitParadeState state;
             EnterHitParade(Level::Easiest, 7, state, rt);
         }},
        {"settings",
         [](const Runtime& rt, FakeHost& host) {
             Settings settings = DefaultSettings();
             settings.width = 777;
             WriteSettings(settings, rt.directory, host);
         }},
    };
    return list;
}

// Runs the operation in a child process, killed by itself before its killAtStep-th file step
// (0: never). The child tells readyFd when the operation starts to write (its first file step)
// and exits with 3 when the operation reported an error.
pid_t startChild(const Operation& op, const std::filesystem::path& dir, long killAtStep,
                 int readyFd) {
    pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    FakeHost host;
    FixedClock clock({2026, 12, 23, 12, 0, 0, 0});
    Random random(2026);
    Runtime runtime{host, clock, random, dir};
    long steps = 0;
    setFileStepHookForTesting([&](const FileStep&) {
        ++steps;
        if (steps == killAtStep)
            ::raise(SIGKILL);
        if (steps == 1 && readyFd >= 0) {
            char ready = 1;
            if (::write(readyFd, &ready, 1) != 1)
                ::_exit(4);
        }
    });
    op.run(runtime, host);
    for (const testing::Shown& shown : host.shown)
        if (shown.kind == testing::Shown::Error)
            ::_exit(3);
    ::_exit(0);
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

struct Tally {
    int finished = 0; // the child ended before the kill
    int kills = 0;
    int before = 0;    // recovered to the files as they were
    int after = 0;     // the change complete
    int completed = 0; // of those, completed from the journal at start-up
};

class KillInjection : public ::testing::TestWithParam<Operation> {
  protected:
    void SetUp() override {
        before = startingFiles();
        lay(dir.path(), before);
        // How long the change takes, from its first file step to the child's end.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = startChild(GetParam(), dir.path(), 0, ready[1]);
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        auto start = std::chrono::steady_clock::now();
        int status = waitFor(pid);
        duration = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the change itself fails";
        after = snapshotOf(dir.path());
        ASSERT_NE(after, before) << "the change changes nothing";
        expectAgreement(before);
        expectAgreement(after);
    }

    // The checks after one kill.
    void inspect(Tally& tally) {
        ++tally.kills;
        const Snapshot killed = snapshotOf(dir.path());
        std::set<std::string> names;
        for (const Snapshot* files : {&before, &after})
            for (const auto& entry : *files)
                names.insert(entry.first);
        for (const std::string& name : names)
            EXPECT_TRUE(fileIn(killed, name) == fileIn(before, name) ||
                        fileIn(killed, name) == fileIn(after, name))
                << name << " is neither as it was nor as it was meant to become";

        const bool journal = killed.count(kChangeJournal) > 0;
        const Recovery recovery = recoverFileChanges(dir.path());
        ASSERT_TRUE(recovery.status);
        EXPECT_EQ(recovery.refusal, "");
        const Snapshot recovered = snapshotOf(dir.path());
        if (recovered == before) {
            ++tally.before;
        } else if (recovered == after) {
            ++tally.after;
            tally.completed += journal;
        } else {
            ADD_FAILURE() << "after recovery, differs from before in"
                          << differences(recovered, before) << " and from after in"
                          << differences(recovered, after);
        }
        expectAgreement(recovered);
    }

    void report(const char* how, const Tally& tally) {
        std::printf("%s, %s: %d kills during the change, %d runs ended first; after the kills "
                    "%d as before, %d as after (%d completed from the journal)\n",
                    GetParam().name, how, tally.kills, tally.finished, tally.before, tally.after,
                    tally.completed);
    }

    ScratchDir dir;
    Snapshot before;
    Snapshot after;
    std::chrono::steady_clock::duration duration{};
};

TEST_P(KillInjection, AtEveryFileStep) {
    Tally tally;
    for (long step = 1;; ++step) {
        ASSERT_LT(step, 1000) << "the change never ends";
        lay(dir.path(), before);
        int status = waitFor(startChild(GetParam(), dir.path(), step, -1));
        if (WIFEXITED(status)) {
            // Past the last step: the change ran to its end.
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(snapshotOf(dir.path()), after);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        inspect(tally);
        if (HasFatalFailure())
            return;
    }
    report("before every file step", tally);
    EXPECT_GT(tally.before, 0);
    EXPECT_GT(tally.after, 0) << "no kill came after the change was in place";
}

TEST_P(KillInjection, AtRandomInstants) {
    std::mt19937 draw(20261223u + static_cast<unsigned>(GetParam().name[0]));
    // The delay is drawn up to a span that starts a little beyond the time the change took and
    // follows the machine: shorter after a run that ended first, longer after a kill, so that
    // about half the kills land during the change however loaded the machine is.
    auto span =
        std::chrono::duration_cast<std::chrono::microseconds>(duration * 6 / 5).count() + 20;
    Tally tally;
    for (int k = 0; k < kTimedRuns; ++k) {
        lay(dir.path(), before);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = startChild(GetParam(), dir.path(), 0, ready[1]);
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started)
            std::this_thread::sleep_for(std::chrono::microseconds(draw() % span));
        ::kill(pid, SIGKILL);
        int status = waitFor(pid);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(snapshotOf(dir.path()), after);
            ++tally.finished;
            span = span * 3 / 4 + 1;
            continue;
        }
        span += span / 4;
        inspect(tally);
        if (HasFatalFailure())
            return;
    }
    report("at random instants", tally);
}

INSTANTIATE_TEST_SUITE_P(Changes, KillInjection, ::testing::ValuesIn(operations()),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
} // namespace vermo
