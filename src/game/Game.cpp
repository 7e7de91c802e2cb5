// Game: the turns of a game of Балда, its levels and its end.
#include "game/Game.h"

#include "app/Settings.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "results/HitParade.h"
#include "wordstore/DictionaryEdits.h"
#include "wordstore/Judgement.h"
#include "wordstore/Profanity.h"
#include "wordstore/WordTables.h"

#include <algorithm>

namespace vermo {

namespace {

// Runs a game as a chain of timer ticks. StartGame shuffles the tables, lays the start word and
// arms the timer; tick then ends the game on a full board or starts the next turn. A player's turn
// builds a trace by click, typing or drag until SubmitWord checks, scores and hands over, while
// MasterMove searches, chooses and places a word; both arm the timer again. The turns share the
// board, the cell marks, the trace input and the used words, and changes to them reach the window
// only through show.
const LevelRules kLevelRules[] = {
    {Level::Hardest, 9, 6, {1, 2, 3, 4, 5}}, {Level::Hard, 9, 6, {2, 1, 3, 4, 5}},
    {Level::Medium, 7, 4, {3, 2, 1, 4, 5}},  {Level::Easy, 6, 3, {4, 3, 2, 1, 5}},
    {Level::Easiest, 6, 3, {5, 4, 3, 2, 1}},
};

std::string utf8(std::string_view cp1251) {
    return cp1251ToUtf8(cp1251);
}

// What a screen reader is told of a move just played: who, the word, the new letter's cell.
std::string moveAnnouncement(const std::string& who, const MoveRecord& move) {
    return who + ": слово " + utf8(move.word) + ", новая буква " + letterToUtf8(move.letter) +
           " в ряду " + std::to_string(move.row) + ", столбце " + std::to_string(move.column);
}

std::string scoredWord(std::string_view word) {
    return utf8(word) + " (" + std::to_string(word.size()) + ")";
}

// The turn text once a game is over.
constexpr const char* kGameOver = "Партия окончена";

} // namespace

std::string FinalScoreLine(const std::string& first, int firstScore, const std::string& second,
                           int secondScore) {
    return "Счёт: " + first + " " + std::to_string(firstScore) + ", " + second + " " +
           std::to_string(secondScore) + ".";
}

// Row 0 holds the headings and row 1 the totals, so words start in row 2, where nextScoreRow
// begins to look.
ScoreCells EmptyScoreSheet(std::string_view first, std::string_view second) {
    ScoreCells sheet;
    sheet[0] = {"", std::string(first), std::string(second)};
    sheet[1][0] = "Очки";
    return sheet;
}

std::array<std::string, 2> SideNames(Opponent opponent, const std::array<std::string, 2>& names) {
    switch (opponent) {
    case Opponent::Master:
        break;
    case Opponent::Grandmaster:
        return {"Игрок", "Гроссмейстер"};
    case Opponent::SecondPlayer:
        return names;
    }
    return {"Игрок", "Мастер"};
}

std::string ClockText(int seconds) {
    // The leftover seconds are padded to two digits: 65 gives "1:05", 130 gives "2:10".
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

std::string TwoPlayerVerdict(const std::array<std::string, 2>& names,
                             const std::array<int, 2>& scores, const std::array<int, 2>& seconds,
                             int gaveUp) {
    std::string text;
    int winner = scores[0] > scores[1] ? 0 : scores[1] > scores[0] ? 1 : -1;
    // Giving up loses whatever the score: the other side (1 - gaveUp) replaces the winner found by
    // points. Any value but 0 and 1, such as the -1 passed for a full board, leaves the points to
    // decide.
    if (gaveUp == 0 || gaveUp == 1) {
        text = names[static_cast<std::size_t>(gaveUp)] + " сдается.\r";
        winner = 1 - gaveUp;
    }
    text += winner < 0 ? std::string("Ничья.")
                       : "Победитель: " + names[static_cast<std::size_t>(winner)] + ".";
    text += "\r" + FinalScoreLine(names[0], scores[0], names[1], scores[1]);
    text += "\rВремя: " + names[0] + " " + ClockText(seconds[0]) + ", " + names[1] + " " +
            ClockText(seconds[1]) + ".";
    return text;
}

const LevelRules& levelRules(Level level) {
    for (const LevelRules& rules : kLevelRules)
        if (rules.level == level)
            return rules;
    // A level without a row of its own plays by the first row, so the reference returned is valid
    // for any input.
    return kLevelRules[0];
}

std::array<int, 5> CandidateOrder(Level level, int candidatesRead) {
    // The level's order may start with a high slot, which is unfilled when few moves were found.
    // With 3 moves the easiest level would begin at slot 5 and find nothing there, so short lists
    // are taken in the order found.
    if (candidatesRead >= 5)
        return levelRules(level).candidateOrder;
    return {1, 2, 3, 4, 5};
}

void ShuffleWordTables(WordTables& tables, Random& random, Host& host) {
    host.showProgress(7, 1);
    int position = 1;
    for (int length = 3; length <= 9; ++length) {
        const int count = tables.WordCount(length);
        for (int i = 1; i <= count; ++i) {
            // Table positions count from 1 while the draw gives 0 to count - 1, hence the + 1. An
            // empty length skips the loop, so a draw below 0 words is not asked for. Words change
            // places only within their own length.
            int j = static_cast<int>(random.below(static_cast<std::uint32_t>(count))) + 1;
            tables.swapWords(length, i, j);
        }
        host.setProgress(++position);
    }
}

Verdict verdictOf(int playerScore, int masterScore) {
    if (playerScore > masterScore)
        return Verdict::PlayerWon;
    if (playerScore == masterScore)
        return Verdict::Draw;
    return Verdict::MasterWon;
}

// r is a remark number counted from 1. The clamp keeps the index inside the chosen table: 0 gives
// the first remark, and 7 gives the fifth where there are only five.
const char* VerdictRemark(Verdict verdict, int r) {
    static const char* const kWon[5] = {
        "Увы, признаю свое поражение !!! ",
        "Сегодня не мой день. Сыграем лучше завтра.",
        "Вам просто повезло !...  Сыграем еще раз или боитесь",
        "Мои поздравления !",
        "Надеюсь я играл не сам с собой на соседнем компьютере.",
    };
    static const char* const kDraw[5] = {
        "Равные интелекты - равная игра !",
        "Я чуть было Вас не победил,\rпросто ВЫ выбрали мою тактику.",
        "Сегодня получше, но до победы\rВам еще далеко, наверное.",
        "Ну что ж Вы достойный соперник. Предлагаю Вам еще партию.",
        "Равные интелекты - равная игра !",
    };
    static const char* const kLost[7] = {
        "Я победил !!!  ХА-ХА (3 раза).",
        "Мне сегодня везет. Может сыграем на деньги ?",
        "Славная победа ! Жаль,\rмоя бабушка не видит - какой я стал.",
        "Может Вам стоит прочесть орфографический словарь.",
        "Вы, случайно, не Эллочка Людоедочка?",
        "У Вас есть шанс отъиграться, пока я добрый.",
        "Я победил !!!  ХА-ХА (3 раза).",
    };
    switch (verdict) {
    case Verdict::PlayerWon:
        return kWon[std::clamp(r, 1, 5) - 1];
    case Verdict::Draw:
        return kDraw[std::clamp(r, 1, 5) - 1];
    case Verdict::MasterWon:
        break;
    }
    return kLost[std::clamp(r, 1, 7) - 1];
}

BaldaGame::BaldaGame(const Runtime& runtime, WordTables& tables, MoveFinder& finder,
                     const Settings& settings, HitParadeState& hitParade, GameUi& ui)
    : m_runtime(runtime), m_tables(tables), m_finder(finder), m_settings(settings),
      m_hitParade(hitParade), m_ui(ui) {
    // The budget keeps the clock's address, so the runtime must outlive the game.
    grandmasterBudget.clock = &runtime.clock;
}

void BaldaGame::writeScore(int row, int column, const std::string& text) {
    view.score[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
}

void BaldaGame::show() {
    // All 25 cell views are rebuilt from the board, marks and input on each call, so callers
    // change those and not the cells. Until cellLooks is set, the cells carry no look and an empty
    // spoken state.
    const std::array<bool, 25> enabled = ApplyTraceMarks(marks);
    const std::array<CellLook, 25> looks = CellLooks(board, marks, input, view.master);
    for (int n = 1; n <= 25; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const CellPos at = cellOfNumber(n);
        CellView& cell = view.cells[i];
        cell.letter = BoardCaption(board, at.row, at.column);
        cell.enabled = enabled[i];
        cell.look = view.cellLooks ? std::optional<CellLook>(looks[i]) : std::nullopt;
        cell.accessibleName = CellSpokenName(at.row, at.column, cell.letter);
        cell.accessibleState = cell.look ? CellSpokenState(*cell.look) : std::string();
    }
    m_ui.showGame(view);
}

void BaldaGame::enterBusy() {
    // The marks must be cleared before show, which works out from them which cells are enabled.
    // They stay closed until the next turn or a trace reset sets them again.
    view.resetEnabled = view.submitEnabled = view.stopEnabled = view.scoreEnabled = false;
    // While the master thinks no cell takes a click.
    for (int row = 1; row <= kFieldSize; ++row)
        for (int column = 1; column <= kFieldSize; ++column)
            marks.at(row, column).Clickable = 0;
    m_ui.enterBusyMode();
    show();
}

// Gives the first empty row of a side's column, or 0 when the column is full. Callers then leave
// the word off the sheet but still count its points.
int BaldaGame::nextScoreRow(int column, int lastRow) const {
    for (int row = 2; row <= lastRow; ++row)
        if (view.score[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].empty())
            return row;
    return 0;
}

// Resetting the whole view also switches cellLooks off, so the cells have no look until StartGame
// has laid the start word. The headings need the opponent and the names, which must be set before
// this call.
void BaldaGame::freshView() {
    // The page set-up emptied the grid and wrote the headings.
    view = {};
    view.stopEnabled = true;
    const std::array<std::string, 2> sides = SideNames(opponent, names);
    view.score = EmptyScoreSheet(sides[0], sides[1]);
    writeScore(1, 1, "   0");
    writeScore(1, 2, "   0");
    view.scoreEnabled = true;
}

bool BaldaGame::drawStartWord() {
    ShuffleWordTables(m_tables, m_runtime.random, m_runtime.host);
    const int fiveLetterWords = m_tables.WordCount(5);
    if (fiveLetterWords == 0) {
        // Without five-letter words there is no start word: say so instead of failing.
        m_runtime.host.hideProgress();
        m_runtime.host.showMessage("Нет слов", "В словаре нет ни одного слова из пяти букв.");
        return false;
    }
    // The draw gives 0 to fiveLetterWords - 1 and the table counts from 1, hence the + 1.
    int i =
        static_cast<int>(m_runtime.random.below(static_cast<std::uint32_t>(fiveLetterWords))) + 1;
    StartWord = Cp1251Word(std::string(m_tables.WordAt(5, i)));

    // The lists of the last game are emptied before the start word goes in. As a used word it is
    // refused when a player submits it and passed over by a search.
    words.FoundWords.clear();
    words.UsedWords.clear();
    words.UsedWords.add(StartWord.bytes());
    return true;
}

// Asks for both names, offering the ones already held. Cancelling either question returns false
// and no game starts, though a first name already entered is kept for the next time.
bool BaldaGame::askNames() {
    static const char* const kPrompts[2] = {"Имя первого игрока:", "Имя второго игрока:"};
    static const char* const kDefaults[2] = {"Игрок 1", "Игрок 2"};
    for (std::size_t side = 0; side < 2; ++side) {
        std::optional<std::string> name =
            m_runtime.host.askText("Игра вдвоём", kPrompts[side], names[side]);
        if (!name)
            return false;
        // Only spaces are trimmed: "  ab " has first 2 and last 3, so 2 characters are kept. A
        // name of spaces alone has no first position and gets the default.
        const auto first = name->find_first_not_of(' ');
        const auto last = name->find_last_not_of(' ');
        names[side] = first == std::string::npos ? std::string(kDefaults[side])
                                                 : name->substr(first, last - first + 1);
    }
    return true;
}

// Returns false when a name question is cancelled or no five-letter word exists. In the first case
// the board and scores are still untouched; in the second they have already been reset. The random
// source is seeded before the shuffle, the first step that draws from it.
bool BaldaGame::StartGame(Level gameLevel, Opponent against) {
    level = gameLevel;
    opponent = against;
    if (opponent == Opponent::SecondPlayer && !askNames())
        return false;
    sideSeconds = {};
    m_ui.setReminder(false);

    // Every cell open and blank while the words are shuffled.
    EmptyGameBoard(board);
    MarkAllClickable(marks);
    m_runtime.random.seedFromClock(m_runtime.clock);

    input = {};
    m_typing.clear();
    record = {};
    MasterScore = 0;
    PlayerScore = 0;
    freshView();
    show();

    if (!drawStartWord())
        return false;
    // The record is empty now: the last game's review ends as this game begins.
    m_ui.keepForReview(record);

    // The start word goes on the emptied board before the looks are switched on, so the first
    // coloured view already shows it.
    SetUpGameBoard(board, StartWord.bytes());
    view.cellLooks = true;
    show();
    beginFirstTurn();
    return true;
}

void BaldaGame::beginFirstTurn() {
    // 1 gives the first turn to the player, or to the first of two; 2 gives it to the master or
    // the second player. Either way the turn itself begins only when the armed timer calls tick.
    const int firstMover = static_cast<int>(m_runtime.random.below(2)) + 1;

    StartTurnMarks(board, marks);
    BoardFull = false;
    m_runtime.host.hideProgress();
    m_ui.resetGameSeconds();
    m_ui.setGameClock(true);
    CleanGame = true;
    m_ui.setReminder(false);

    if (firstMover == 1) {
        PlayerToMove = true;
        m_ui.leaveBusyMode();
    } else {
        PlayerToMove = false;
        enterBusy();
    }
    m_ui.armTimerBut();
}

// The end is tested before the turn is given out, so the move that fills the last cell finishes
// the game whoever would be next. The timer is not armed again on that path.
void BaldaGame::tick() {
    if (CheckGameEnd()) {
        endOfGame();
        return;
    }
    if (aPlayersTurn())
        PlayerTurn();
    else
        MasterMove();
}

// Only a game against the master leads to the hit parade page, whoever won; the other games go
// back to the page before.
void BaldaGame::endOfGame() {
    if (opponent == Opponent::Master)
        m_ui.openHitParade();
    else
        m_ui.showPageBeforeGame();
}

void BaldaGame::PlayerTurn() {
    if (opponent == Opponent::SecondPlayer) {
        const std::string& name = names[static_cast<std::size_t>(playerSide())];
        // The clock goes on from the time this player had used when they last handed over. Against
        // the master it is only started again, since MasterMove stopped it without a reset.
        m_ui.setGameSeconds(sideSeconds[static_cast<std::size_t>(playerSide())]);
        // The other one's clock stands; theirs runs in the status panel.
        const auto other = static_cast<std::size_t>(1 - playerSide());
        view.turnText =
            "Ходит " + name + " (" + names[other] + ": " + ClockText(sideSeconds[other]) + ")";
    } else {
        view.turnText = "Ваш ход";
    }
    // The turn may be given up and the sheet read, whoever moved before.
    view.stopEnabled = true;
    view.scoreEnabled = true;
    m_ui.setGameClock(true);
    // The trace is emptied before StartTurnMarks works out the marks anew. That call also undoes
    // what enterBusy did to the cells, so it must come before show and before busy mode is left.
    input.tracedWord.clear();
    input.tracedCells.clear();
    view.wordLine.clear();
    input.LetterPlaced = false;
    m_typing.clear();
    StartTurnMarks(board, marks);
    view.resetEnabled = false;
    view.submitEnabled = false;
    show();
    m_ui.leaveBusyMode();
}

void BaldaGame::CellClick(int cell) {
    const CellPos at = cellOfNumber(cell);
    // The plan is made first, so a click that is not allowed only beeps and leaves the trace and
    // the master's marked word as they are.
    GameClickPlan plan = PlanGameCellClick(board, input, at.row, at.column);
    if (plan.kind == GameClickPlan::Beep) {
        SoundBeep(m_settings, m_runtime.host);
        return;
    }
    // The master's last word stays marked until the player's first accepted click. Only its path
    // is dropped; the mark of the newest letter stays.
    if (!view.master.wordPath.empty()) {
        dropMasterWord();
        show();
    }
    // A click goes on from the trace as it stands; the next typed letter begins a new word.
    m_typing.clear();
    unsigned char letter = 0;
    // The letter chooser opens only when the plan asks for a new letter; for other clicks 0 is
    // passed on.
    if (plan.kind == GameClickPlan::ChooseLetter)
        letter = m_ui.chooseLetter(plan.chooserTag);
    GameClickView click = GameCellClick(board, marks, input, at.row, at.column, letter);
    view.wordLine = click.tracedWord;
    // A click can only switch the button on, whereas traceAlong sets it either way, because a
    // trace laid along a path may have become shorter.
    if (click.enableSubmit && traceMayBeSubmitted())
        view.submitEnabled = true;
    view.resetEnabled = true;
    view.wordLineFollows = true;
    show();
}

void BaldaGame::dropMasterWord() {
    view.master.wordPath.clear();
}

// A word can be submitted when a new letter has been placed, the trace has at least two letters
// and it runs through the new letter's cell. A trace over old letters alone does not qualify,
// however long it is.
bool BaldaGame::traceMayBeSubmitted() const {
    const auto& cells = input.tracedCells;
    return input.LetterPlaced && input.tracedWord.size() > 1 &&
           std::find(cells.begin(), cells.end(), input.PlacedCell) != cells.end();
}

void BaldaGame::traceAlong(const CellPath& path) {
    dropMasterWord();
    TraceAlong(board, marks, input, path);
    view.wordLine = input.tracedWord.utf8();
    view.submitEnabled = traceMayBeSubmitted();
    view.resetEnabled = true;
    view.wordLineFollows = true;
    show();
}

bool BaldaGame::TypeLetter(unsigned char letter) {
    // Typing needs the new letter on the board first, since paths are sought through its cell.
    // Without one, m_typing is not called at all and keeps its state.
    if (!input.LetterPlaced || !m_typing.type(board, input.PlacedCell, letter)) {
        SoundBeep(m_settings, m_runtime.host);
        return false;
    }
    traceAlong(m_typing.path());
    return true;
}

void BaldaGame::TakeBackLetter() {
    // When no typed letter can be taken back, the whole trace is reset instead.
    if (!m_typing.takeBack(board, input.PlacedCell)) {
        resetTraceView();
        return;
    }
    traceAlong(m_typing.path());
}

bool BaldaGame::SwitchTypedPath(int step) {
    if (!m_typing.switchPath(step))
        return false;
    traceAlong(m_typing.path());
    return true;
}

// Returns true when the drag was handled as a step of the trace and false when it was ignored. An
// extending step goes through CellClick, so it obeys the same rules as a click.
bool BaldaGame::DragInto(int cell) {
    switch (DragStepInto(marks, input, cellOfNumber(cell))) {
    case DragStep::Extend:
        CellClick(cell);
        return true;
    case DragStep::TakeBack: {
        // The trace is copied and laid again without its last cell. The typed word is forgotten as
        // well, since the trace no longer follows its path.
        CellPath shorter = input.tracedCells;
        shorter.pop_back();
        m_typing.clear();
        traceAlong(shorter);
        return true;
    }
    case DragStep::Ignore:
        break;
    }
    return false;
}

void BaldaGame::resetTraceView() {
    m_typing.clear();
    // The qualifier is needed: inside the class, plain ResetTrace means the member without
    // arguments, which itself calls this method.
    vermo::ResetTrace(board, marks, input);
    view.resetEnabled = false;
    view.wordLine.clear();
    view.submitEnabled = false;
    view.wordLineFollows = true;
    show();
}

void BaldaGame::ResetTrace() {
    resetTraceView();
}

void BaldaGame::SubmitWord() {
    view.submitEnabled = false;
    show();
    SoundBeep(m_settings, m_runtime.host);
    // The word is copied because the trace it comes from is cleared by a reset and by handOver,
    // while messages and scoring still need the text.
    const std::string word = input.tracedWord.bytes();

    if (!CheckFirstLetter(m_runtime.host, word) || !CheckProfanity(m_runtime, word)) {
        resetTraceView();
        return;
    }
    // This test also enters a new word among the used ones, so it must run only once per
    // submission. It stands after the first-letter and profanity checks, so a word refused there
    // is not entered.
    if (!IsNewWord(words, word, false)) {
        m_runtime.host.showMessage("Повторять нельзя слова",
                                   "\"" + utf8(word) + "\" - Такое слово уже БЫЛО.");
        resetTraceView();
        return;
    }
    Judgement judgement = JudgeWord(m_runtime, m_tables, word, CleanGame);
    if (!judgement.admitted) {
        // A refused word keeps its trace on the board unless the judgement asks for it to be
        // dropped. The turn stays with the player either way.
        if (judgement.discardTrace)
            resetTraceView();
        return;
    }
    // The new letter already stands on the board, but the record needs the position before the
    // move. So a copy gets that cell back as free and blank, while the letter itself is read from
    // the real board.
    Board before = board;
    before.at(input.PlacedCell.row, input.PlacedCell.column) = {1, kBlank};
    const MoveRecord played{static_cast<int>(word.size()), input.PlacedCell.row,
                            input.PlacedCell.column,
                            board.at(input.PlacedCell.row, input.PlacedCell.column).Letter, word};
    const std::string side = SideNames(opponent, names)[static_cast<std::size_t>(playerSide())];
    record.add(before, side, played, input.tracedCells, words.UsedWords);
    // In a game of two the other player hears what was played.
    if (opponent == Opponent::SecondPlayer)
        view.announcement = moveAnnouncement(side, played);
    scorePlayerWord(word);
    handOver();
}

void BaldaGame::scorePlayerWord(const std::string& word) {
    // Side 0 writes in column 1 and side 1 in column 2. In a game of two MasterScore therefore
    // holds the second player's points.
    const int column = playerSide() + 1;
    if (const int row = nextScoreRow(column, 12)) {
        writeScore(row, 0, "  " + std::to_string(row - 1));
        writeScore(row, column, scoredWord(word));
    }
    int& score = column == 1 ? PlayerScore : MasterScore;
    // One point for each letter: the word is in Windows-1251, where a letter is one byte, so size
    // counts letters.
    score += static_cast<int>(word.size());
    writeScore(1, column, "   " + std::to_string(score));
}

void BaldaGame::handOver() {
    input.tracedWord.clear();
    input.tracedCells.clear();
    view.wordLine.clear();
    view.wordLineFollows = true;
    show();
    enterBusy();
    if (opponent == Opponent::SecondPlayer) {
        // Each player's clock stands while the other one thinks.
        m_ui.setGameClock(false);
        // The clock is stopped before it is read, and the time is stored before PlayerToMove
        // changes, while playerSide still names the player who has just moved.
        sideSeconds[static_cast<std::size_t>(playerSide())] = m_ui.gameSeconds();
        PlayerToMove = !PlayerToMove;
    } else {
        PlayerToMove = false;
    }
    BoardFull = EmptyCellCount(board) == 0;
    // No new letter is pending any more; cell 0, 0 lies outside the board, whose rows and columns
    // start at 1.
    input.PlacedCell = {0, 0};
    m_ui.armTimerBut();
}

// Returns true when the game was given up, false when the player chose to go on. Busy mode is left
// before the question. Between two players giving up brings a verdict and keeps the record for
// review; against the program the clock is only stopped and reset.
bool BaldaGame::StopGame() {
    m_ui.leaveBusyMode();
    if (opponent == Opponent::SecondPlayer) {
        const auto side = static_cast<std::size_t>(playerSide());
        if (!m_runtime.host.askQuestion("Игра вдвоём", names[side] + ", Вы сдаетесь ?"))
            return false;
        m_ui.setGameClock(false);
        // The side's time must be current before the verdict prints both clocks, and read before
        // the reset below.
        sideSeconds[side] = m_ui.gameSeconds();
        showTwoPlayerVerdict(static_cast<int>(side));
        m_ui.resetGameSeconds();
        return true;
    }
    if (!m_runtime.host.askQuestion("Ломаешь кайф, в натуре.", "Действительно хотите закончить ?"))
        return false;
    m_ui.setGameClock(false);
    m_ui.resetGameSeconds();
    return true;
}

void BaldaGame::showTwoPlayerVerdict(int gaveUp) {
    const std::string verdict =
        TwoPlayerVerdict(names, {PlayerScore, MasterScore}, sideSeconds, gaveUp);
    // The message box breaks lines at "\r"; the announcement for a screen reader gets spaces in
    // their place.
    std::string announced = verdict;
    std::replace(announced.begin(), announced.end(), '\r', ' ');
    view.announcement = "Игра окончена: " + announced;
    view.turnText = kGameOver;
    show();
    m_runtime.host.showMessage("Игра вдвоём", verdict);
    m_ui.keepForReview(record);
}

// The game ends when no cell is empty. When it returns true the result has been shown, the clock
// reset and the record kept, and tick only has to change the page.
bool BaldaGame::CheckGameEnd() {
    if (EmptyCellCount(board) != 0)
        return false;
    m_ui.setGameClock(false);
    if (opponent == Opponent::SecondPlayer) {
        showTwoPlayerVerdict(-1);
        m_ui.resetGameSeconds();
        return true;
    }
    const Verdict verdict = verdictOf(PlayerScore, MasterScore);
    // The number of remarks must match the tables in VerdictRemark: seven for a lost game, five
    // for a win or a draw. A draw of 0 to 6 plus 1 then reaches each of the seven.
    const std::uint32_t remarks = verdict == Verdict::MasterWon ? 7 : 5;
    const int r = static_cast<int>(m_runtime.random.below(remarks)) + 1;
    // Read once, with the clock already stopped, so the message title and the hit parade entry
    // show the same time.
    const int seconds = m_ui.gameSeconds();
    std::string remark = VerdictRemark(verdict, r);
    std::replace(remark.begin(), remark.end(), '\r', ' ');
    view.announcement = "Игра окончена: " + remark;
    view.turnText = kGameOver;
    show();
    m_runtime.host.showMessage("Результат игры (" + std::to_string(seconds) + ") сек.",
                               std::string(VerdictRemark(verdict, r)) + "\r" + finalScore());
    // The grandmaster has no table in the hit parade.
    if (verdict == Verdict::PlayerWon && opponent == Opponent::Master) {
        if (CleanGame) {
            EnterHitParade(level, seconds, m_hitParade, m_runtime);
        } else {
            m_runtime.host.showMessage("Результат игры (" + std::to_string(seconds) + ") сек",
                                       std::string("У Вас не плохой результат, но впустить Вас\r") +
                                           "в \"ХИТ ПАРАД\" не получится, т. к. для этого" + "\r" +
                                           "надо сыграть партию чисто. Это значит - без" + "\r" +
                                           "новых и без отвергнутых слов за всю игру." + "\r" +
                                           "\r" +
                                           "Эта мера предосторожности ХИТ ПАРАДА от ЛЖЕпобед." +
                                           "\r" + "А Ваши изменения учтуться после перезагрузки.");
        }
    }
    m_ui.resetGameSeconds();
    m_ui.keepForReview(record);
    return true;
}

std::string BaldaGame::finalScore() const {
    const std::array<std::string, 2> sides = SideNames(opponent, names);
    return FinalScoreLine(sides[0], PlayerScore, sides[1], MasterScore);
}

// Finding no move loses the game for the master whatever the score. This path calls endOfGame
// itself, because the timer is not armed again and tick will not run to do it.
void BaldaGame::masterGivesUp() {
    view.turnText = kGameOver;
    show();
    m_runtime.host.showMessage(
        "Не радостное сообщенице",
        "Ничего найти не могу_!!! \rМозгов не хватает.\rНе смотря на счет ВЫ победили.\r" +
            finalScore());
    // The time must be taken for the hit parade before the clock is reset below.
    if (opponent == Opponent::Master)
        EnterHitParade(level, m_ui.gameSeconds(), m_hitParade, m_runtime);
    MasterGaveUp = true;
    m_ui.setGameClock(false);
    m_ui.resetGameSeconds();
    m_ui.keepForReview(record);
    endOfGame();
}

void BaldaGame::MasterMove() {
    MasterGaveUp = false;
    m_ui.setGameClock(false);
    // The next turn is given to the player before the search starts; the next tick after a
    // successful move relies on it. The clock is already stopped, so the master's thinking does
    // not count as the player's time.
    PlayerToMove = true;
    if (BoardFull)
        return;
    view.turnText =
        opponent == Opponent::Grandmaster ? "Гроссмейстер думает..." : "Мастер думает...";
    show();
    // False means the game has ended or the program is closing, so nothing below may run, above
    // all not the timer.
    if (!searchAndPlay())
        return;
    m_ui.leaveBusyMode();
    view.stopEnabled = true;
    view.scoreEnabled = true;
    writeScore(1, 2, "     " + std::to_string(MasterScore));
    m_runtime.host.hideProgress();
    // Besides clearing the trace, this shows the view again, with the new total and the buttons
    // switched on just above.
    resetTraceView();
    m_ui.armTimerBut();
}

// Returns the moves in the order they were found, or best first for the grandmaster, and builds
// hintText from the same list. Without a result it returns nothing and the hint text keeps its old
// value.
std::optional<std::vector<MoveRecord>> BaldaGame::searchMoves() {
    if (opponent == Opponent::Grandmaster) {
        // The lead is passed from the grandmaster's side: 40 points against 46 gives -6.
        GrandmasterChoice choice = GrandmasterMove(
            m_finder, board, words, MasterScore - PlayerScore, grandmasterBudget, &m_runtime.host);
        if (choice.ranked.empty())
            return std::nullopt;
        hintText.clear();
        for (std::size_t i = 0; i < choice.ranked.size(); ++i)
            hintText += HintLine(static_cast<int>(i + 1), choice.ranked[i]);
        return std::move(choice.ranked);
    }
    const LevelRules& rules = levelRules(level);
    // Passes of 4 letters or more move the indicator, so a longest word of 9 means six such passes
    // (4 to 9) and 6 steps per empty cell. With 20 empty cells the maximum is 120.
    SearchBoard(m_finder,
                {.progressMaximum = rules.progressPerCell * EmptyCellCount(board),
                 .longest = rules.longestWord},
                board, words, m_runtime);
    GameSearchResults found = ReadGameSearchResults(m_runtime);
    if (!found.found) {
        // The file may exist and still be unreadable, so it is removed here too and does not stay
        // behind.
        removeScratchFile(m_runtime.file(kFoundMovesFile));
        return std::nullopt;
    }
    hintText = found.hintText;
    return std::move(found.moves);
}

bool BaldaGame::searchAndPlay() {
    // Every round that ends without a move has struck at least one word or put it among the
    // used words, so the searches end: at the latest when nothing is found any more.
    for (;;) {
        std::optional<std::vector<MoveRecord>> moves = searchMoves();
        if (!moves) {
            m_runtime.host.hideProgress();
            masterGivesUp();
            return false;
        }
        // The hint is set again in each round, so after struck words it lists the moves of the
        // latest search.
        m_ui.setHintText(hintText);

        switch (ChooseMasterWord(*moves)) {
        case Choice::Played:
            return true;
        case Choice::ProgramEnds:
            return false;
        case Choice::AllStruck:
            break; // search again on the dictionary without the struck words
        }
    }
}

// Offers the candidates in the given order and returns the first one accepted, or null when none
// is left. The result points into slots, so it is valid only as long as the caller's array. The
// board and the master's marks are back as they were on return.
const MoveRecord* BaldaGame::askAboutCandidates(const std::array<MoveRecord, 6>& slots,
                                                const std::array<int, 5>& order) {
    for (int slot : order) {
        const MoveRecord& candidate = slots[static_cast<std::size_t>(slot)];
        // Unfilled slots have length 0 and come after the filled ones, so the first of them ends
        // the questions.
        if (candidate.length == 0)
            break;
        // Words of two letters are played without asking.
        if (candidate.word.size() < 3)
            return &candidate;
        // An offered word counts as used from here on, even if it is then struck, so the next
        // search will not offer it again.
        words.UsedWords.add(candidate.word);
        const std::string shown = utf8(candidate.word);
        // While the player is asked, the word stands on the board in the master's colours.
        const MasterMoveMarks lastMove = view.master;
        // The cell and marks are saved before the trial placing. The letter must be on the board
        // before WordPath is asked for, because the path runs through the new cell.
        const BoardCell cellBefore = board.at(candidate.row, candidate.column);
        board.at(candidate.row, candidate.column) = {0, candidate.letter};
        view.master.newest = {candidate.row, candidate.column};
        view.master.wordPath = WordPath(board, {candidate.row, candidate.column}, candidate.word);
        show();
        // The trial letter has to come off even when the word is accepted: PlaceMasterWord records
        // the board as it was before the move and places the letter itself.
        auto takeOffTheBoard = [&] {
            board.at(candidate.row, candidate.column) = cellBefore;
            view.master = lastMove;
            show();
        };
        bool agreed =
            m_runtime.host.askQuestion("Как Вам мой ход ?", "<<<" + shown + ">>> - ВЫ согласны ?");
        m_ui.setReminder(false);
        if (agreed) {
            takeOffTheBoard();
            return &candidate;
        }
        bool strike = m_runtime.host.askQuestion(
            "Не спешите отвергать", "Вам не понравилось слово <" + shown + ">." + "\r" +
                                        "Это еще не значит, что его не существует." + "\r" + "\r" +
                                        "Или все равно, вычеркнуть его из памяти ?");
        takeOffTheBoard();
        // Answering no to the second question keeps the word in the dictionary, and the master
        // plays it after all.
        if (!strike)
            return &candidate;
        // A struck word ends the clean game, which closes the hit parade to a later win on points.
        // The tables are then loaded again, so that the next search works without the word.
        CleanGame = false;
        StrikeWord(m_runtime, candidate.word);
        LoadWordTables(m_tables, m_runtime.file(kWorkingDictionary), m_runtime.host);
    }
    return nullptr;
}

// Takes up to five moves, erases the result file and picks one move by level or by the player's
// answers. AllStruck tells searchAndPlay to search again; ProgramEnds means the program has been
// asked to close.
BaldaGame::Choice BaldaGame::ChooseMasterWord(const std::vector<MoveRecord>& moves) {
    // Slots count from 1, like the candidate orders, so slot 0 stays unfilled. With 3 moves, slots
    // 1 to 3 are filled, and 4 and 5 keep the length 0 by which an unfilled slot is recognised.
    MoveRecord unfilled;
    unfilled.letter = '#';
    unfilled.word = "###";
    std::array<MoveRecord, 6> slots;
    slots.fill(unfilled);
    const int read = static_cast<int>(std::min<std::size_t>(moves.size(), 5));
    for (int i = 0; i < read; ++i)
        slots[static_cast<std::size_t>(i + 1)] = moves[static_cast<std::size_t>(i)];
    // The moves are already in memory, so the file can go now; a repeated search must not append
    // to the old records.
    IoStatus erased = removeScratchFile(m_runtime.file(kFoundMovesFile));
    if (!erased)
        m_runtime.host.showError(erased.error);

    if (read == 0) {
        m_runtime.host.showMessage("У меня нет слов",
                                   "Даже не знаю что и придумать... Я признаю свое поражение.");
        m_runtime.host.endProgram();
        return Choice::ProgramEnds;
    }

    // The grandmaster's moves come best first.
    const std::array<int, 5> order = opponent == Opponent::Grandmaster
                                         ? std::array<int, 5>{1, 2, 3, 4, 5}
                                         : CandidateOrder(level, read);
    if (m_settings.SoundOn)
        m_ui.setReminder(true);

    // Without questions the first slot of the order is played at once: with five moves or more the
    // hard level takes the second one found. The pointer refers to slots, which lives until the
    // move is placed.
    const MoveRecord* move = m_settings.AskEachWord ? askAboutCandidates(slots, order)
                                                    : &slots[static_cast<std::size_t>(order[0])];
    if (!move || move->length == 0)
        return Choice::AllStruck;
    PlaceMasterWord(*move);
    return Choice::Played;
}

// The move is recorded first, while the board still shows the position before it. Then the letter
// is placed, and only after that is the path sought, since it runs through the new letter.
// MasterScore is raised here, but MasterMove writes the total on the sheet.
void BaldaGame::PlaceMasterWord(const MoveRecord& move) {
    record.add(board, SideNames(opponent, names)[1], move, {}, words.UsedWords);
    MasterScore += static_cast<int>(move.word.size());
    words.UsedWords.add(move.word);
    BoardCell& cell = board.at(move.row, move.column);
    cell.Letter = move.letter;
    cell.Free = 0;
    view.master.newest = {move.row, move.column};
    view.master.wordPath = WordPath(board, {move.row, move.column}, move.word);
    view.announcement = moveAnnouncement(
        opponent == Opponent::Grandmaster ? "Ход гроссмейстера" : "Ход мастера", move);
    show();
    // Words start in row 2, so the label is the row less 1: the first word stands in row 2 as
    // number 1.
    if (const int row = nextScoreRow(2, 13)) {
        writeScore(row, 0, "    " + std::to_string(row - 1));
        writeScore(row, 2, scoredWord(move.word));
    }
}

} // namespace vermo
