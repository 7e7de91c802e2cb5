// Fixed backgrounds under any theme: the text on them is readable, a colour the user chose
// stays, and the default colour comes back to the readable one.
#include "forms/FixedColours.h"

#include "app/Pages.h"
#include "app/Settings.h"
#include "forms/MainWindow.h"
#include "forms/QtFonts.h"
#include "platform/Clock.h"
#include "support/DialogRecorder.h"
#include "support/TempDir.h"

#include "forms/WordListView.h"
#include <QApplication>
#include <QListWidget>
#include <QTableWidget>

#include <cmath>

#include <gtest/gtest.h>

namespace vermo::forms {
namespace {

double contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A theme with light text everywhere: what made white on white and light on yellow.
QPalette darkTheme() {
    QPalette p(QColor(0x35, 0x35, 0x35), QColor(0x2B, 0x2B, 0x2B));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    return p;
}

class ThemedApplication : public ::testing::Test {
  protected:
    QPalette saved = QApplication::palette();
    void SetUp() override { QApplication::setPalette(darkTheme()); }
    void TearDown() override { QApplication::setPalette(saved); }
};

TEST(ReadableText, BlackOnLightWhiteOnDark) {
    struct Case {
        QColor background;
        QColor text;
    } cases[] = {
        {Qt::white, Qt::black},
        {QColor(0xFF, 0xFB, 0x39), Qt::black}, // the hit parade's yellow
        {QColor(0xC0, 0xC0, 0xC0), Qt::black},
        {QColor(0x80, 0x80, 0x80), Qt::black},
        {QColor(0x2B, 0x2B, 0x2B), Qt::white},
        {QColor(0x00, 0x00, 0x80), Qt::white},
        {Qt::black, Qt::white},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readableTextOn(c.background), c.text) << c.background.name().toStdString();
}

TEST_F(ThemedApplication, AFixedBackgroundBringsItsTextAndTheUsersColourWins) {
    QTableWidget grid;
    setFixedBackground(grid, QPalette::Base, Qt::white);
    EXPECT_EQ(grid.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(grid.palette().color(QPalette::Inactive, QPalette::Text), QColor(Qt::black));
    EXPECT_GE(contrast(grid.palette().color(QPalette::Disabled, QPalette::Text), Qt::white), 3.0);
    // The headings keep the theme's colours.
    EXPECT_EQ(grid.palette().color(QPalette::ButtonText), QColor(0xEE, 0xEE, 0xEE));

    // The stored font's default colour is the readable one, not the theme's light text.
    StoredFont font;
    font.name = "DejaVu Sans";
    font.pointSize = 10;
    font.colour = kSystemColourFlag;
    applyStoredFont(grid, font);
    EXPECT_EQ(grid.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));

    // A colour of the user's stays through a new fixed background, until the default returns.
    font.colour = colourFromRgb(200, 0, 0);
    applyStoredFont(grid, font);
    setFixedBackground(grid, QPalette::Base, QColor(0xFF, 0xFB, 0x39));
    EXPECT_EQ(grid.palette().color(QPalette::Active, QPalette::Text), QColor(200, 0, 0));
    font.colour = kSystemColourFlag;
    applyStoredFont(grid, font);
    EXPECT_EQ(grid.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));

    // A widget without a fixed background follows the theme.
    QListWidget plain;
    applyStoredFont(plain, font);
    EXPECT_EQ(plain.palette().color(QPalette::Active, QPalette::Text), QColor(0xEE, 0xEE, 0xEE));
}

TEST_F(ThemedApplication, TheHitParadeAndTheListAreReadableUnderADarkTheme) {
    testing::TempDir dir;
    dir.seedShippedFiles();
    testing::DialogRecorder dialogs;
    FixedClock clock{LocalDateTime{2024, 3, 14, 10, 0, 0, 0}};
    MainWindow window(&clock, dir.path());
    window.resize(800, 600);
    window.TimerButTimer(); // the start-up, ending on the hit parade
    ASSERT_EQ(window.pageState(), kPageHitParade);
    for (QWidget* widget : std::initializer_list<QWidget*>{window.controls().StringGrid1,
                                                           window.controls().ListBox1}) {
        const QPalette& p = widget->palette();
        EXPECT_GE(contrast(p.color(QPalette::Active, QPalette::Text), p.color(QPalette::Base)), 7.0)
            << widget->objectName().toStdString();
    }
    EXPECT_EQ(window.controls().StringGrid1->palette().color(QPalette::Base),
              QColor(0xFF, 0xFB, 0x39));
}

} // namespace
} // namespace vermo::forms
