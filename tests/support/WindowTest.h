// WindowTest: what every window test stands on — a working directory seeded with the shipped
// files, a clock fixed at 14 March 2024 10:00 and the dialog recorder answering every modal show.
#pragma once

#include "app/Pages.h"
#include "forms/GamePage.h"
#include "forms/MainWindow.h"
#include "platform/Clock.h"
#include "support/DialogRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QToolButton>

#include <memory>

namespace vermo::testing {

class WindowTest : public ::testing::Test {
  protected:
    TempDir dir;
    FixedClock clock{LocalDateTime{2024, 3, 14, 10, 0, 0, 0}};
    DialogRecorder dialogs;

    void SetUp() override { dir.seedShippedFiles(); }

    // A main window on the working directory whose end of the program does nothing.
    std::unique_ptr<forms::MainWindow> makeWindow() {
        auto window = std::make_unique<forms::MainWindow>(&clock, dir.path());
        window->setImmediateExit([] {});
        return window;
    }

    // A window after its start-up tick.
    std::unique_ptr<forms::MainWindow> startedWindow() {
        auto window = makeWindow();
        window->TimerButTimer();
        return window;
    }

    // Starts games on the easiest level, each a second later than the one before, until the
    // master has the first move (its search is then under way); false when it never had it.
    bool startGameTheMasterBegins(forms::MainWindow& window) {
        const BaldaGame& game =
            dynamic_cast<forms::GamePage&>(*window.pageFor(kPageGameEasiest)).game();
        for (int second = 0; second < 60; ++second) {
            clock.set({2024, 3, 14, 10, 0, second, 0});
            window.menuAction(MenuItem::N19)->trigger();
            window.controls().SpeedButton[3]->click();
            if (!game.PlayerToMove)
                return true;
        }
        return false;
    }
};

} // namespace vermo::testing
