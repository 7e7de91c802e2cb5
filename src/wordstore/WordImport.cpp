// WordImport: two passes over the user's file in memory, std::sort for the new words, one pass
// over the dictionary's records against a table of the new words' records, and one replacement
// of the dictionary by its whole records followed by the new words.
#include "wordstore/WordImport.h"

#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/RecordFile.h"
#include "platform/Runtime.h"
#include "wordstore/DictionaryEdits.h"
#include "wordstore/RecordAppend.h"
#include "wordstore/RecordKey.h"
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
// memory) to its temporary file, and put in place whole by close(); without it the temporary
// file goes and no report appears. Every line ends in CR LF.
class Report {
  public:
    explicit Report(const std::filesystem::path& file)
        : m_out(file, changeableFile(kImportReport)->temporary) {}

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
    explicit Pump(Host& host) : m_host(host) {}
    // True when the import must stop.
    bool operator()() {
        m_host.pumpEvents();
        return m_host.stopRequested();
    }

  private:
    Host& m_host;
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

namespace {

// One import under way: what its stages share.
struct ImportRun {
    const Runtime& runtime;
    const ImportHooks& hooks;
    Host& host = runtime.host;
    Pump pump{runtime.host};

    void status(int panel, const std::string& text) const {
        if (hooks.setStatus)
            hooks.setStatus(panel, text);
    }
};

// The user's file, as the name box gave it, read whole.
struct ImportSource {
    std::string name; // as typed, UTF-8
    Bytes bytes;
    std::string_view text() const {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
};

// The name asked, the file found, not too big, read and free of zero bytes; nullopt once the
// user was told why not (or gave no name).
std::optional<ImportSource> readImportSource(ImportRun& run) {
    Host& host = run.host;
    std::optional<std::string> answer = host.askFileName("Напишите имя файла с новыми словами",
                                                         "Файл должен быть текстовым", "XXXX");
    if (!answer || *answer == "XXXX" || answer->empty())
        return std::nullopt;
    const std::string& name = *answer;
    const std::filesystem::path file =
        ImportFilePath(run.runtime.directory, name, run.hooks.homeDirectory);

    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        host.showMessage(kImportCaption, notFoundText(name));
        return std::nullopt;
    }
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > kMaxImportFileBytes) {
        host.showMessage(kImportCaption,
                         "Файл <<" + name + ">> слишком большой: " + std::to_string(info.st_size) +
                             " байт.\rЗа один раз можно добавить слова из файла\rне больше " +
                             std::to_string(kMaxImportFileBytes / (1024 * 1024)) + " Мбайт.");
        return std::nullopt;
    }
    ReadResult read = readWholeFile(file);
    if (!read.status) {
        host.showError(read.status.error);
        return std::nullopt;
    }
    ImportSource source{name, std::move(read.bytes)};
    if (source.text().find('\0') != std::string_view::npos) {
        host.showMessage(kImportCaption, "Файл <<" + name +
                                             ">> не текстовый: в нем есть нулевые байты.\r"
                                             "Слова надо писать в обычном текстовом файле,\r"
                                             "по одному слову в строке.");
        return std::nullopt;
    }
    return source;
}

struct CheckCounts {
    long long errors = 0;
    long long toAdd = 0;
    long long tooLong = 0;
};

// The check pass: every error goes to the report as it is found; the report becomes "Bad.txt"
// only when there were errors, so a clean file never leaves one behind, not even after a kill.
// nullopt when the user stopped it or the report could not be written (reported).
std::optional<CheckCounts> checkImportLines(ImportRun& run, const ImportSource& source,
                                            TextEncoding encoding) {
    Report report(run.runtime.file(kImportReport));
    if (!report.open()) {
        run.host.showError(report.close().error);
        return std::nullopt;
    }
    const std::string nameCp = utf8ToCp1251Lossy(source.name);
    report.line(utf8ToCp1251Lossy("Проверка файла ") + kDq + nameCp + kDq +
                utf8ToCp1251Lossy(" выявила ошибки:"));
    report.line(" ");
    CheckCounts counts;
    long long lineNumber = 0;
    bool stopped = false;
    ForEachImportLine(source.text(), encoding, [&](std::string_view line) {
        if (stopped)
            return;
        ++lineNumber;
        if (run.pump()) {
            stopped = true;
            return;
        }
        LineVerdict verdict = CheckImportLine(line);
        if (verdict == LineVerdict::Word)
            ++counts.toAdd;
        else if (verdict == LineVerdict::TooLong)
            ++counts.tooLong;
        else if (verdict != LineVerdict::Ignored) {
            ++counts.errors;
            std::string entry = std::to_string(lineNumber) + utf8ToCp1251Lossy("-я строка: ") +
                                kDq + std::string(line) + kDq +
                                utf8ToCp1251Lossy(ImportErrorEnding(verdict));
            report.line(entry);
        }
    });
    report.line("__________________");
    report.line(" ");
    if (counts.tooLong > 0)
        report.line(utf8ToCp1251Lossy(psLine(counts.tooLong)));
    if (stopped)
        return std::nullopt;
    if (counts.errors == 0)
        return counts;
    if (IoStatus written = report.close(); !written) {
        run.host.showError(written.error);
        return std::nullopt;
    }
    return counts;
}

// The message of a file with errors: where the report is, and the words too long.
void tellImportErrors(ImportRun& run, const std::string& name, const CheckCounts& counts) {
    std::string text = "Проверка Вашего файла " + std::string(1, kDq) + name + kDq +
                       " выявила\rв нем " + std::to_string(counts.errors) +
                       " ошибок. Информация по каждой ошибке\rзаписалась в файл  " + kDq +
                       kImportReport + kDq +
                       ". Для продолжения действия\rпо добавлению новых слов надо исправить "
                       "все ошибки.\r" +
                       run.runtime.file(kImportReport).string();
    if (counts.tooLong > 0)
        text += "\r\r" + psLine(counts.tooLong);
    run.host.showMessage("Ваш файл еще не назовешь БЕЗУПРЕЧНЫМ", text);
}

// The working dictionary's records as they are.
struct KnownWords {
    Bytes records;
};

std::optional<KnownWords> readKnownWords(ImportRun& run, const std::string& countText) {
    ReadResult read = readWholeFile(run.runtime.file(kWorkingDictionary));
    if (!read.status) {
        run.host.showError(read.status.error);
        return std::nullopt;
    }
    KnownWords known{std::move(read.bytes)};
    const std::size_t records = recordCount(known.records);
    run.status(1, countText + " к " + std::to_string(records) + " уже известным словам.");
    run.status(0, "1");
    return known;
}

// The sorted new words the dictionary does not know yet, with the progress per word; nullopt
// when the user stopped. The new words' records are looked up as the dictionary's records pass
// by once, so the time grows with the dictionary and not with its sorting.
std::optional<std::vector<std::string>>
unknownWords(ImportRun& run, const std::vector<std::string>& newWords, const Bytes& known) {
    std::vector<RecordKey> keys;
    keys.reserve(newWords.size());
    RecordKeyTable inDictionary(newWords.size());
    for (const std::string& word : newWords) {
        keys.push_back(recordKeyOf(WordRecord::make(word, {}).bytes.data()));
        inDictionary[keys.back()] = 0;
    }
    // Only a valid record can hold a new word's key: its letters are those of the word.
    for (std::size_t r = 0; r < recordCount(known); ++r)
        if (std::uint32_t* found = inDictionary.find(recordKeyOf(recordAt(known, r))))
            *found = 1;

    run.host.showProgress(static_cast<int>(newWords.size()), 0);
    std::vector<std::string> result;
    for (std::size_t i = 0; i < newWords.size(); ++i) {
        if (run.pump()) {
            run.host.hideProgress();
            return std::nullopt;
        }
        run.host.setProgress(static_cast<int>(i + 1));
        if (*inDictionary.find(keys[i]) == 0)
            result.push_back(newWords[i]);
    }
    return result;
}

// The whole new dictionary replaces the old one, and the report of an earlier import goes in
// the same change: a kill leaves the dictionary old or new, never with a part of the words or
// a torn record, and never the new words beside a report of errors.
IoStatus appendImportedWords(ImportRun& run, Bytes records, const std::vector<std::string>& words) {
    Bytes block;
    block.reserve(words.size() * kWordRecordSize);
    for (const std::string& word : words) {
        WordRecord record = WordRecord::make(word, {});
        block.insert(block.end(), record.bytes.begin(), record.bytes.end());
    }
    std::vector<FileEdit> edits = {
        FileEdit::replace(kWorkingDictionary, withRecordsAppended(std::move(records), block.data(),
                                                                  block.size(), kWordRecordSize))};
    if (entryKind(run.runtime.file(kImportReport)) != EntryKind::Absent)
        edits.push_back(FileEdit::remove(kImportReport));
    return changeFiles(run.runtime.directory, edits);
}

} // namespace

int ImportWordList(const Runtime& runtime, const ImportHooks& hooks) {
    ImportRun run{runtime, hooks};
    std::optional<ImportSource> source = readImportSource(run);
    if (!source)
        return kImportAbandoned;
    const TextEncoding encoding = DetectTextEncoding(source->text());

    run.status(0, "6");
    std::optional<CheckCounts> counts = checkImportLines(run, *source, encoding);
    if (!counts)
        return kImportAbandoned;
    const std::string countText = "Количество добавляемых слов " + std::to_string(counts->toAdd);
    run.status(1, countText);
    run.status(0, "5");
    if (counts->errors > 0) {
        tellImportErrors(run, source->name, *counts);
        return kImportAbandoned;
    }

    // A clean file: the words come in, and the report of an earlier import goes with them.
    std::vector<std::string> newWords;
    newWords.reserve(static_cast<std::size_t>(counts->toAdd));
    ForEachImportLine(source->text(), encoding, [&](std::string_view line) {
        if (CheckImportLine(line) == LineVerdict::Word)
            newWords.push_back(NormaliseImportWord(line));
    });
    if (run.pump())
        return kImportAbandoned;
    run.status(0, "4");
    run.status(0, "3");
    SortWordArray(newWords);
    if (run.pump())
        return kImportAbandoned;

    run.status(0, "2");
    std::optional<KnownWords> known = readKnownWords(run, countText);
    if (!known || run.pump())
        return kImportAbandoned;

    run.status(0, "0");
    std::optional<std::vector<std::string>> result = unknownWords(run, newWords, known->records);
    if (!result)
        return kImportAbandoned;
    IoStatus written = !result->empty()
                           ? appendImportedWords(run, std::move(known->records), *result)
                       : entryKind(runtime.file(kImportReport)) != EntryKind::Absent
                           ? changeFiles(runtime.directory, {FileEdit::remove(kImportReport)})
                           : IoStatus{};
    if (!written) {
        run.host.hideProgress();
        run.host.showError(written.error);
        return kImportAbandoned;
    }
    run.host.hideProgress();
    return static_cast<int>(result->size());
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
