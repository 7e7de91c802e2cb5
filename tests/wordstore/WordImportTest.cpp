// Word-list import: the encoding, the line rules, the report "Bad.txt" and the append to
// "UserSpik.bd", with the failures that must leave the dictionary whole.
#include "wordstore/WordImport.h"

#include "WordStoreFixture.h"
#include "platform/Cp1251.h"

namespace vermo {
namespace {

using testing::cp;
using testing::dictionaryBytes;

// Copies by length and not up to a terminator, so the zero bytes of the binary-file case reach the
// disk as written.
Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The encoding is detected from the same bytes that are split, so a BOM or Cyrillic letters in a
// literal decide how its lines are decoded. The results are Windows-1251 whichever encoding came
// in.
std::vector<std::string> linesOf(std::string_view bytes) {
    std::vector<std::string> lines;
    // Each line is copied into a string of its own, so the result does not depend on how long the
    // viewed bytes live.
    ForEachImportLine(bytes, DetectTextEncoding(bytes),
                      [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// Decodes a dictionary image into UTF-8 words in file order, so that tests can compare them with
// plain literals.
std::vector<std::string> wordsOf(const Bytes& file) {
    std::vector<std::string> words;
    // The bound takes whole records alone: a shorter tail is passed over in silence. A test that
    // cares about stray bytes must check the file size as well.
    for (std::size_t at = 0; at + kWordRecordSize <= file.size(); at += kWordRecordSize)
        words.push_back(cp1251ToUtf8(decodeWordRecord(file.data() + at)));
    return words;
}

// Without a BOM, the text must be valid UTF-8 and its non-ASCII characters must all be Cyrillic
// letters. Pure ASCII and empty input stay Windows-1251. With a BOM the letters no longer matter,
// as the last case shows.
TEST(ImportEncoding, Utf8OnlyWithABomOrCyrillicLettersAlone) {
    // The BOM is a literal of its own because a hex escape takes every hex digit that follows:
    // joined to "cat", the last escape would swallow the "ca".
    struct Case {
        std::string bytes;
        TextEncoding expected;
    } cases[] = {
        {cp("кот\r\nпёс\r\n"), TextEncoding::Windows1251},
        {"кот\nпёс\n", TextEncoding::Utf8},
        {"cat\ndog", TextEncoding::Windows1251},
        {"\xEF\xBB\xBF"
         "cat",
         TextEncoding::Utf8},
        {"кот\n" + cp("пёс"), TextEncoding::Windows1251}, // one Windows-1251 line spoils it
        {cp("ЁЖИК"), TextEncoding::Windows1251},
        {"", TextEncoding::Windows1251},
        // Valid UTF-8 by chance: C6 A8 is a Latin letter, not a Cyrillic one.
        {cp("ЖЁЖЁ\r\n"), TextEncoding::Windows1251},
        {"кот\nñandú", TextEncoding::Windows1251},
        {"кот—пёс", TextEncoding::Windows1251}, // a dash is no letter
        {"Ёжик\nїжак\nЪЕМ", TextEncoding::Utf8},
        {"\xEF\xBB\xBF"
         "ñandú",
         TextEncoding::Utf8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectTextEncoding(c.bytes), c.expected) << cp1251ToUtf8(c.bytes);
}

TEST(ImportLines, AllLineEndsAndUtf8ConvertedToWindows1251) {
    // CRLF counts as one line end, and a lone CR or LF as one too. The empty line between d and e
    // is kept, while the end after e does not start a further line.
    EXPECT_EQ(linesOf("a\r\nb\nc\rd\n\ne\r\n"),
              (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    // The first CR ends "a"; the second pairs with the LF and ends an empty line. Line numbers in
    // the report depend on this count.
    EXPECT_EQ(linesOf("a\r\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    // Empty input yields no lines at all, not one empty line.
    EXPECT_EQ(linesOf(""), std::vector<std::string>{});
    // The BOM must not become part of the first word. The euro sign exists in Windows-1251 as byte
    // 88, so it is converted and not replaced.
    EXPECT_EQ(linesOf("\xEF\xBB\xBF"
                      "кот\nпёс€\n"),
              (std::vector<std::string>{cp("кот"), cp("пёс") + "\x88"}));
    // A character with no Windows-1251 code becomes one question mark, however many UTF-8 bytes it
    // had: ñ and ú take two bytes each, yet give one mark each.
    EXPECT_EQ(linesOf("\xEF\xBB\xBF"
                      "кот\nñandú"),
              (std::vector<std::string>{cp("кот"), "?and?"}));
}

// The pairs of faults fix the order: blanks come before foreign characters, those before the
// length, and the length before the first sign. So "Ъ1" is NotRussian, "ьк" is TooShort, and a
// 15-letter word beginning with Ь is TooLong. A word has 3 to 14 letters.
TEST(ImportLines, TheFirstRuleThatFitsDecides) {
    struct Case {
        const char* line;
        LineVerdict verdict;
    } cases[] = {
        {"", LineVerdict::Ignored},
        {" ", LineVerdict::Ignored},
        {"  ", LineVerdict::FirstBlank},
        {" кот", LineVerdict::FirstBlank},
        {"кот пёс", LineVerdict::HasBlank},
        {"кот ", LineVerdict::HasBlank},
        {"cat", LineVerdict::NotRussian},
        {"кот1", LineVerdict::NotRussian},
        {"кот\t", LineVerdict::NotRussian},
        {"ко", LineVerdict::TooShort},
        {"к", LineVerdict::TooShort},
        {"кот", LineVerdict::Word},
        {"Ёлка", LineVerdict::Word},
        {"АБВГДЕЖЗИЙКЛМН", LineVerdict::Word},
        {"АБВГДЕЖЗИЙКЛМНО", LineVerdict::TooLong},
        {"ЪЕМ", LineVerdict::FirstSign},
        {"ыхх", LineVerdict::FirstSign},
        {"Ьабвгдежзийклм", LineVerdict::FirstSign},
        {"ьк", LineVerdict::TooShort},
        {"Ьабвгдежзийклмн", LineVerdict::TooLong}, // never added anyway
        {"Ъ1", LineVerdict::NotRussian},
        {"съел", LineVerdict::Word},
    };
    // The check works on Windows-1251, where a letter is one byte, so the length limits count
    // letters. The UTF-8 literal is used again just for the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(CheckImportLine(cp(c.line)), c.verdict) << c.line;
    // Normalising raises the case and turns Ё into Е, so both spellings match one dictionary
    // entry.
    EXPECT_EQ(NormaliseImportWord(cp("Ёлка")), cp("ЕЛКА"));
    // The small я is byte FF, the last code of the page, so this also covers the end of the letter
    // range.
    EXPECT_EQ(NormaliseImportWord(cp("пЁсёяЯ")), cp("ПЕСЕЯЯ"));
}

// The codes decide first: КОРА comes before КОТ because Р is D0 and Т is D2. Length matters just
// where one word begins another, as with КОТ and КОТЫ; the two-letter ЯК still comes last.
TEST(ImportLines, SortByCodesShorterFirst) {
    std::vector<std::string> words{cp("КОТЫ"), cp("ЯК"), cp("КОТ"), cp("АИСТ"), cp("КОРА")};
    SortWordArray(words);
    EXPECT_EQ(words,
              (std::vector<std::string>{cp("АИСТ"), cp("КОРА"), cp("КОТ"), cp("КОТЫ"), cp("ЯК")}));
}

// Runs whole imports against the scripted host and a temporary working directory, and keeps what
// the import reports to the status panels.
class ImportTest : public testing::WordStoreFixture {
  protected:
    // Holds the latest text for each panel; a later text replaces the earlier one.
    std::map<int, std::string> panels;
    ImportHooks hooks{[this](int panel, const std::string& text) { panels[panel] = text; }, {}};

    // Writes the file into the working directory, queues its name as the user's answer, then runs
    // the import. Tests that need a cancelled prompt, a missing file or another directory queue
    // the answer themselves.
    int import(std::string_view name, const std::string& content) {
        dir.write(name, bytesOf(content));
        host.texts.push_back(std::string(name));
        return ImportWordList(runtime, hooks);
    }
    // Needs at least one entry. The file-name prompt is recorded too, so after an import that
    // showed no message this is the prompt itself.
    const testing::Shown& lastShown() const { return host.shown.back(); }
};

TEST_F(ImportTest, NewWordIsAppendedOnceThenKnown) {
    dir.write(kWorkingDictionary, dictionaryBytes({"ДОМ"}));
    EXPECT_EQ(import("слова.txt", cp("кот\r\n")), 1);
    EXPECT_EQ(wordsOf(dictionary()), (std::vector<std::string>{"ДОМ", "КОТ"}));
    EXPECT_FALSE(exists(kImportReport));
    EXPECT_EQ(panels[0], "0");
    EXPECT_EQ(panels[1], "Количество добавляемых слов 1 к 1 уже известным словам.");
    EXPECT_FALSE(host.progressVisible);
    EXPECT_EQ(host.progressMaximum, 1);

    // The second run finds КОТ in the dictionary and returns 0, which means success with nothing
    // new, unlike kImportAbandoned.
    EXPECT_EQ(import("слова.txt", cp("кот\r\n")), 0);
    EXPECT_EQ(dictionary().size(), 2 * kWordRecordSize);
    // Neither run may show a message: the name prompts are the sole entries allowed.
    for (const testing::Shown& s : host.shown)
        EXPECT_EQ(s.kind, testing::Shown::TextInput);
}

TEST_F(ImportTest, WordsAreNormalisedSortedAndDuplicatesKept) {
    dir.write(kWorkingDictionary, dictionaryBytes({"ДОМ", "КОТ"}));
    // Blank-only lines and too long words are passed over; Ёлка becomes ЕЛКА.
    std::string file = cp("яблоко\nЁлка\n \nкот\nдом\nабрикос\nяблоко\nАБВГДЕЖЗИЙКЛМНОП\n");
    // Six of the eight lines are usable words. КОТ and ДОМ are known already, which leaves four;
    // яблоко stands twice in the file and is added twice, since words are compared with the
    // dictionary and not with each other.
    EXPECT_EQ(import("a.txt", file), 4);
    // The new words are sorted among themselves and put after the old ones; the old records keep
    // their places.
    EXPECT_EQ(wordsOf(dictionary()),
              (std::vector<std::string>{"ДОМ", "КОТ", "АБРИКОС", "ЕЛКА", "ЯБЛОКО", "ЯБЛОКО"}));
    // The panel counts the usable words before the known ones are taken out, hence 6 here against
    // a result of 4.
    EXPECT_EQ(panels[1], "Количество добавляемых слов 6 к 2 уже известным словам.");
}

TEST_F(ImportTest, Utf8FileIsReadAsUtf8) {
    dir.write(kWorkingDictionary, dictionaryBytes({"ДОМ"}));
    EXPECT_EQ(import("utf8.txt", "кот\nпёс\n"), 2);
    EXPECT_EQ(wordsOf(dictionary()), (std::vector<std::string>{"ДОМ", "КОТ", "ПЕС"}));
}

// Read as UTF-8, the line would turn into two characters that Windows-1251 lacks, and the import
// would be refused instead of adding a word.
TEST_F(ImportTest, Windows1251FileThatIsValidUtf8ByChanceIsReadAsWindows1251) {
    dir.write(kWorkingDictionary, dictionaryBytes({"ДОМ"}));
    EXPECT_EQ(import("ёж.txt", cp("ЖЁЖЁ\r\n")), 1);
    EXPECT_EQ(wordsOf(dictionary()), (std::vector<std::string>{"ДОМ", "ЖЕЖЕ"}));
}

TEST_F(ImportTest, AWordBeginningWithASignIsAnErrorOfItsOwn) {
    const Bytes before = dictionaryBytes({"ДОМ"});
    dir.write(kWorkingDictionary, before);
    // One faulty line is enough to refuse the whole file, although кот and съел are good words.
    EXPECT_EQ(import("знаки.txt", cp("кот\r\nЪЕМ\r\nсъел\r\nыхх\r\n")), kImportAbandoned);
    EXPECT_EQ(dictionary(), before);
    // The report is Windows-1251 with CRLF ends. It quotes words as they were typed, before
    // normalising, and has no P.S. when no word is too long.
    std::string report = cp("Проверка файла \"знаки.txt\" выявила ошибки:\r\n"
                            " \r\n"
                            "2-я строка: \"ЪЕМ\". Слово не может начинаться с Ъ, Ы или Ь\r\n"
                            "4-я строка: \"ыхх\". Слово не может начинаться с Ъ, Ы или Ь\r\n"
                            "__________________\r\n"
                            " \r\n");
    EXPECT_EQ(dir.read(kImportReport), bytesOf(report));
    EXPECT_EQ(lastShown().caption, "Ваш файл еще не назовешь БЕЗУПРЕЧНЫМ");
    EXPECT_NE(lastShown().text.find("в нем 2 ошибок"), std::string::npos);
    // The import stops before the comparison with the dictionary, so the panel text lacks the part
    // about known words.
    EXPECT_EQ(panels[1], "Количество добавляемых слов 2");
}

TEST_F(ImportTest, ErrorsGoToTheReportAndNothingIsAdded) {
    const Bytes before = dictionaryBytes({"ДОМ"});
    dir.write(kWorkingDictionary, before);
    dir.write(kImportReport, bytesOf("old report"));
    // Seven lines: four errors, one empty line, one good word and one word of 16 letters.
    std::string file = cp(" кот\r\n\r\nкот пёс\r\ncat\r\nко\r\nкит\r\nАБВГДЕЖЗИЙКЛМНОП\r\n");
    EXPECT_EQ(import("мой.txt", file), kImportAbandoned);

    EXPECT_EQ(dictionary(), before);
    // Line numbers count every line of the file, so the empty second line makes the next error
    // number 3. The too long word is no error and appears just as a count in the P.S. The exact
    // comparison also shows that the old report is replaced, not extended.
    std::string report = cp("Проверка файла \"мой.txt\" выявила ошибки:\r\n"
                            " \r\n"
                            "1-я строка: \" кот\". Первый символ ПРОБЕЛ\r\n"
                            "3-я строка: \"кот пёс\". Надо убрать все ПРОБЕЛЫ\r\n"
                            "4-я строка: \"cat\". Надо писать русские буквы\r\n"
                            "5-я строка: \"ко\". Слово должно быть больше двух букв\r\n"
                            "__________________\r\n"
                            " \r\n"
                            "P.S.  1 слов(а) будут игнорироваться, т.к. их длина >14 букв\r\n");
    EXPECT_EQ(dir.read(kImportReport), bytesOf(report));
    EXPECT_EQ(lastShown().kind, testing::Shown::Message);
    EXPECT_EQ(lastShown().caption, "Ваш файл еще не назовешь БЕЗУПРЕЧНЫМ");
    // The message box text breaks its lines with a lone CR, unlike the CRLF of the report.
    EXPECT_EQ(lastShown().text,
              "Проверка Вашего файла \"мой.txt\" выявила\rв нем 4 ошибок. Информация по каждой "
              "ошибке\rзаписалась в файл  \"Bad.txt\". Для продолжения действия\rпо добавлению "
              "новых слов надо исправить все ошибки.\r" +
                  (dir / "Bad.txt").string() +
                  "\r\rP.S.  1 слов(а) будут игнорироваться, т.к. их длина >14 букв");
    EXPECT_EQ(panels[1], "Количество добавляемых слов 1");
    EXPECT_EQ(panels[0], "5");
}

TEST_F(ImportTest, NoNameMissingFileAndBinaryFileLoseNothing) {
    const Bytes before = dictionaryBytes({"ДОМ"});
    dir.write(kWorkingDictionary, before);
    dir.write(kImportReport, bytesOf("old report"));

    host.texts.push_back(std::nullopt);
    EXPECT_EQ(ImportWordList(runtime, hooks), kImportAbandoned);
    // This answer is treated like a cancelled prompt, not as the name of a missing file.
    host.texts.push_back("XXXX");
    EXPECT_EQ(ImportWordList(runtime, hooks), kImportAbandoned);
    // The two entries are the two prompts: giving no name ends the import without a message.
    EXPECT_EQ(host.shown.size(), 2u);

    host.texts.push_back("нет.txt");
    EXPECT_EQ(ImportWordList(runtime, hooks), kImportAbandoned);
    EXPECT_EQ(lastShown().caption, kImportCaption);
    EXPECT_EQ(lastShown().text, "Файла с именем <<нет.txt>> не существует.\rВозможно Вы забыли "
                                "вписать его расширение.\rНапример \"Тратата.txt\".");

    // The explicit length 8 keeps the two zero bytes, at which a plain C string would end. The
    // literal is split after 7F because E and F are hex digits and would join the escape.
    EXPECT_EQ(import("prog.bin", std::string("\x7F"
                                             "ELF\x02\x01\x00\x00",
                                             8) +
                                     cp("кот")),
              kImportAbandoned);
    EXPECT_EQ(lastShown().caption, kImportCaption);
    EXPECT_NE(lastShown().text.find("нулевые байты"), std::string::npos);

    // Grows the same file to one byte over the limit. It still holds zero bytes, so the message
    // expected below also shows that the size is judged before the content.
    std::filesystem::resize_file(dir / "prog.bin", kMaxImportFileBytes + 1);
    host.texts.push_back("prog.bin");
    EXPECT_EQ(ImportWordList(runtime, hooks), kImportAbandoned);
    EXPECT_NE(lastShown().text.find("слишком большой"), std::string::npos);

    // A directory does exist under the given name, so the failure is shown as an Error and not as
    // a missing file.
    std::filesystem::create_directory(dir / "папка");
    host.texts.push_back("папка");
    EXPECT_EQ(ImportWordList(runtime, hooks), kImportAbandoned);
    EXPECT_EQ(lastShown().kind, testing::Shown::Error);

    // After all six attempts both files must be byte for byte the same: an import that never got
    // to check any lines has no right to touch an earlier report.
    EXPECT_EQ(dictionary(), before);
    EXPECT_EQ(dir.read(kImportReport), bytesOf("old report"));
}

// A clean file never puts a report in place, not even for a moment a kill could catch, and
// the report of an earlier import goes in the one change that brings the new words.
TEST_F(ImportTest, AStaleReportGoesWithTheNewWordsAndACleanFileWritesNone) {
    dir.write(kWorkingDictionary, dictionaryBytes({"ДОМ"}));
    dir.write(kImportReport, bytesOf("old report"));
    std::vector<std::string> steps;
    // Records renames as "from>to" and removals as "name>", since a removal has an empty target.
    // Other kinds of step are left out, so the list shows just the order in which files appear and
    // vanish.
    setFileStepHookForTesting([&](const FileStep& step) {
        if (step.kind == FileStepKind::Rename || step.kind == FileStepKind::Remove)
            steps.push_back(step.file.filename().string() + ">" + step.to.filename().string());
    });
    EXPECT_EQ(import("a.txt", cp("кот\n")), 1);
    // The temporary report goes first. The new dictionary and the removal of the old report then
    // both fall between the arrival of the journal and its removal; moving either outside would
    // split the one change in two.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"Bad.txt.tmp>", "Vermo.jrn.tmp>Vermo.jrn",
                                        "UserSpik.bak>UserSpik.bd", "Bad.txt>", "Vermo.jrn>"}));
    EXPECT_FALSE(exists(kImportReport));

    // Nothing new to add: the stale report goes all the same; a stopped import changes nothing.
    dir.write(kImportReport, bytesOf("old report"));
    EXPECT_EQ(import("a.txt", cp("кот\n")), 0);
    EXPECT_FALSE(exists(kImportReport));
    dir.write(kImportReport, bytesOf("old report"));
    // The stop comes with a new word and a stale report at hand, so either change would show up in
    // the checks below.
    host.stop = true;
    EXPECT_EQ(import("a.txt", cp("кит\n")), kImportAbandoned);
    // The hook holds a reference to the local list of steps and must be cleared before the test
    // ends; the fixture's destructor resets the write fault but not this hook.
    setFileStepHookForTesting(nullptr);
    EXPECT_EQ(dir.read(kImportReport), bytesOf("old report"));
    EXPECT_EQ(wordsOf(dictionary()), (std::vector<std::string>{"ДОМ", "КОТ"}));
    EXPECT_FALSE(exists("Bad.txt.tmp"));
}

TEST_F(ImportTest, EmptyFileAddsNothing) {
    dir.write(kWorkingDictionary, dictionaryBytes({"ДОМ"}));
    // An empty file is a successful import of nothing: the result is 0, not kImportAbandoned, and
    // no report is written.
    EXPECT_EQ(import("empty.txt", ""), 0);
    EXPECT_EQ(dictionary().size(), kWordRecordSize);
    EXPECT_FALSE(exists(kImportReport));
}

TEST_F(ImportTest, FailedAppendLeavesTheDictionaryAsItWas) {
    const Bytes before = dictionaryBytes({"ДОМ", "ЛЕС"});
    dir.write(kWorkingDictionary, before);
    // The fault matches the file name alone and stays in force until the fixture is destroyed.
    failWritesTo(kWorkingDictionary);
    EXPECT_EQ(import("a.txt", cp("кот\nкит\nпёс\n")), kImportAbandoned);
    EXPECT_EQ(dictionary(), before);
    EXPECT_EQ(lastShown().kind, testing::Shown::Error);
    EXPECT_NE(lastShown().text.find("UserSpik.bd"), std::string::npos);
    // The progress display must be closed on the failure path as well as after a success.
    EXPECT_FALSE(host.progressVisible);
}

// No dictionary is written beforehand. The import must report that and must not create a new one
// holding just the imported words.
TEST_F(ImportTest, MissingDictionaryIsReported) {
    EXPECT_EQ(import("a.txt", cp("кот\n")), kImportAbandoned);
    EXPECT_EQ(lastShown().kind, testing::Shown::Error);
    EXPECT_NE(lastShown().text.find("UserSpik.bd"), std::string::npos);
    EXPECT_FALSE(exists(kWorkingDictionary));
}

TEST_F(ImportTest, TornLastRecordIsReplacedAtTheRecordBoundary) {
    Bytes torn = dictionaryBytes({"ДОМ", "ЛЕС"});
    // Seven stray bytes after two whole records stand for an append that was cut short.
    torn.resize(torn.size() + 7, 0x55);
    dir.write(kWorkingDictionary, torn);
    EXPECT_EQ(import("a.txt", cp("кот\n")), 1);
    // The size check is needed because wordsOf skips a partial tail. Three whole records mean the
    // stray bytes are gone; had КОТ been added after them, it would start 7 bytes late and be
    // decoded wrongly.
    EXPECT_EQ(dictionary().size(), 3 * kWordRecordSize);
    EXPECT_EQ(wordsOf(dictionary()), (std::vector<std::string>{"ДОМ", "ЛЕС", "КОТ"}));
}

TEST_F(ImportTest, StopRequestAppendsNothing) {
    const Bytes before = dictionaryBytes({"ДОМ"});
    dir.write(kWorkingDictionary, before);
    // The stop is set before the import begins, and the result is kImportAbandoned and not 0, so a
    // caller can tell it from a run that found nothing new.
    host.stop = true;
    EXPECT_EQ(import("a.txt", cp("кот\n")), kImportAbandoned);
    EXPECT_EQ(dictionary(), before);
}

// A relative name is joined to the working directory and an absolute one replaces it. The tilde
// stands for the home directory when it comes first, a slash follows and a home is known;
// otherwise it is an ordinary character.
TEST(ImportFilePath, AbsoluteNamesAndTheHomeDirectory) {
    struct Case {
        const char* name;
        const char* home;
        const char* file;
    } cases[] = {
        {"слова.txt", "/home/u", "/work/слова.txt"},
        {"sub/a.txt", "/home/u", "/work/sub/a.txt"},
        {"/data/a.txt", "/home/u", "/data/a.txt"},
        {"~/a.txt", "/home/u", "/home/u/a.txt"},
        {"~/папка/a.txt", "/home/u", "/home/u/папка/a.txt"},
        {"~a.txt", "/home/u", "/work/~a.txt"},     // not the home directory
        {"~/a.txt", "", "/work/~/a.txt"},          // no home known
        {"a~/b.txt", "/home/u", "/work/a~/b.txt"}, // a tilde inside stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportFilePath("/work", c.name, c.home), std::filesystem::path(c.file)) << c.name;
}

TEST_F(ImportTest, AFileOutsideTheWorkingDirectoryIsReadByAbsolutePathOrTilde) {
    dir.write(kWorkingDictionary, dictionaryBytes({"ДОМ"}));
    // A second temporary directory, so the names cannot be found by looking in the working
    // directory. The first name contains a blank, which must survive.
    testing::TempDir elsewhere;
    elsewhere.write("мои слова.txt", bytesOf(cp("кот\r\n")));
    elsewhere.write("ещё.txt", bytesOf(cp("пёс\r\n")));

    host.texts.push_back((elsewhere / "мои слова.txt").string());
    EXPECT_EQ(ImportWordList(runtime, hooks), 1);

    // The same directory now serves as the home, so the tilde leads to a file the test controls
    // and not to the real home of whoever runs it.
    hooks.homeDirectory = elsewhere.path();
    host.texts.push_back("~/ещё.txt");
    EXPECT_EQ(ImportWordList(runtime, hooks), 1);
    EXPECT_EQ(wordsOf(dictionary()), (std::vector<std::string>{"ДОМ", "КОТ", "ПЕС"}));
    EXPECT_FALSE(exists(kImportReport));
}

TEST(ImportDoneText, BothTexts) {
    // With no new words the text says the wait was in vain, and does not announce that the program
    // will exit.
    EXPECT_EQ(ImportDoneText(3, 0),
              "Прождать 3 секунд ради того,\rчтобы понять, что все напрасно!!! \rЭто не шутка, "
              "просто все ваши новые слова\rдавно уже компьютеру известны.");
    // With new words the text gives their number and announces the exit. Zero seconds is a valid
    // time and is printed as it is.
    EXPECT_EQ(ImportDoneText(0, 12),
              "Прождать 0 секунд не каждый сможет\rради каких-то 12 новых слов.\rСейчас "
              "произойдет ВЫХОД из программы,\rчтобы Ваши изменения вступили в силу.");
}

} // namespace
} // namespace vermo
