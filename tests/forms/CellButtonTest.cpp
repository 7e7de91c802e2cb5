// CellButton: each state of a cell in a running game looks different from the others, and its
// letter stays readable, under a light, a dark and a high-contrast palette.
#include "forms/CellButton.h"

#include <QApplication>
#include <QImage>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vermo::forms {
namespace {

// The two-colour QPalette constructor derives the remaining roles from button and window; the text
// and highlight colours are then set over what it derived.
QPalette paletteOf(const QColor& window, const QColor& button, const QColor& text,
                   const QColor& highlight) {
    QPalette p(button, window);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, text);
    p.setColor(QPalette::Highlight, highlight);
    // Must follow the loop, since setColor without a group writes the disabled group too. A factor
    // below 100 darkens: lighter(50) halves the brightness, so white text turns mid grey when
    // disabled, while black text stays black.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, text.lighter(50));
    return p;
}

struct NamedPalette {
    const char* name;
    QPalette palette;
};

// Needs a running QApplication for the style's palette. The light palette has to stay first,
// because the plain-button test takes it by index 0.
std::vector<NamedPalette> palettes() {
    return {
        {"light", QApplication::style()->standardPalette()},
        {"dark", paletteOf(QColor(0x2B, 0x2B, 0x2B), QColor(0x35, 0x35, 0x35),
                           QColor(0xE6, 0xE6, 0xE6), QColor(0x2A, 0x82, 0xDA))},
        {"high contrast", paletteOf(Qt::black, Qt::black, Qt::white, QColor(0xFF, 0xFF, 0x00))},
        {"high contrast light",
         paletteOf(Qt::white, Qt::white, Qt::black, QColor(0x00, 0x00, 0xC0))},
    };
}

struct State {
    const char* name;
    CellLook look;
    bool enabled;
    bool frame = false;
};

CellLook lookOf(CellLook::Kind kind, bool empty) {
    CellLook look;
    look.kind = kind;
    look.empty = empty;
    return look;
}

// Rows that build on another look are copies with few changes, so a pair such as the master's word
// and its newest differs in one flag alone. The framed letter has the same look as the plain
// letter, which leaves the keyboard frame as the sole source of a difference.
std::vector<State> states() {
    using K = CellLook::Kind;
    CellLook traced = lookOf(K::Traced, false);
    traced.traceOrder = 1;
    CellLook placed = traced;
    placed.placed = true;
    placed.traceOrder = 2;
    CellLook masterWord = lookOf(K::Letter, false);
    masterWord.masterWord = true;
    CellLook masterNewest = masterWord;
    masterNewest.masterNewest = true;
    return {
        {"letter", lookOf(K::Letter, false), true},
        {"letter out of reach", lookOf(K::Out, false), false},
        {"empty out of reach", lookOf(K::Out, true), false},
        {"candidate", lookOf(K::Candidate, true), true},
        {"traced", traced, false},
        {"placed", placed, false},
        {"master's word", masterWord, true},
        {"master's newest", masterNewest, true},
        {"framed letter", lookOf(K::Letter, false), true, true},
    };
}

// Draws one state off screen, without showing the widget. Size and font are fixed in pixels, so
// two renders can be compared point by point, and RGB32 leaves alpha out of the comparison.
QImage render(const NamedPalette& palette, const State& state, const QString& text) {
    CellButton cell(nullptr);
    cell.setPalette(palette.palette);
    QFont font = cell.font();
    font.setPixelSize(30);
    cell.setFont(font);
    cell.resize(56, 56);
    cell.setText(text);
    cell.setEnabled(state.enabled);
    cell.setLook(state.look);
    cell.setKeyboardFrame(state.frame);
    return cell.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Relative luminance, from 0 for black to 1 for white; each channel is made linear before
// weighting.
double luminance(QRgb rgb) {
    auto channel = [](int v) {
        double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

// The contrast of the letter with what lies under it: the pixels that the letter changes,
// compared with the same pixels of the cell without it; the best-inked tenth counts.
double letterContrast(const QImage& withLetter, const QImage& without) {
    std::vector<double> ratios;
    for (int y = 0; y < withLetter.height(); ++y)
        for (int x = 0; x < withLetter.width(); ++x) {
            QRgb a = withLetter.pixel(x, y), b = without.pixel(x, y);
            if (a == b)
                continue;
            double la = luminance(a), lb = luminance(b);
            // The lighter value goes on top, so the ratio is at least 1, and 0.05 keeps the
            // divisor above zero: white on black gives 1.05 / 0.05 = 21.
            ratios.push_back((std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05));
        }
    // A letter that changes no pixel scores 1.0 and so fails the 3.0 limit; returning here also
    // protects the index below.
    if (ratios.empty())
        return 1.0;
    std::sort(ratios.begin(), ratios.end());
    // With 200 changed pixels this picks index 180 of the ascending ratios, so faint antialiased
    // edges don't drag the result down.
    return ratios[ratios.size() * 9 / 10];
}

TEST(CellButton, EveryStateLooksItsOwnAndItsLetterStaysReadable) {
    for (const NamedPalette& palette : palettes()) {
        std::vector<State> all = states();
        std::vector<QImage> images;
        for (const State& state : all)
            images.push_back(render(palette, state, state.look.empty ? " " : "Ж"));
        // Starting j at i + 1 compares each pair once: 36 pairs for nine states.
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_NE(images[i], images[j])
                    << palette.name << ": " << all[i].name << " and " << all[j].name;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].look.empty)
                continue;
            // The second render differs from the first in its text alone, so the changed pixels
            // belong to the letter and not to the state's background or marks.
            double contrast = letterContrast(images[i], render(palette, all[i], " "));
            EXPECT_GE(contrast, 3.0) << palette.name << ": " << all[i].name;
        }
    }
}

TEST(CellButton, WithoutALookItIsThePlainButton) {
    NamedPalette light = palettes()[0];
    // The empty braces give a default CellLook, which still counts as a look, unlike std::nullopt
    // below.
    State plain{"plain", {}, true};
    CellButton cell(nullptr);
    cell.setPalette(light.palette);
    cell.resize(56, 56);
    cell.setText("Ж");
    // Taken before the first setLook call, as the reference that the cell must return to.
    QImage before = cell.grab().toImage();
    cell.setLook(plain.look);
    EXPECT_NE(cell.grab().toImage(), before) << "a look changes the drawing";
    cell.setLook(std::nullopt);
    cell.setKeyboardFrame(true); // the frame belongs to a running game only
    EXPECT_EQ(cell.grab().toImage(), before);
}

} // namespace
} // namespace vermo::forms
