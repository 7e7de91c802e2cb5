// StartUpFailureTest: a start-up that cannot go on ends the program after its message with a
// failure status; mouse moves reach the reminder timer only from the board and the client.
#include "app/Pages.h"
#include "app/Settings.h"
#include "forms/CellButton.h"
#include "forms/MainWindow.h"
#include "platform/Clock.h"
#include "platform/FileChange.h"
#include "support/DialogRecorder.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"
#include "wordstore/WordTables.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vermo::forms {
namespace {

using vermo::testing::DialogRecorder;
using vermo::testing::TempDir;

// The fixture adds nothing to WindowTest. Tests that need a prepared data folder build their own
// in a TempDir and pass it to MainWindow with the fixture's clock; the recorder dialogs is shared
// by all windows of one test.
class StartUp : public vermo::testing::WindowTest {};

TEST_F(StartUp, AFatalErrorEndsTheProgramWithAFailureStatus) {
    struct Case {
        const char* what;
        // Applied after the shipped files are in place and before the window is made, so each case
        // differs from a good folder in one point only.
        std::function<void(const TempDir&)> damage;
        QString message;
    } cases[] = {
        {"dictionary a directory",
         [](const TempDir& d) { std::filesystem::create_directory(d / kWorkingDictionary); },
         "\"UserSpik.bd\": Is a directory"},
        {"help text missing", [](const TempDir& d) { std::filesystem::remove(d / "Kom2.txt"); },
         "Нет файла с именем \"Kom2.txt\"."},
        {"dictionary too large",
         [](const TempDir& d) {
             d.write(kWorkingDictionary, {});
             // 6 << 30 is 6,442,450,944 bytes. The file is only stretched, not written, which on
             // common file systems takes hardly any disk space. The unsigned 64-bit type keeps the
             // shift from overflowing.
             std::filesystem::resize_file(d / kWorkingDictionary, std::uintmax_t{6} << 30);
         },
         "\"UserSpik.bd\": File too large"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that the damage of one does not reach the next.
        TempDir fresh;
        fresh.seedShippedFiles();
        c.damage(fresh);
        // The recorder outlives the loop's windows; without clearing it, the second case would
        // count the first one's message too.
        dialogs.shown.clear();
        auto window = std::make_unique<MainWindow>(&clock, fresh.path());
        // The exit is replaced by an empty function. The window would otherwise end the test
        // process, and the expectations below could not be checked.
        window->setImmediateExit([] {});
        window->TimerButTimer();
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.shown[0].kind, "message") << c.what;
        EXPECT_EQ(dialogs.shown[0].text, c.message) << c.what;
        EXPECT_TRUE(window->ending()) << c.what;
        EXPECT_EQ(window->exitStatus(), 1) << c.what;
        // The page state stays on kPageStartUp: after the message no later step of the start-up is
        // taken.
        EXPECT_EQ(window->pageState(), kPageStartUp) << c.what;
    }
}

// The journal of an interrupted change is met before the settings are read: a journal that
// holds them gives the window its settings, and a refused one is told once, the start going on.
TEST_F(StartUp, AJournalIsMetBeforeTheSettingsAreRead) {
    TempDir fresh;
    fresh.seedShippedFiles();
    // The settings in the journal differ from the defaults in SoundOn, which shows later which of
    // the two the window took.
    Settings quiet = DefaultSettings();
    quiet.SoundOn = false;
    fresh.write(kChangeJournal,
                encodeJournal({FileEdit::replace(kSettingsFile, encodeSettings(quiet)),
                               FileEdit::remove(kPendingFile)}));
    dialogs.shown.clear();
    {
        auto window = std::make_unique<MainWindow>(&clock, fresh.path());
        // Checked before any tick: the journal is carried out during construction, ahead of the
        // reading of the settings.
        EXPECT_FALSE(window->settings().SoundOn);
        window->TimerButTimer();
        EXPECT_EQ(window->pageState(), kPageHitParade);
    }
    EXPECT_TRUE(dialogs.shown.empty());

    // The settings are removed so that their presence at the end shows the start going on and
    // writing new ones after the refusal.
    std::filesystem::remove(fresh / kSettingsFile);
    // The journal itself is well formed; it is refused for the file name it wants to replace.
    fresh.write(kChangeJournal, encodeJournal({FileEdit::replace("evil.sh", Bytes{'#'})}));
    auto window = std::make_unique<MainWindow>(&clock, fresh.path());
    window->TimerButTimer();
    ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.captions().join("; ").toStdString();
    EXPECT_EQ(dialogs.shown[0].caption, "Журнал изменений не принят");
    EXPECT_TRUE(dialogs.shown[0].text.contains("\"evil.sh\""));
    EXPECT_EQ(window->pageState(), kPageHitParade);
    // Nothing of a refused journal is carried out, and it is kept under the name kRefusedJournal.
    EXPECT_FALSE(std::filesystem::exists(fresh / "evil.sh"));
    EXPECT_TRUE(std::filesystem::exists(fresh / kSettingsFile));
    EXPECT_TRUE(std::filesystem::exists(fresh / kRefusedJournal));
}

TEST_F(StartUp, ASoundStartAndAChosenEndLeaveTheStatusZero) {
    auto window = startedWindow();
    ASSERT_EQ(window->pageState(), kPageHitParade);
    EXPECT_FALSE(window->ending());
    // The same ending flag as after a fatal error, but with status 0: the two ends differ only in
    // the status.
    window->endProgram();
    EXPECT_TRUE(window->ending());
    EXPECT_EQ(window->exitStatus(), 0);
}

TEST_F(StartUp, OnlyMovesOverTheBoardOrTheClientStopTheReminder) {
    auto window = startedWindow();
    // Sends the move through the application, as a real one would come, so any filter on the way
    // sees it. No button is pressed.
    auto moveOver = [](QWidget& widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
    };
    // Started by hand, so the test does not depend on when the program itself starts the reminder.
    window->controls().Timer1->start();
    moveOver(*window->controls().StringGrid1);
    moveOver(*window->controls().Button1);
    // Neither the table nor the button may have stopped it; checked before the board's cell, whose
    // move ends the timer.
    EXPECT_TRUE(window->controls().Timer1->isActive());
    moveOver(*window->controls().BitBtn[7]);
    EXPECT_FALSE(window->controls().Timer1->isActive());
}

} // namespace
} // namespace vermo::forms
