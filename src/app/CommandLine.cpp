// CommandLine: the help and version texts, in Russian like the rest of the program.
#include "app/CommandLine.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace vermo {

// Builds the launcher's answer for command lines that end without a game. AnswerCommandLine first
// sifts out what belongs to Qt, using the option tables, and judges the arguments left over: none
// means the game starts, one known option gives its text with status 0, anything else gives an
// error with status 2. Nothing is printed here; the texts go back in CommandLineAnswer, and the
// paths shown in the help come in from the caller.
std::filesystem::path WorkingDirectoryFor(const char* xdgDataHome, const char* home) {
    std::filesystem::path base;
    // An empty variable counts as an unset one, so XDG_DATA_HOME="" still leads to the directory
    // under home.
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

// Opens with the same line that --version prints and sets the two paths in as they were given,
// without checking that the directories exist.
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
           "Принимаются и стандартные параметры Qt, например -style СТИЛЬ, -platform\n"
           "ПЛАТФОРМА, -reverse (письмо справа налево).\n"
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

// Qt's standard options, which QApplication takes off the command line itself; those in
// the first list take the next argument as their value, the -style kind also "=VALUE".
const char* const kToolkitOptionsWithValue[] = {
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
    "-display",         "-geometry",           "-name",          "-visual",
    "-style",           "-stylesheet"};
const char* const kToolkitFlags[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
// The "=" belongs to the prefix: "-style=fusion" matches, while "-styled" matches none of these
// and ends as an unknown argument.
const char* const kToolkitOptionsWithEquals[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

bool startsWith(const std::string& text, std::string_view start) {
    // compare cuts the range at the end of text, so an argument shorter than start is unequal and
    // does not throw.
    return text.compare(0, start.size(), start) == 0;
}

} // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& all,
                                                   const ProgramPaths& paths) {
    std::vector<std::string> args;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string& arg = all[i];
        auto is = [&arg](const char* name) { return arg == name; };
        auto begins = [&arg](const char* start) { return startsWith(arg, start); };
        if (std::any_of(std::begin(kToolkitFlags), std::end(kToolkitFlags), is) ||
            std::any_of(std::begin(kToolkitOptionsWithEquals), std::end(kToolkitOptionsWithEquals),
                        begins))
            continue;
        if (std::any_of(std::begin(kToolkitOptionsWithValue), std::end(kToolkitOptionsWithValue),
                        is)) {
            // This returns at once, so "--help -style" gives the error and not the help.
            if (i + 1 == all.size())
                return CommandLineAnswer{2,
                                         {},
                                         "vermo: у параметра «" + arg +
                                             "» нет значения\nСправка: vermo --help\n"};
            // Steps over the value as well, whatever it looks like: in "-style --help" the --help
            // is taken as the style's value, and the game starts.
            ++i;
            continue;
        }
        args.push_back(arg);
    }
    if (args.empty())
        return std::nullopt;
    auto known = [](const std::string& arg) {
        return arg == "--help" || arg == "-h" || arg == "--version";
    };
    if (args.size() == 1 && known(args[0])) {
        if (args[0] == "--version")
            return CommandLineAnswer{
                0, versionLine() + "Лицензия: GNU GPL версии 3 или любой более поздней.\n", {}};
        return CommandLineAnswer{0, helpText(paths), {}};
    }
    // This first reason survives only when the arguments are all known, that is, when there are
    // two or more of them: "--help --version" blames "--version". Otherwise the loop replaces it
    // with the first unknown argument, so "--help foo bar" blames "foo".
    std::string reason = "vermo: лишний параметр «" + args.back() + "»\n";
    for (const std::string& arg : args)
        if (!known(arg)) {
            reason = "vermo: неизвестный параметр «" + arg + "»\n";
            break;
        }
    return CommandLineAnswer{2, {}, reason + "Справка: vermo --help\n"};
}

} // namespace vermo
