// Judgement: first letters, two-letter and long words, the questions about a new word, the
// similar-word list and remembering a word.
#include "wordstore/Judgement.h"
#include "wordstore/ControlList.h"

#include "WordStoreFixture.h"
#include "platform/Cp1251.h"

namespace vermo {
namespace {

using testing::cp;
using testing::cpWord;
using testing::dictionaryBytes;
using testing::Shown;

// Checks how a proposed word is admitted or refused, and what the player is asked and told on the
// way. A test may first fill the dictionary file and the tables through load and queue yes or no
// answers in the host. It then calls judge and compares the returned pair, the recorded dialogs
// and the files. Tests that skip load work on tables without words, so the verdicts they expect do
// not rest on the dictionary. The last test compares the similar-word search with a slow
// letter-by-letter version on random words from a fixed seed.
class JudgementTest : public testing::WordStoreFixture {
  protected:
    // The assertion returns only from this helper, so a test goes on after a failed load. Clearing
    // the dialogs last lets a test count from zero whatever loading has shown.
    void load(std::initializer_list<std::string_view> words) {
        dir.write(kWorkingDictionary, dictionaryBytes(words));
        ASSERT_TRUE(LoadWordTables(tables, dir / kWorkingDictionary, host));
        host.shown.clear();
    }
    Judgement judge(std::string_view utf8) {
        return JudgeWord(runtime, tables, cp(utf8), cleanGame);
    }

    WordTables tables;
    // Changed by the judged call itself: it turns false once the player agrees to remember a word
    // and stays true after a refusal.
    bool cleanGame = true;
};

TEST_F(JudgementTest, FirstLetter) {
    struct Case {
        const char* word;
        bool passes;
    } cases[] = {{"ЫХ", false}, {"ЪЕМ", false}, {"ЬЯНА", false}, {"ЭХО", true}, {"ЯК", true}};
    for (const Case& c : cases) {
        // Without clearing, the count below would add up the messages of earlier words.
        host.shown.clear();
        EXPECT_EQ(CheckFirstLetter(host, cp(c.word)), c.passes) << c.word;
        EXPECT_EQ(host.shown.size(), c.passes ? 0u : 1u) << c.word;
    }
    host.shown.clear();
    CheckFirstLetter(host, cp("ЫКАТЬ"));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "Русский язык слишком ограничен");
    EXPECT_EQ(host.shown[0].text, "Таких слов <ЫКАТЬ> в нем еще нет.");
}

// Two-letter words are settled by a fixed list, with no question asked: ЯК passes silently, ЯБ is
// refused with the whole list.
TEST_F(JudgementTest, TwoLetterWords) {
    EXPECT_EQ(judge("ЯК"), (Judgement{true, false}));
    EXPECT_TRUE(host.shown.empty());

    EXPECT_EQ(judge("ЯБ"), (Judgement{false, true}));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].kind, Shown::Message);
    EXPECT_EQ(host.shown[0].caption, "Что-то новенькое !");
    // The message is compared in full, so the order of the 17 words, their indent and the carriage
    // returns all count.
    std::string expected =
        " \"ЯБ\" - Такое слово очень сомнительное.\rЯ знаю только 17 слов на 2 буквы :\r";
    for (const char* w : {"АД", "АР", "АС", "ГО", "ЕЖ", "ИЛ", "НЮ", "ПА", "УЖ", "УМ", "УС", "ЩИ",
                          "ЮГ", "ЯД", "ЯК", "ЯЛ", "ЯР"})
        expected += std::string("       \"") + w + "\", \r";
    expected += "Кроме этих слов ничего двухбуквенного я не хочу приниамать.\r";
    EXPECT_EQ(host.shown[0].text, expected);
    EXPECT_TRUE(cleanGame);
}

// The word has 15 letters, one over the limit of 14. The second flag is false here, while it is
// true for a refused two-letter word and for a no to a question.
TEST_F(JudgementTest, TooLongWordIsRefusedAndKeptOnTheBoard) {
    EXPECT_EQ(judge("АБВГДЕЖЗИКЛМНОП"), (Judgement{false, false}));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "Что-то новенькое !");
    EXPECT_EQ(host.shown[0].text,
              "\"АБВГДЕЖЗИКЛМНОП\" - Такие длинные\rслова здесь не употребляются.");
}

TEST_F(JudgementTest, DictionaryWordIsAdmittedWithoutQuestions) {
    load({"КОТ", "ДОМ"});
    EXPECT_EQ(judge("ДОМ"), (Judgement{true, false}));
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(JudgementTest, SimilarWordsSameLengthThenCollapsedLonger) {
    // Against КАСА, КОСА and КАША differ in one letter, ЛУНА in three. Of the five-letter words
    // ККАСА, КАССА and КАСАА collapse to КАСА. ТАССА starts with another letter, КАСКА has no
    // doubled letter, КААСС collapses to КАС, and КАСАТЬ is two letters longer.
    load({"КОСА", "ЛУНА", "КАША", "ККАСА", "КАССА", "ТАССА", "КАСКА", "КААСС", "КАСАА", "КАСАТЬ"});
    // The raw list ends with an opened bracket, because each hit is added as the word followed by
    // ">, <". presentSimilarWords takes that tail off before the text is shown.
    EXPECT_EQ(cp1251ToUtf8(FindSimilarWords(tables, cp("КАСА"))),
              "<КОСА>, <КАША>, <ККАСА>, <КАССА>, <КАСАА>, <");
    EXPECT_EQ(cp1251ToUtf8(presentSimilarWords(FindSimilarWords(tables, cp("КАСА")))),
              "<КОСА>, <КАША>, <ККАСА>, <КАССА>, <КАСАА>");
    EXPECT_EQ(presentSimilarWords("<"), "<>");

    // A no to the first question ends the matter, so only one dialog is recorded and remembering
    // is not offered.
    host.answers = {false};
    EXPECT_EQ(judge("КАСА"), (Judgement{false, true}));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].kind, Shown::Question);
    EXPECT_EQ(host.shown[0].caption, "Первый раз слышу!!!");
    EXPECT_EQ(host.shown[0].text, "\"КАСА\" - ВЫ уверены, что такое слово ЕСТЬ?\r"
                                  " Я знаю похожие слова:\r"
                                  "<КОСА>, <КАША>, <ККАСА>, <КАССА>, <КАСАА>.\r");
}

TEST_F(JudgementTest, FourteenLettersListOnlySameLength) {
    // The first two words differ from the sought one in the last letter only, the third in the
    // first and last, so it is left out.
    load({"АБВГДЕЖЗИКЛМНО", "АБВГДЕЖЗИКЛМНЯ", "ББВГДЕЖЗИКЛМНЯ"});
    EXPECT_EQ(cp1251ToUtf8(FindSimilarWords(tables, cp("АБВГДЕЖЗИКЛМНУ"))),
              "<АБВГДЕЖЗИКЛМНО>, <АБВГДЕЖЗИКЛМНЯ>, <");
}

TEST_F(JudgementTest, NoNeighbourAndNoThenSaysNothingIsWritten) {
    load({"КОТ"});
    // The player vouches for the word but declines to store it, which still refuses it and leaves
    // both files and cleanGame untouched.
    host.answers = {true, false};
    EXPECT_EQ(judge("ЖЖЖ"), (Judgement{false, true}));
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[0].text,
              "\"ЖЖЖ\" - ВЫ уверены, что такое слово ЕСТЬ?\r Даже не знаю ничего похожего.\r");
    EXPECT_EQ(host.shown[1].caption, "Что-то новенькое !");
    EXPECT_EQ(host.shown[1].text, "Запомнить слово \"ЖЖЖ\" ?");
    EXPECT_GT(host.pumps, 0); // the pause between the questions keeps the window alive
    EXPECT_EQ(dictionary(), dictionaryBytes({"КОТ"}));
    EXPECT_FALSE(exists(kControlList));
    EXPECT_TRUE(cleanGame);
}

TEST_F(JudgementTest, YesTwiceRemembersTheWordOnce) {
    load({"КОТ"});
    host.answers = {true, true};
    EXPECT_EQ(judge("КИТ"), (Judgement{true, false}));
    EXPECT_FALSE(cleanGame);
    Bytes file = dictionary();
    // Records take 15 bytes, so two of them make 30 and the new one starts at offset 15.
    ASSERT_EQ(file.size(), 30u);
    EXPECT_EQ(decodeWordRecord(file.data() + 15), cp("КИТ"));
    auto log = decodeControlRecords(dir.read(kControlList));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], (ControlRecord{cpWord("КИТ"), today(), true}));
    // The new word goes to the file and the control list but not into the loaded tables, which
    // still count КОТ alone among the three-letter words.
    EXPECT_EQ(tables.WordCount(3), 1);
    EXPECT_FALSE(ContainsWord(tables, cpWord("КИТ")));
}

// A failed append does not take the word from the player. The control list is left alone, so it
// cannot name a word absent from the dictionary.
TEST_F(JudgementTest, FailedDictionaryAppendIsToldAndTheWordStillCounts) {
    load({"КОТ"});
    failWritesTo(kWorkingDictionary);
    host.answers = {true, true};
    EXPECT_EQ(judge("КИТ"), (Judgement{true, false}));
    ASSERT_NE(host.last(), nullptr);
    EXPECT_EQ(host.last()->kind, Shown::Error);
    EXPECT_NE(host.last()->text.find("КИТ"), std::string::npos);
    EXPECT_NE(host.last()->text.find("Input/output error"), std::string::npos);
    EXPECT_EQ(dictionary(), dictionaryBytes({"КОТ"})); // no torn record left behind
    EXPECT_FALSE(exists(kControlList)) << "no record of a word the dictionary does not hold";
    EXPECT_FALSE(cleanGame);
}

TEST_F(JudgementTest, RememberedRecordAfterATornOneStaysReadable) {
    Bytes torn = dictionaryBytes({"КОТ"});
    // One stray byte makes the file 16 bytes long. The new record must start at 15, not 16, or it
    // and every later record would be read shifted.
    torn.push_back(0x04);
    dir.write(kWorkingDictionary, torn);
    ASSERT_TRUE(RememberNewWord(runtime, cp("ЛУНА"), cleanGame));
    Bytes file = dictionary();
    ASSERT_EQ(file.size(), 30u);
    EXPECT_EQ(decodeWordRecord(file.data() + 15), cp("ЛУНА"));
}

// The list spelled out word by word, as a plain reading of the rule.
std::string literalSimilarWords(const WordTables& tables, const std::string& word) {
    std::string list = "<";
    int length = static_cast<int>(word.size());
    // Words in the tables are numbered from 1, hence the inclusive upper bound.
    for (int i = 1; i <= tables.WordCount(length); ++i) {
        std::string v(tables.WordAt(length, i));
        int differences = 0;
        for (int k = 0; k < length; ++k)
            differences += v[k] != word[k];
        // No difference counts too, so a word already in the tables is listed as similar to
        // itself.
        if (differences < 2)
            list += v + ">, <";
    }
    // Words have at most 14 letters, so a 14-letter word has no longer neighbours to look through.
    for (int i = 1; length < 14 && i <= tables.WordCount(length + 1); ++i) {
        std::string v(tables.WordAt(length + 1, i));
        std::string collapsed(1, v[0]);
        bool doubled = false;
        for (int k = 1; k <= length; ++k) {
            doubled = doubled || v[k] == v[k - 1];
            // A run of equal letters shrinks to one: КАССА gives КАСА. A sought word that itself
            // holds a doubled letter can therefore never match here.
            if (v[k] != v[k - 1])
                collapsed += v[k];
        }
        if (v[0] == word[0] && doubled && collapsed == word)
            list += v + ">, <";
    }
    return list;
}

TEST(FindSimilarWords, SameListAsTheLiteralScanOnADenseDictionary) {
    // Four letters only, so that neighbours and doubled letters are everywhere.
    Random random(42);
    auto randomWord = [&](int length) {
        std::string w;
        // The bytes 0xC0 to 0xC3 are the letters А to Г in Windows-1251. Lengths drawn below run
        // from 3 to 14.
        for (int k = 0; k < length; ++k)
            w += static_cast<char>(0xC0 + random.below(4));
        return w;
    };
    WordTables tables;
    for (int n = 0; n < 3000; ++n)
        tables.appendWord(randomWord(3 + static_cast<int>(random.below(12))));
    int nonEmpty = 0;
    for (int n = 0; n < 400; ++n) {
        std::string word = randomWord(3 + static_cast<int>(random.below(12)));
        std::string expected = literalSimilarWords(tables, word);
        ASSERT_EQ(FindSimilarWords(tables, word), expected) << cp1251ToUtf8(word);
        nonEmpty += expected.size() > 1;
    }
    // Guards the comparison itself: if nearly all lists were empty, equal results would prove
    // little.
    EXPECT_GT(nonEmpty, 100);
}

} // namespace
} // namespace vermo
