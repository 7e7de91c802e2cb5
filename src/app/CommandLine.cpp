// CommandLine: the help and version texts, in Russian like the rest of the program.
#include "app/CommandLine.h"

namespace vermo {

// Finds the working directory and builds the texts and exit statuses for the terminal options.
// Nothing is printed here: AnswerCommandLine hands back the text for each stream, and an empty
// answer lets the game start. An XDG or home variable that is set but empty counts as unset.
std::filesystem::path WorkingDirectoryFor(const char* xdgDataHome, const char* home) {
    std::filesystem::path base;
    if (xdgDataHome && *xdgDataHome)
        base = xdgDataHome;
    else
        base = std::filesystem::path(home && *home ? home : "~") / ".local" / "share";
    return base / "vermo";
}

namespace {

std::string versionLine() {
    return std::string("Вермо ") + VERMO_VERSION + "\n";
}

// Both directories are put into the text as given, so the help shows the paths of this very run.
std::string helpText(const ProgramPaths& paths) {
    return versionLine() +
           "Игра в слова «Балда» против Мастера, поиск слов для кроссвордов, статистика "
           "словаря\nи хит-парад.\n"
           "\n"
           "Использование: vermo [ПАРАМЕТР]\n"
           "\n"
           "  -h, --help     показать эту справку и выйти\n"
           "      --version  показать версию программы и выйти\n"
           "\n"
           "Без параметров vermo запускает игру. Она работает в рабочем каталоге\n"
           "  " +
           paths.workingDirectory.string() +
           "\n"
           "где лежат Ваши файлы: рабочий словарь UserSpik.bd, список слов на контроле\n"
           "Kontrol.bd, настройки Prop.b01, хит-парад HitParad.Rez, файл новых слов New.txt\n"
           "и список ошибок, найденных при пополнении словаря из файла, Bad.txt. Файлы\n"
           "поставки (тексты справки и исходный словарь Istok.vm0) лежат в каталоге\n"
           "  " +
           paths.shippedFiles.string() +
           "\n"
           "и перед каждым запуском кладутся в рабочий каталог, если они там изменились;\n"
           "Ваши файлы при этом не меняются.\n"
           "\n"
           "Подробнее: man 6 vermo\n";
}

} // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& args,
                                                   const ProgramPaths& paths) {
    if (args.empty())
        return std::nullopt;
    auto known = [](const std::string& arg) {
        return arg == "--help" || arg == "-h" || arg == "--version";
    };
    // An option is answered only when it stands alone; "--help --version" falls through to the
    // error below although both are known.
    if (args.size() == 1 && known(args[0])) {
        if (args[0] == "--version")
            return CommandLineAnswer{
                0, versionLine() + "Лицензия: GNU GPL версии 3 или любой более поздней.\n", {}};
        return CommandLineAnswer{0, helpText(paths), {}};
    }
    // This wording remains when all the arguments are known but there are too many, and it names
    // the last one. The loop replaces it with the first unknown argument, if there is one.
    std::string reason = "vermo: лишний параметр «" + args.back() + "»\n";
    for (const std::string& arg : args)
        if (!known(arg)) {
            reason = "vermo: неизвестный параметр «" + arg + "»\n";
            break;
        }
    // Status 2 goes with an empty out, so the message reaches standard error only.
    return CommandLineAnswer{2, {}, reason + "Справка: vermo --help\n"};
}

} // namespace vermo
