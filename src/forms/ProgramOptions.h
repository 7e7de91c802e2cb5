// ProgramOptions: --help, -h and --version answered on the terminal, before any window or
// the single-instance lock; the working directory a start from the launcher moves into.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vermo::forms {

// The exit status once an option has been answered; nullopt when the game starts.
std::optional<int> answerProgramOptions(int argc, char** argv);

// The folder the shipped files are laid from: in the build tree the link beside the program
// to the sources' data folder, else the installed folder at its fixed place relative to the
// program; empty when the program cannot find itself.
std::filesystem::path shippedFilesFolder();

// True once for a program started by the launcher (which says so in the environment: the
// mark is taken away, so nothing the program starts inherits it).
bool takeLauncherMark();

// Lays the shipped files in the user's working directory and moves into it; the message
// to show when that cannot be done. Called only while the single-instance lock is held, so
// no running game ever sees its files change.
std::optional<std::string> enterWorkingDirectory();

} // namespace vermo::forms
