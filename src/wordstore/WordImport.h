// WordImport: adding the words of a user's text file (one word a line) to "UserSpik.bd" after
// checking every line; the errors of a file go to the report "Bad.txt".
#pragma once

#include "platform/FileChange.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vermo {

struct Runtime;

inline const char* const kImportCaption = "Пополнение базы данных слов";
inline const char* const kImportDoneCaption = "Пополнение базы данных слов успешно завершенно.";
// A file larger than this is refused before it is read (the dictionary holds far fewer words).
constexpr std::uintmax_t kMaxImportFileBytes = 64u * 1024 * 1024;

// The user's file may be Windows-1251 or UTF-8. It is read as UTF-8 when it begins with the
// UTF-8 byte order mark, or when it is valid UTF-8 holding at least one character outside ASCII
// and every such character is a Cyrillic letter (U+0400..U+04FF). Otherwise, and for plain
// ASCII, it is read as Windows-1251: Windows-1251 words can be valid UTF-8 by chance ("ЖЁЖЁ",
// C6 A8 C6 A8, is two Latin letters), but then hardly ever of Cyrillic letters only.
enum class TextEncoding { Windows1251, Utf8 };
TextEncoding DetectTextEncoding(std::string_view bytes);

// Calls onLine for every line of the file in Windows-1251 (a UTF-8 file converted, a character
// without a Windows-1251 letter becoming '?'), lines ending in CR LF, LF or CR; the byte order
// mark is dropped. A final line break ends the last line and starts none.
void ForEachImportLine(std::string_view bytes, TextEncoding encoding,
                       const std::function<void(std::string_view line)>& onLine);

// What the check makes of one line (Windows-1251).
enum class LineVerdict {
    Ignored,    // empty, or exactly one blank
    FirstBlank, // ". Первый символ ПРОБЕЛ"
    HasBlank,   // ". Надо убрать все ПРОБЕЛЫ"
    NotRussian, // ". Надо писать русские буквы"
    TooShort,   // ". Слово должно быть больше двух букв"
    FirstSign, // ". Слово не может начинаться с Ъ, Ы или Ь" (3..14 letters after a sign)
    Word,      // 3..14 Russian letters: to add
    TooLong,   // 15 letters or more: skipped, no error
};
LineVerdict CheckImportLine(std::string_view line);
// The ending of the report line of an error verdict; empty for the others.
const char* ImportErrorEnding(LineVerdict verdict);

// The word of a Word line in capitals: а..я become А..Я, Ё and ё become Е.
std::string NormaliseImportWord(std::string_view line);

// Ascending order by Windows-1251 codes, a shorter word before a longer one it begins.
void SortWordArray(std::vector<std::string>& words);

// What the import needs from the window besides the host.
struct ImportHooks {
    // Status panel 0 (the stage, "6" down to "0") and panel 1 (the number of words), UTF-8.
    std::function<void(int panel, const std::string& text)> setStatus;
    // What a file name beginning with "~" stands for; empty: "~" is a name like any other.
    std::filesystem::path homeDirectory;
};

// The file a typed name means: an absolute path as it is, "~" and "~/..." below the home
// directory, any other name in the working directory.
std::filesystem::path ImportFilePath(const std::filesystem::path& directory,
                                     const std::string& name,
                                     const std::filesystem::path& homeDirectory);

constexpr int kImportAbandoned = -1;

// Asks for the file name, checks the file, writes "Bad.txt" when it has errors, and appends the
// words that the dictionary does not hold to "UserSpik.bd" in one block at a record boundary
// (the whole file is replaced, so a kill leaves it either as it was or with every new word).
// Returns the number of words appended, or kImportAbandoned: no name, the file missing or
// unreadable, errors in the file, an input/output failure (shown with the system's reason;
// "UserSpik.bd" is then as it was) or a stop request.
int ImportWordList(const Runtime& runtime, const ImportHooks& hooks = {});

// The text of the closing message for a result of 0 or more, after seconds of waiting.
std::string ImportDoneText(long long seconds, int added);

} // namespace vermo
