// What the desktop learns of the program: its name as the desktop entry's id (the X11
// WM_CLASS, the Wayland app id) and the main window's real minimum as its size hint.
#include "support/WindowTest.h"

#include <QApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace vermo::forms {
namespace {

TEST(DesktopIdentity, TheApplicationIsNamedByTheDesktopEntrysAsciiId) {
    EXPECT_EQ(QCoreApplication::applicationName(), "org.vermo.Vermo");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.vermo.Vermo");
}

class MinimumSize : public vermo::testing::WindowTest {};

TEST_F(MinimumSize, TheWindowTellsItsOuterMinimumLessTheFrame) {
    auto window = startedWindow();
    window->show();
    QCoreApplication::processEvents();
    const QSize frameExtra = window->frameGeometry().size() - window->size();
    EXPECT_EQ(window->minimumSize() + frameExtra, QSize(450, 350));
    // A drag below it stops at the minimum, frame included.
    window->resize(200, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->outerGeometry().size(), QSize(450, 350));
}

} // namespace
} // namespace vermo::forms
