// ProgramOptions: --help, -h and --version answered on the terminal, before any window or
// the single-instance lock.
#pragma once

#include <optional>

namespace vermo::forms {

// The exit status once an option has been answered; nullopt when the game starts.
std::optional<int> answerProgramOptions(int argc, char** argv);

} // namespace vermo::forms
