// CommandLine: the options the program answers on the terminal, without a window and
// without the single-instance lock: --help, -h and --version; Qt's own options pass.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vermo {

// Where the program's files live, for the help text.
struct ProgramPaths {
    std::filesystem::path workingDirectory; // the user's files, laid by the launcher
    std::filesystem::path shippedFiles;     // the files the launcher lays there
};

// The working directory the launcher prepares: $XDG_DATA_HOME/vermo, else
// $HOME/.local/share/vermo. Either argument may be null.
std::filesystem::path WorkingDirectoryFor(const char* xdgDataHome, const char* home);

struct CommandLineAnswer {
    int exitStatus = 0;
    std::string out; // for standard output
    std::string err; // for standard error
};

// nullopt when the game starts: no arguments, or only Qt's standard options (-style, -platform,
// -reverse and the like), which the caller leaves to QApplication; otherwise the answer to
// print before the program exits. args leaves out the program's own name.
std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& args,
                                                   const ProgramPaths& paths);

} // namespace vermo
