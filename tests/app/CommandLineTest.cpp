// Command line: the answers to --help, -h and --version, and the refusal of anything else.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace vermo {
namespace {

// Shared by the tests that call AnswerCommandLine. The two directories differ, so the help test
// can tell them apart, and the Cyrillic part shows that a path outside ASCII reaches the text
// unchanged.
const ProgramPaths kPaths{"/home/игрок/.local/share/vermo", "/usr/share/vermo/data"};

TEST(CommandLine, NoArgumentsOrQtsOwnOptionsStartTheGame) {
    // Each inner list holds the arguments without the program name. An option's value may be the
    // next argument ("-style", "fusion") or follow "=" in the same one, while "-reverse" stands
    // without a value.
    const std::vector<std::vector<std::string>> starts = {
        {},
        {"-style", "fusion"},
        {"-style=fusion", "-reverse"},
        {"-platform", "offscreen", "-stylesheet", "my.qss", "-name", "vermo"},
        // The value of a Qt option is never taken for the program's own option.
        {"-qwindowtitle", "--help"},
    };
    // An empty result means there is nothing to answer and the game starts. The message guards
    // args[0] because the first list is empty.
    for (const auto& args : starts)
        EXPECT_FALSE(AnswerCommandLine(args, kPaths)) << (args.empty() ? "" : args[0]);

    // Mixed with the program's own options, those are answered.
    auto help = AnswerCommandLine({"-reverse", "--version"}, kPaths);
    // ASSERT leaves the test when there is no answer, since the lines below dereference it.
    ASSERT_TRUE(help);
    EXPECT_EQ(help->exitStatus, 0);
    // "-platform" is the last argument, so no value is left for it to take: status 2.
    auto missing = AnswerCommandLine({"-platform"}, kPaths);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->exitStatus, 2);
    EXPECT_EQ(missing->err, "vermo: у параметра «-platform» нет значения\nСправка: vermo --help\n");
}

TEST(CommandLine, HelpNamesTheVersionAndBothDirectories) {
    for (const char* option : {"--help", "-h"}) {
        auto answer = AnswerCommandLine({option}, kPaths);
        ASSERT_TRUE(answer) << option;
        EXPECT_EQ(answer->exitStatus, 0);
        EXPECT_TRUE(answer->err.empty());
        // With start position 0, rfind can match only at the beginning, so 0 means that the text
        // opens with the version line.
        EXPECT_EQ(answer->out.rfind(std::string("Вермо ") + VERMO_VERSION + "\n", 0), 0u)
            << answer->out;
        EXPECT_NE(answer->out.find("Использование: vermo"), std::string::npos);
        // The line breaks and the indent require the path to fill a line by itself; a longer path
        // containing it would not match.
        EXPECT_NE(answer->out.find("\n  /home/игрок/.local/share/vermo\n"), std::string::npos);
        EXPECT_NE(answer->out.find("\n  /usr/share/vermo/data\n"), std::string::npos);
        // Bad.txt is the import's error report, not a list of words struck in games.
        EXPECT_NE(answer->out.find("список ошибок, найденных при пополнении словаря из файла, "
                                   "Bad.txt"),
                  std::string::npos)
            << answer->out;
    }
}

TEST(CommandLine, VersionIsTheVersionAndTheLicence) {
    auto answer = AnswerCommandLine({"--version"}, kPaths);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->exitStatus, 0);
    EXPECT_EQ(answer->out, std::string("Вермо ") + VERMO_VERSION +
                               "\nЛицензия: GNU GPL версии 3 или любой более поздней.\n");
}

TEST(CommandLine, AnythingElseIsRefusedWithStatusTwo) {
    // One bad argument outweighs a valid "--help" before it. A second known option is reported as
    // surplus, not unknown. In the "-platformx" case "fusion" is taken as the value of "-style",
    // and a name that merely begins like a known option is still refused.
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--frobnicate"}, "vermo: неизвестный параметр «--frobnicate»\n"},
        {{"-help"}, "vermo: неизвестный параметр «-help»\n"},
        {{"--help", "file.txt"}, "vermo: неизвестный параметр «file.txt»\n"},
        {{"--help", "--version"}, "vermo: лишний параметр «--version»\n"},
        {{"-style", "fusion", "-platformx"}, "vermo: неизвестный параметр «-platformx»\n"},
        {{""}, "vermo: неизвестный параметр «»\n"},
    };
    for (const Case& c : cases) {
        auto answer = AnswerCommandLine(c.args, kPaths);
        ASSERT_TRUE(answer) << c.reason;
        EXPECT_EQ(answer->exitStatus, 2);
        EXPECT_TRUE(answer->out.empty());
        EXPECT_EQ(answer->err, std::string(c.reason) + "Справка: vermo --help\n");
    }
}

TEST(CommandLine, WorkingDirectoryFollowsXdgDataHome) {
    EXPECT_EQ(WorkingDirectoryFor("/data", "/home/u"), "/data/vermo");
    // An empty variable counts as unset, for which getenv gives a null pointer; both fall back to
    // the home directory.
    EXPECT_EQ(WorkingDirectoryFor("", "/home/u"), "/home/u/.local/share/vermo");
    EXPECT_EQ(WorkingDirectoryFor(nullptr, "/home/u"), "/home/u/.local/share/vermo");
}

} // namespace
} // namespace vermo
