// WordImport: two passes over the user's file in memory, std::sort for the word arrays, a
// linear merge against the sorted dictionary and one replacement of the dictionary by its whole
// records followed by the new words.
#include "wordstore/WordImport.h"

#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/RecordFile.h"
#include "platform/Runtime.h"
#include "wordstore/DictionaryEdits.h"
#include "wordstore/RecordAppend.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace vermo {

namespace {

constexpr char kDq = '"';
constexpr unsigned char kBlank = 0x20;
constexpr unsigned char kCapitalYo = 0xA8;
constexpr unsigned char kSmallYo = 0xB8;
constexpr unsigned char kCapitalYe = 0xC5;
const std::string_view kBom = "\xEF\xBB\xBF";

bool isRussianLetter(unsigned char c) {
    return c >= 0xC0 || c == kCapitalYo || c == kSmallYo;
}

// The length of the valid UTF-8 sequence at p (strict: no overlong forms, no surrogates,
// nothing above U+10FFFF), 0 when there is none.
std::size_t validUtf8Sequence(const unsigned char* p, std::size_t left) {
    unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            low = 0xA0;
        if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            low = 0x90;
        if (b == 0xF4)
            high = 0x8F;
    } else
        return 0;
    if (left < n || p[1] < low || p[1] > high)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return n;
}

// The letters of the Cyrillic block (its signs and combining marks U+0482..U+0489 are none).
bool isCyrillicLetter(char32_t code) {
    return code >= 0x400 && code <= 0x4FF && !(code >= 0x482 && code <= 0x489);
}

// Ъ, Ы, Ь and ъ, ы, ь begin no Russian word.
bool isSign(unsigned char c) {
    return (c >= 0xDA && c <= 0xDC) || (c >= 0xFA && c <= 0xFC);
}

// The report "Bad.txt", written as it is composed (a file of many bad lines is no burden on
// memory) to its temporary file, and put in place whole. Every line ends in CR LF.
class Report {
  public:
    explicit Report(const std::filesystem::path& file) : m_out(file) {}

    bool open() const { return m_out.isOpen(); }
    void line(std::string_view cp1251) {
        m_out.write(reinterpret_cast<const unsigned char*>(cp1251.data()), cp1251.size());
        m_out.write(reinterpret_cast<const unsigned char*>("\r\n"), 2);
    }
    // The status carries the first failure of all the writes.
    IoStatus close() { return m_out.commit(); }

  private:
    FileReplacement m_out;
};

// The event pump of the long loops, with the question whether to stop.
class Pump {
  public:
    Pump(Host& host, const ImportHooks& hooks) : m_host(host), m_hooks(hooks) {}
    // True when the import must stop.
    bool operator()() {
        m_host.pumpEvents();
        return m_hooks.stopRequested && m_hooks.stopRequested();
    }

  private:
    Host& m_host;
    const ImportHooks& m_hooks;
};

std::string notFoundText(const std::string& name) {
    return "Файла с именем <<" + name +
           ">> не существует.\rВозможно Вы забыли вписать его "
           "расширение.\rНапример " +
           kDq + "Тратата.txt" + kDq + ".";
}

std::string psLine(long long tooLong) {
    return "P.S.  " + std::to_string(tooLong) +
           " слов(а) будут игнорироваться, т.к. их длина >14 букв";
}

} // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) {
    if (bytes.substr(0, kBom.size()) == kBom)
        return TextEncoding::Utf8;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    bool nonAscii = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t n = validUtf8Sequence(p + at, bytes.size() - at);
        if (n == 0)
            return TextEncoding::Windows1251;
        if (n > 1) {
            // A valid sequence is no proof: Windows-1251 "ЖЁ" (C6 A8) is valid UTF-8 for a
            // Latin letter. A word list in UTF-8 holds Cyrillic letters and nothing else.
            if (n != 2 || !isCyrillicLetter(
                              static_cast<char32_t>((p[at] & 0x1Fu) << 6 | (p[at + 1] & 0x3Fu))))
                return TextEncoding::Windows1251;
            nonAscii = true;
        }
        at += n;
    }
    return nonAscii ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

void ForEachImportLine(std::string_view bytes, TextEncoding encoding,
                       const std::function<void(std::string_view line)>& onLine) {
    if (encoding == TextEncoding::Utf8 && bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    std::string converted;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        if (encoding == TextEncoding::Utf8) {
            converted = utf8ToCp1251Lossy(line);
            onLine(converted);
        } else {
            onLine(line);
        }
        at = end;
        if (at < bytes.size() && bytes[at] == '\r')
            ++at;
        if (at < bytes.size() && bytes[at] == '\n')
            ++at;
    }
}

LineVerdict CheckImportLine(std::string_view line) {
    if (line.empty() || line == " ")
        return LineVerdict::Ignored;
    if (static_cast<unsigned char>(line[0]) == kBlank)
        return LineVerdict::FirstBlank;
    if (line.find(' ') != std::string_view::npos)
        return LineVerdict::HasBlank;
    for (char c : line)
        if (!isRussianLetter(static_cast<unsigned char>(c)))
            return LineVerdict::NotRussian;
    if (line.size() <= 2)
        return LineVerdict::TooShort;
    if (line.size() <= static_cast<std::size_t>(kMaxWordLength))
        // The statistics and the game know no word that begins with a sign.
        return isSign(static_cast<unsigned char>(line[0])) ? LineVerdict::FirstSign
                                                           : LineVerdict::Word;
    return LineVerdict::TooLong;
}

const char* ImportErrorEnding(LineVerdict verdict) {
    switch (verdict) {
    case LineVerdict::FirstBlank:
        return ". Первый символ ПРОБЕЛ";
    case LineVerdict::HasBlank:
        return ". Надо убрать все ПРОБЕЛЫ";
    case LineVerdict::NotRussian:
        return ". Надо писать русские буквы";
    case LineVerdict::TooShort:
        return ". Слово должно быть больше двух букв";
    case LineVerdict::FirstSign:
        return ". Слово не может начинаться с Ъ, Ы или Ь";
    default:
        return "";
    }
}

std::string NormaliseImportWord(std::string_view line) {
    std::string word(line);
    for (char& c : word) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 0xE0)
            b = static_cast<unsigned char>(b - 32);
        if (b == kCapitalYo || b == kSmallYo)
            b = kCapitalYe;
        c = static_cast<char>(b);
    }
    return word;
}

void SortWordArray(std::vector<std::string>& words) {
    // std::string compares its characters as unsigned char: Windows-1251 code order.
    std::sort(words.begin(), words.end());
}

std::filesystem::path ImportFilePath(const std::filesystem::path& directory,
                                     const std::string& name,
                                     const std::filesystem::path& homeDirectory) {
    if (!homeDirectory.empty() && (name == "~" || name.rfind("~/", 0) == 0))
        return homeDirectory / std::filesystem::path(name.substr(name.size() > 1 ? 2 : 1));
    // An absolute name replaces the directory.
    return directory / std::filesystem::path(name);
}

int ImportWordList(const Runtime& runtime, const ImportHooks& hooks) {
    Host& host = runtime.host;
    auto status = [&](int panel, const std::string& text) {
        if (hooks.setStatus)
            hooks.setStatus(panel, text);
    };
    Pump pump(host, hooks);

    std::optional<std::string> answer = host.askFileName("Напишите имя файла с новыми словами",
                                                         "Файл должен быть текстовым", "XXXX");
    if (!answer || *answer == "XXXX" || answer->empty())
        return kImportAbandoned;
    const std::string& name = *answer;
    const std::filesystem::path file = ImportFilePath(runtime.directory, name, hooks.homeDirectory);

    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        host.showMessage(kImportCaption, notFoundText(name));
        return kImportAbandoned;
    }
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > kMaxImportFileBytes) {
        host.showMessage(kImportCaption,
                         "Файл <<" + name + ">> слишком большой: " + std::to_string(info.st_size) +
                             " байт.\rЗа один раз можно добавить слова из файла\rне больше " +
                             std::to_string(kMaxImportFileBytes / (1024 * 1024)) + " Мбайт.");
        return kImportAbandoned;
    }
    ReadResult read = readWholeFile(file);
    if (!read.status) {
        host.showError(read.status.error);
        return kImportAbandoned;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(read.bytes.data()),
                                 read.bytes.size());
    if (bytes.find('\0') != std::string_view::npos) {
        host.showMessage(kImportCaption, "Файл <<" + name +
                                             ">> не текстовый: в нем есть нулевые байты.\r"
                                             "Слова надо писать в обычном текстовом файле,\r"
                                             "по одному слову в строке.");
        return kImportAbandoned;
    }
    const TextEncoding encoding = DetectTextEncoding(bytes);

    // The check pass: every error goes to the report as it is found.
    status(0, "6");
    Report report(runtime.file(kImportReport));
    if (!report.open()) {
        host.showError(report.close().error);
        return kImportAbandoned;
    }
    const std::string nameCp = utf8ToCp1251Lossy(name);
    report.line(utf8ToCp1251Lossy("Проверка файла ") + kDq + nameCp + kDq +
                utf8ToCp1251Lossy(" выявила ошибки:"));
    report.line(" ");
    long long errors = 0, toAdd = 0, tooLong = 0, lineNumber = 0;
    bool stopped = false;
    ForEachImportLine(bytes, encoding, [&](std::string_view line) {
        if (stopped)
            return;
        ++lineNumber;
        if (pump()) {
            stopped = true;
            return;
        }
        LineVerdict verdict = CheckImportLine(line);
        if (verdict == LineVerdict::Word)
            ++toAdd;
        else if (verdict == LineVerdict::TooLong)
            ++tooLong;
        else if (verdict != LineVerdict::Ignored) {
            ++errors;
            std::string entry = std::to_string(lineNumber) + utf8ToCp1251Lossy("-я строка: ") +
                                kDq + std::string(line) + kDq +
                                utf8ToCp1251Lossy(ImportErrorEnding(verdict));
            report.line(entry);
        }
    });
    report.line("__________________");
    report.line(" ");
    if (tooLong > 0)
        report.line(utf8ToCp1251Lossy(psLine(tooLong)));
    IoStatus written = report.close();
    if (stopped) {
        removeFile(runtime.file(kImportReport));
        return kImportAbandoned;
    }
    if (!written) {
        host.showError(written.error);
        return kImportAbandoned;
    }
    std::string countText = "Количество добавляемых слов " + std::to_string(toAdd);
    status(1, countText);
    status(0, "5");

    if (errors > 0) {
        std::string text = "Проверка Вашего файла " + std::string(1, kDq) + name + kDq +
                           " выявила\rв нем " + std::to_string(errors) +
                           " ошибок. Информация по каждой ошибке\rзаписалась в файл  " + kDq +
                           kImportReport + kDq +
                           ". Для продолжения действия\rпо добавлению новых слов надо исправить "
                           "все ошибки.\r" +
                           runtime.file(kImportReport).string();
        if (tooLong > 0)
            text += "\r\r" + psLine(tooLong);
        host.showMessage("Ваш файл еще не назовешь БЕЗУПРЕЧНЫМ", text);
        return kImportAbandoned;
    }

    // A clean file: the report goes, the words come in.
    if (IoStatus removed = removeFile(runtime.file(kImportReport)); !removed) {
        host.showError(removed.error);
        return kImportAbandoned;
    }
    std::vector<std::string> newWords;
    newWords.reserve(static_cast<std::size_t>(toAdd));
    ForEachImportLine(bytes, encoding, [&](std::string_view line) {
        if (!stopped && CheckImportLine(line) == LineVerdict::Word)
            newWords.push_back(NormaliseImportWord(line));
    });
    if (pump())
        return kImportAbandoned;

    status(0, "4");
    status(0, "3");
    SortWordArray(newWords);
    if (pump())
        return kImportAbandoned;

    status(0, "2");
    const std::filesystem::path dictionary = runtime.file(kWorkingDictionary);
    ReadResult records = readWholeFile(dictionary);
    if (!records.status) {
        host.showError(records.status.error);
        return kImportAbandoned;
    }
    std::size_t recordCount = records.bytes.size() / kWordRecordSize;
    status(1, countText + " к " + std::to_string(recordCount) + " уже известным словам.");
    std::vector<std::string> known;
    known.reserve(recordCount);
    for (std::size_t r = 0; r < recordCount; ++r) {
        std::string word = decodeWordRecord(records.bytes.data() + r * kWordRecordSize);
        if (!word.empty())
            known.push_back(std::move(word));
    }

    status(0, "1");
    SortWordArray(known);
    if (pump())
        return kImportAbandoned;

    status(0, "0");
    host.showProgress(static_cast<int>(newWords.size()), 0);
    std::vector<std::string> result;
    {
        std::size_t p = 0;
        for (std::size_t i = 0; i < newWords.size(); ++i) {
            if (pump()) {
                host.hideProgress();
                return kImportAbandoned;
            }
            host.setProgress(static_cast<int>(i + 1));
            const std::string& word = newWords[i];
            while (p < known.size() && known[p] < word)
                ++p;
            if (p < known.size() && known[p] == word)
                continue;
            result.push_back(word);
        }
    }

    if (!result.empty()) {
        Bytes block;
        block.reserve(result.size() * kWordRecordSize);
        for (const std::string& word : result) {
            WordRecord record = WordRecord::make(word, {});
            block.insert(block.end(), record.bytes.begin(), record.bytes.end());
        }
        // The whole new dictionary replaces the old one: a kill leaves it old or new, never
        // with a part of the words or a torn record.
        IoStatus appended = changeFiles(
            runtime.directory,
            {FileEdit::replace(kWorkingDictionary,
                               withRecordsAppended(std::move(records.bytes), block.data(),
                                                   block.size(), kWordRecordSize),
                               kDictionaryTemp)});
        if (!appended) {
            host.hideProgress();
            host.showError(appended.error);
            return kImportAbandoned;
        }
    }
    host.hideProgress();
    return static_cast<int>(result.size());
}

std::string ImportDoneText(long long seconds, int added) {
    const std::string s = std::to_string(seconds);
    if (added == 0)
        return "Прождать " + s +
               " секунд ради того,\rчтобы понять, что все напрасно!!! \rЭто не шутка, просто "
               "все ваши новые слова\rдавно уже компьютеру известны.";
    return "Прождать " + s + " секунд не каждый сможет\rради каких-то " + std::to_string(added) +
           " новых слов.\rСейчас произойдет ВЫХОД из программы,\rчтобы Ваши изменения вступили в "
           "силу.";
}

} // namespace vermo
