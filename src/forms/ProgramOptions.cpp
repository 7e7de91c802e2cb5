// ProgramOptions: where the files live, found from the environment and the program's place.
#include "forms/ProgramOptions.h"

#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vermo::forms {

namespace {

ProgramPaths programPaths() {
    return {WorkingDirectoryFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
            shippedFilesFolder()};
}

} // namespace

// The shipped files of an installed program sit at a fixed place relative to it; a program
// in the build tree takes them from the sources.
std::filesystem::path shippedFilesFolder() {
    std::error_code error;
    std::filesystem::path shipped =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path() /
        VERMO_SHIPPED_FROM_PROGRAM;
    if (error || !std::filesystem::is_directory(shipped, error))
        shipped = VERMO_SOURCE_DATA_DIR;
    return shipped.lexically_normal();
}

std::optional<int> answerProgramOptions(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty())
        return std::nullopt;
    auto answer = AnswerCommandLine(args, programPaths());
    std::fputs(answer->out.c_str(), stdout);
    std::fputs(answer->err.c_str(), stderr);
    return answer->exitStatus;
}

} // namespace vermo::forms
