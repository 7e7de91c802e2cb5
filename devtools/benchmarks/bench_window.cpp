// The real window (offscreen) where its speed could grow with the data: from the start to the
// painted hit parade; the word control page with 40 000 control records (opening it, one
// decision, leaving it for the hit parade); the combinations page's moves on a board late in a
// game. Each on the shipped dictionary and on a made-up one of 400 000 words. A counter gives
// the process's peak memory; `scripts/vermo bench` runs each benchmark in a process of its own.
#include "BenchDictionary.h"

#include "app/Pages.h"
#include "forms/Application.h"
#include "forms/ControlListView.h"
#include "forms/GamePage.h"
#include "forms/LetterChooser.h"
#include "forms/MainWindow.h"
#include "forms/ModalShow.h"
#include "forms/TextPanel.h"
#include "forms/WordControlPage.h"
#include "game/Board.h"
#include "game/Finder.h"
#include "game/FoundMoves.h"
#include "platform/Clock.h"
#include "platform/RecordFile.h"
#include "platform/Runtime.h"
#include "wordstore/ControlList.h"
#include "wordstore/WordTables.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/resource.h>

namespace {

using vermo::forms::MainWindow;

constexpr int kControlRecords = 40000;
// A board late in a game, for the combinations page.
const char* const kLateGame = "..С../ТОНАЛ/БАЛДА/ОРЕКА/..ТЫ.";

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Everything a window needs around it: the seeded directory, a fixed clock, dialogs that
// answer themselves.
struct Session {
    vermo::bench::BenchDirectory directory;
    vermo::FixedClock clock{vermo::LocalDateTime{2024, 3, 14, 10, 0, 0, 0}};
    std::unique_ptr<MainWindow> window;
    bool seeded = false;

    explicit Session(int words) {
        seeded = vermo::bench::seedWorkingDirectory(directory.path(), words);
        vermo::forms::setModalHook([](QDialog&) { return int(QDialog::Rejected); });
    }
    ~Session() {
        close();
        vermo::forms::setModalHook({});
    }
    // The window made, shown, started and painted.
    void start() {
        window = std::make_unique<MainWindow>(&clock, directory.path());
        window->setImmediateExit([] {});
        window->show();
        QApplication::processEvents();
        window->TimerButTimer(); // the start-up
        paint();
    }
    // The window gone once the finder's index, wherever it is built, is in place.
    void close() {
        if (!window)
            return;
        if (auto* game =
                dynamic_cast<vermo::forms::GamePage*>(window->pageFor(vermo::kPageGameHardest)))
            game->finder().refreshIndex();
        window.reset();
    }
    void paint() const {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void runTicks() const {
        for (int guard = 0; window->controls().TimerBut->isActive() && guard < 10; ++guard)
            window->TimerButTimer();
    }
    void menu(vermo::MenuItem item) const {
        window->menuAction(item)->trigger();
        runTicks();
        paint();
    }
    long long wordsLoaded() const {
        long long words = 0;
        for (int length = vermo::kMinWordLength; length <= vermo::kMaxWordLength; ++length)
            words += window->wordTables().WordCount(length);
        return words;
    }
    // "Kontrol.bd" with `count` distinct struck words.
    bool writeControlList(int count) const {
        vermo::Bytes bytes;
        for (const std::string& word : vermo::bench::makeBenchWords(count)) {
            auto record = vermo::ControlRecord{vermo::Cp1251Word(word), 738000, false}.encode();
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        return static_cast<bool>(
            vermo::replaceFileAtomically(directory.path() / vermo::kControlList, bytes));
    }
    // The moves the combinations page lists.
    int combinationRowsShown() const { return window->controls().StringGrid1->rowCount() - 1; }
    // The rows of the control list on show.
    int controlRowsShown() const {
        auto* page =
            dynamic_cast<vermo::forms::WordControlPage*>(window->pageFor(vermo::kPageWordControl));
        if (window->pageState() != vermo::kPageWordControl ||
            page->controlMode() != vermo::ControlMode::Struck)
            return 0;
        return static_cast<int>(page->controlTable().rows().rows().size());
    }
};

void StartToHitParade(benchmark::State& state, int words) {
    Session session(words);
    if (!session.seeded) {
        state.SkipWithError("the working directory cannot be seeded");
        return;
    }
    for (auto _ : state) {
        session.start();
        state.PauseTiming();
        const bool shown = session.window->pageState() == vermo::kPageHitParade &&
                           session.wordsLoaded() >= (words > 0 ? words : 30000);
        session.close();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the hit parade was not shown with the dictionary loaded");
            break;
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}

// The word control page before the measured step: the window started, "Kontrol.bd" full.
bool prepareWordControl(benchmark::State& state, Session& session) {
    if (!session.seeded || !session.writeControlList(kControlRecords)) {
        state.SkipWithError("the working directory cannot be seeded");
        return false;
    }
    session.start();
    return true;
}

void WordControlOpen(benchmark::State& state, int words) {
    Session session(words);
    if (!prepareWordControl(state, session))
        return;
    for (auto _ : state) {
        session.menu(vermo::MenuItem::N61);
        state.PauseTiming();
        const int rows = session.controlRowsShown();
        session.menu(vermo::MenuItem::N51);
        state.ResumeTiming();
        if (rows != kControlRecords) {
            state.SkipWithError("the control list was not shown whole");
            break;
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void WordControlDecision(benchmark::State& state, int words) {
    Session session(words);
    if (!prepareWordControl(state, session))
        return;
    session.menu(vermo::MenuItem::N61);
    for (auto _ : state) {
        const int before = session.controlRowsShown();
        session.window->controls().Button1->click(); // "Вернуть"
        session.runTicks();
        session.paint();
        if (session.controlRowsShown() != before - 1) {
            state.SkipWithError("the decision did not settle exactly one word");
            break;
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void WordControlLeave(benchmark::State& state, int words) {
    Session session(words);
    if (!prepareWordControl(state, session))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        session.menu(vermo::MenuItem::N61);
        const bool shown = session.controlRowsShown() == kControlRecords;
        state.ResumeTiming();
        session.menu(vermo::MenuItem::N51);
        if (!shown || session.window->pageState() != vermo::kPageHitParade) {
            state.SkipWithError("the control list or the hit parade was not shown");
            break;
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}

// The combinations page on a board late in a game: the search and the moves shown.
void CombinationsShown(benchmark::State& state, int words) {
    Session session(words);
    if (!session.seeded) {
        state.SkipWithError("the working directory cannot be seeded");
        return;
    }
    session.start();
    session.menu(vermo::MenuItem::N21);
    MainWindow& w = *session.window;
    vermo::forms::PageController* page = w.pageFor(vermo::kPageCombinations);
    // Each letter through its cell and the letter chooser, as the user puts it there.
    const vermo::Board late = vermo::ParseBoardText(kLateGame).value();
    for (int row = 1; row <= vermo::kFieldSize; ++row)
        for (int column = 1; column <= vermo::kFieldSize; ++column)
            if (unsigned char letter = late.at(row, column).Letter; letter != vermo::kBlank) {
                vermo::forms::setModalHook([letter](QDialog& dialog) {
                    auto& chooser = dynamic_cast<vermo::forms::LetterChooser&>(dialog);
                    chooser.Button[static_cast<std::size_t>(letter - 0xC0 + 1)]->click();
                    return dialog.result();
                });
                page->cellClick(vermo::cellNumber(row, column));
            }
    vermo::forms::setModalHook([](QDialog&) { return int(QDialog::Rejected); });
    std::size_t moves = 0;
    for (auto _ : state) {
        page->speedButtonClick(2); // "Начать поиск"
        session.runTicks();
        session.paint();
        state.PauseTiming();
        const int rows = session.combinationRowsShown();
        const QString found = "Найдено " + QString::number(rows) + " вариантов.";
        moves = static_cast<std::size_t>(rows);
        state.ResumeTiming();
        if (rows <= 0 || w.controls().Panel1->text() != found) {
            state.SkipWithError("the search found no moves or the page did not show them");
            break;
        }
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["peak_MB"] = peakMegabytes();
}

// The same search alone, as the page runs it, for the part of the time that is the page's.
void CombinationsSearchAlone(benchmark::State& state, int words) {
    Session session(words);
    if (!session.seeded) {
        state.SkipWithError("the working directory cannot be seeded");
        return;
    }
    session.start();
    MainWindow& w = *session.window;
    vermo::Board board = vermo::ParseBoardText(kLateGame).value();
    auto* game = dynamic_cast<vermo::forms::GamePage*>(w.pageFor(vermo::kPageGameHardest));
    std::size_t moves = 0;
    for (auto _ : state) {
        vermo::FinderWords words;
        const bool searched = static_cast<bool>(vermo::SearchBoard(
            game->finder(), {.fits = vermo::PatternFits::EveryNew}, board, words, w.runtime()));
        state.PauseTiming();
        moves = vermo::ReadFoundMoves(w.directory()).moves.size();
        vermo::removeFile(w.runtime().file(vermo::kFoundMovesFile));
        state.ResumeTiming();
        if (!searched || moves == 0) {
            state.SkipWithError("the search found no moves");
            break;
        }
    }
    state.counters["moves"] = static_cast<double>(moves);
}

#define VERMO_BOTH_SIZES(function)                                                                 \
    BENCHMARK_CAPTURE(function, shipped, 0)->Unit(benchmark::kMillisecond);                        \
    BENCHMARK_CAPTURE(function, words_400000, 400000)->Unit(benchmark::kMillisecond)

VERMO_BOTH_SIZES(StartToHitParade);
VERMO_BOTH_SIZES(WordControlOpen);
VERMO_BOTH_SIZES(WordControlDecision);
VERMO_BOTH_SIZES(WordControlLeave);
VERMO_BOTH_SIZES(CombinationsShown);
VERMO_BOTH_SIZES(CombinationsSearchAlone);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    vermo::forms::prepareApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
