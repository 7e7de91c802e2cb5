// ProgramOptions: where the files live, found from the environment and the program's place.
#include "forms/ProgramOptions.h"

#include "app/CommandLine.h"
#include "app/ShippedFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace vermo::forms {

namespace {

// Finds the shipped and the working folder, answers command line options from them, and prepares
// the working folder for a start. Both answerProgramOptions and enterWorkingDirectory use the same
// two lookups, so they name the same folders. Only enterWorkingDirectory lays files and changes
// the current directory.
const char* const kLauncherMark = "VERMO_FROM_LAUNCHER";

std::filesystem::path workingDirectory() {
    return WorkingDirectoryFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

} // namespace

// No path of the build machine is built into the program: a build tree has a link beside it.
std::filesystem::path shippedFilesFolder() {
    std::error_code error;
    const std::filesystem::path here =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error)
        return {};
    const std::filesystem::path inBuildTree = here / VERMO_SHIPPED_IN_BUILD_TREE;
    // The error_code overload does not throw: a missing link simply gives false, and the installed
    // place is used.
    if (std::filesystem::is_directory(inBuildTree, error))
        return std::filesystem::weakly_canonical(inBuildTree, error);
    // The path is tidied as text only, without a look at the disk, so the folder returned here
    // need not exist.
    return (here / VERMO_SHIPPED_FROM_PROGRAM).lexically_normal();
}

std::optional<int> answerProgramOptions(int argc, char** argv) {
    // With argc 0 there is no program name to skip, and the range stays empty; with argc 3 the two
    // arguments after the name are taken.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    auto answer = AnswerCommandLine(args, {workingDirectory(), shippedFilesFolder()});
    if (!answer)
        return std::nullopt;
    std::fputs(answer->out.c_str(), stdout);
    std::fputs(answer->err.c_str(), stderr);
    return answer->exitStatus;
}

bool takeLauncherMark() {
    // Only the presence of the variable counts, so an empty value is a mark too. It is tested
    // before unsetenv removes it.
    const bool marked = std::getenv(kLauncherMark) != nullptr;
    ::unsetenv(kLauncherMark);
    return marked;
}

std::optional<std::string> enterWorkingDirectory() {
    const std::filesystem::path working = workingDirectory();
    const std::filesystem::path shipped = shippedFilesFolder();
    // The files are laid before the move, so a failure here returns with the current directory
    // unchanged.
    if (IoStatus laid = layShippedFiles(shipped, working); !laid)
        return "Не удаётся положить файлы поставки из " + shipped.string() + " в рабочий каталог " +
               working.string() + ": " + laid.error;
    if (::chdir(working.c_str()) != 0)
        return "Не удаётся перейти в рабочий каталог " + working.string() + ": " +
               std::strerror(errno);
    return std::nullopt;
}

} // namespace vermo::forms
