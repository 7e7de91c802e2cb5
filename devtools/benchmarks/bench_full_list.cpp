// The full word list on the word control page of the real window (offscreen): from the press
// of the load button to the list on the screen, on the shipped dictionary and on a made-up one
// of 400 000 words.
#include "BenchDictionary.h"

#include "app/Pages.h"
#include "forms/Application.h"
#include "forms/MainWindow.h"
#include "forms/ModalShow.h"
#include "forms/WordControlPage.h"
#include "platform/Clock.h"
#include "wordstore/WordTables.h"

#include "forms/WordListView.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

// Calls the timer's handler directly until the timer is off, without waiting for real time; ten
// ticks bound a timer that never stops.
void runTicks(vermo::forms::MainWindow& window) {
    for (int guard = 0; window.controls().TimerBut->isActive() && guard < 10; ++guard)
        window.TimerButTimer();
}

void FullListShown(benchmark::State& state, int words) {
    // Declared before the window, as is the clock, so that both outlive it: the window is given
    // this path and the clock's address.
    vermo::bench::BenchDirectory directory;
    if (!vermo::bench::seedWorkingDirectory(directory.path(), words)) {
        state.SkipWithError("the working directory cannot be seeded");
        return;
    }

    // Answers modal dialogs with Rejected, since nobody is there to close one. The loop below
    // leaves by break, not return, so that the hook is taken off at the end.
    vermo::forms::setModalHook([](QDialog&) { return int(QDialog::Rejected); });
    vermo::FixedClock clock{vermo::LocalDateTime{2024, 3, 14, 10, 0, 0, 0}};
    vermo::forms::MainWindow window(&clock, directory.path());
    window.setImmediateExit([] {});
    window.show();
    window.TimerButTimer(); // the start-up
    QApplication::processEvents();

    for (auto _ : state) {
        state.PauseTiming();
        window.menuAction(vermo::MenuItem::N51)->trigger(); // away and back: a fresh page
        runTicks(window);
        window.menuAction(vermo::MenuItem::N61)->trigger();
        runTicks(window);
        QApplication::processEvents();
        auto* page =
            dynamic_cast<vermo::forms::WordControlPage*>(window.pageFor(vermo::kPageWordControl));
        if (!page || page->controlMode() != vermo::ControlMode::FullList) {
            state.SkipWithError("the word control page offers no full list");
            break;
        }
        state.ResumeTiming();
        window.controls().SpeedButton[3]->click();
        runTicks(window);
        // repaint() draws at once where update() would only queue it, so the drawing falls inside
        // the measured time.
        window.controls().ListBox1->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        if (window.controls().ListBox1->count() < words) {
            state.SkipWithError("the list was not loaded");
            break;
        }
        // The timer must run again before the round ends, as the next one begins by pausing it.
        state.ResumeTiming();
    }
    vermo::forms::setModalHook({});
}

BENCHMARK_CAPTURE(FullListShown, shipped, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullListShown, words_400000, 400000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform when constructed; a value already
    // set is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt sees only the program name, which leaves the benchmark flags for benchmark::Initialize.
    // QApplication refers to this count, so it must outlive the application.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    vermo::forms::prepareApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
