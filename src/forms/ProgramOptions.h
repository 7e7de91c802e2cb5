// ProgramOptions: --help, -h and --version answered on the terminal, before any window or
// the single-instance lock.
#pragma once

#include <filesystem>
#include <optional>

namespace vermo::forms {

// The exit status once an option has been answered; nullopt when the game starts.
std::optional<int> answerProgramOptions(int argc, char** argv);

// The folder the shipped files are laid from: the installed one beside the program, else the
// sources' data folder of a program run from its build tree.
std::filesystem::path shippedFilesFolder();

} // namespace vermo::forms
