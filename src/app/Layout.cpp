// Layout: every page's controls in proportion to the client area of the main window.
#include "app/Layout.h"

#include "app/Pages.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>

namespace vermo {

// Turns window measurements into control rectangles by plain arithmetic, with no state kept
// between calls. FormResize is the main entry: it places the bands common to the pages, then hands
// the input to one page function, which fills in the optional members its page uses and leaves the
// others empty. Within a page function, later rectangles are derived from earlier ones, so the
// order of the steps matters. Fractions are rounded through nearest, and gaps of a few pixels are
// taken off the sizes beforehand.
std::optional<WindowSize> MinimumWindowSize(int outerWidth, int outerHeight) {
    WindowSize size{outerWidth, outerHeight};
    if (size.height < kMinWindowHeight)
        size.height = kMinWindowHeight;
    if (size.width < kMinWindowWidth)
        size.width = kMinWindowWidth;
    // Runs last because it needs the corrected height. 500 x 420 passes both fixed minimums, but
    // 400 is less than 420, so the width becomes 520.
    if (size.width - 100 < size.height)
        size.width = size.height + 100;
    if (size == WindowSize{outerWidth, outerHeight})
        return std::nullopt;
    return size;
}

Rect FitOnScreen(Rect window, Rect area) {
    if (area.width <= 0 || area.height <= 0)
        return window;
    // The size is cut before the position: std::clamp needs its lower bound not above its upper
    // one, and area.right() - window.width is at least area.left only once the width fits. On an
    // area 1920 wide from 0, a window 400 wide at left 1800 moves to 1520.
    window.width = std::clamp(window.width, 0, area.width);
    window.height = std::clamp(window.height, 0, area.height);
    window.left = std::clamp(window.left, area.left, area.right() - window.width);
    window.top = std::clamp(window.top, area.top, area.bottom() - window.height);
    return window;
}

int boardCellSide(int clientHeight, int topBand, int statusHeight) {
    // The 2 taken off each cell leaves room for the board's 5 pixel offset below the top band.
    // With height 400, band 40 and status bar 24, 336 / 5 = 67.2 gives 67, so the side is 65; the
    // board then runs from 45 to 370, above the status bar at 376.
    return nearest((clientHeight - statusHeight - topBand) / 5.0) - 2;
}

int tableRowHeight(int fontPoints) {
    return nearest(2.2 * fontPoints);
}

Rect LoadProgressRect(PageState pageState, int windowWidth, int clientWidth, int clientHeight,
                      int statusHeight) {
    if (pageState == kPageStartUp)
        return {10, 60, windowWidth - 30, 25};
    return {0, clientHeight - statusHeight, clientWidth, statusHeight};
}

namespace {

// The 5 x 5 board from the top band down; returns the side of a cell.
int layBoard(const LayoutInput& in, MainLayout& out) {
    int cell = boardCellSide(in.clientHeight, in.topBand, in.statusHeight);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            out.cells[static_cast<std::size_t>(r * 5 + c)] =
                Rect{5 + c * cell, in.topBand + 5 + r * cell, cell, cell};
    return cell;
}

void layGamePage(const LayoutInput& in, MainLayout& out) {
    int cell = layBoard(in, out);
    GridLayout grid;
    // Valid only after layBoard has filled the cells; the optional is read without a test.
    const Rect& topRight = *out.cells[4];
    grid.rect = {topRight.left + cell + 5, topRight.top, in.clientWidth - 5 * cell - 20,
                 5 * cell - 1};
    // Sized for twelve rows with some pixels to spare: a side of 65 makes the grid 324 high, 324 /
    // 12 - 1 = 26, and the row is 25.
    grid.defaultRowHeight = nearest(grid.rect.height / 12.0 - 1) - 1;
    // The last column is as wide as the whole grid, so it reaches past the right edge and leaves
    // no bare strip after the first two.
    grid.columnWidths = {nearest(grid.rect.width * 0.18) - 1, nearest(grid.rect.width * 0.39) - 1,
                         grid.rect.width};
    out.stringGrid1 = grid;
    out.label1Left = in.speedButtonLeft[0] + in.speedButtonWidth[0] + 3;
    out.label2Left = in.speedButtonLeft[1] + in.speedButtonWidth[1] + 3;
    out.beep = true;
}

void layCombinationsPage(const LayoutInput& in, MainLayout& out) {
    int cell = layBoard(in, out);
    GridLayout grid;
    const Rect& topRight = *out.cells[4];
    grid.rect = {topRight.left + topRight.width + 5, in.topBand + 5, in.clientWidth - 5 * cell - 20,
                 in.clientHeight - in.topBand - in.statusHeight - 10};
    int w = grid.rect.width;
    // The first four columns take about 61 % of the width; the 10000 makes the last one run far
    // past the right edge at ordinary window sizes.
    grid.columnWidths = {nearest(w * 0.1) - 1, nearest(w * 0.17) - 1, nearest(w * 0.17) - 1,
                         nearest(w * 0.17) - 1, 10000};
    out.stringGrid1 = grid;
}

void laySearchPage(const LayoutInput& in, MainLayout& out) {
    // Fourteen square keys in one row. At client width 700 the key is 50 - 1 = 49, and the row
    // ends at 5 + 14 * 49 = 691. As the keys are square, a wider window also pushes the list below
    // them down.
    int key = nearest(in.clientWidth / 14.0) - 1;
    for (int i = 0; i < 14; ++i)
        out.cells[static_cast<std::size_t>(i)] = Rect{5 + i * key, in.topBand + 5, key, key};
    Rect list;
    list.top = in.topBand + 5 + key + 5;
    list.left = 5;
    list.height = in.clientHeight - list.top - in.statusHeight - 5;
    list.width = nearest(in.clientWidth * 0.5);
    out.listBox1 = list;

    // The 15 is three gaps of 5: left of the list, between the columns and at the right edge. With
    // width 700 the list takes 350, and this column runs from 360 to 695.
    Rect edit{list.right() + 5, list.top, in.clientWidth - list.width - 15, in.edit1Height};
    out.edit1 = edit;
    Rect track{edit.left, edit.bottom() + 5, edit.width, nearest(list.height * 0.22)};
    out.trackBar1 = track;
    Rect text{track.left, track.bottom() + 5, track.width, nearest(list.height * 0.45)};
    out.staticText1 = text;
    Rect button{text.left, text.bottom() + 5, text.width, 0};
    // The button takes what the controls above leave, so the right column ends level with the list
    // and rounding errors vanish here. A list 400 high with an edit of 24 gives 88 for the track
    // bar, 180 for the text and 93 for the button.
    button.height = list.bottom() - button.top;
    out.button1 = button;

    out.speedButtonLeft[0] = 10;
    out.speedButtonLeft[1] = 10 + in.speedButtonWidth[0] + 2;
    out.beep = true;
}

void layStatisticsPage(const LayoutInput& in, MainLayout& out) {
    Rect text;
    text.top = in.topBand;
    text.left = 0;
    text.height = nearest(in.clientHeight * 0.25);
    text.width = nearest((in.clientWidth - text.top - in.statusHeight) * 0.6);
    out.staticText1 = text;
    out.listBox1 = Rect{text.width + 2, text.top, in.clientWidth - text.width - 4, text.height};

    GridLayout grid;
    grid.rect.top = text.bottom() + 2;
    grid.rect.left = 0;
    grid.rect.height = in.clientHeight - grid.rect.top - in.statusHeight - 2;
    grid.rect.width = in.clientWidth;
    grid.rowHeight = tableRowHeight(in.stringGridFontPoints);
    grid.rowHeightRows = 31;
    int w = grid.rect.width;
    // The fourteen columns add up to about 95 % of the width: 8, 6 and twelve times 6.78. At width
    // 1000 they are 79, 59 and twelve of 67, together 942.
    grid.columnWidths = {nearest(w * 8 / 100.0) - 1, nearest(w * 6 / 100.0) - 1};
    for (int c = 2; c <= 13; ++c)
        grid.columnWidths.push_back(nearest(w * 6.78 / 100.0) - 1);
    out.stringGrid1 = grid;
}

void layHitParadePage(const LayoutInput& in, MainLayout& out) {
    GridLayout grid;
    grid.rect = {5, in.topBand + 5, nearest(in.clientWidth * 0.88),
                 in.clientHeight - in.topBand - in.statusHeight - 10};
    int w = grid.rect.width;
    grid.columnWidths = {nearest(w * 10 / 100.0) - 1, nearest(w * 18 / 100.0) - 1,
                         nearest(w * 35 / 100.0) - 1, w};
    // Ten rows of 9.9 % fill nearly the whole height: a grid 400 high gets rows of 39, together
    // 390.
    grid.rowHeight = nearest(grid.rect.height * 9.9 / 100.0) - 1;
    grid.rowHeightRows = 10;
    out.stringGrid1 = grid;
    out.trackBar1 = Rect{grid.rect.right() + 5, grid.rect.top,
                         in.clientWidth - grid.rect.width - 15, grid.rect.height / 2};
}

void layWordControlPage(const LayoutInput& in, MainLayout& out) {
    Rect b1{5, in.topBand + 5, nearest(in.clientWidth * 0.6), 40};
    Rect edit{b1.left, b1.bottom() + 15, nearest(b1.width * 0.6),
              nearest(2.4 * in.edit1FontPoints)};
    Rect b2{edit.right() + 5, edit.top, 0, edit.height};
    // Makes the second button end flush with the first, whatever the rounding of the edit's width.
    // At client width 700 the first spans 5 to 425, the edit ends at 257 and this button runs from
    // 262 to 425.
    b2.width = b1.right() - b2.left;
    Rect text{edit.left, b2.bottom() + 20, b1.width, 0};
    text.height = in.clientHeight - text.top - in.statusHeight - 5;
    Rect list{b2.right() + 5, in.topBand + 3, in.clientWidth - text.left - text.width - 10,
              in.clientHeight - in.topBand - in.statusHeight - 5};
    out.button1 = b1;
    out.edit1 = edit;
    out.button2 = b2;
    out.staticText1 = text;
    out.listBox1 = list;
    GridLayout grid;
    // The grid and the list box share one rectangle, so a change to the list's place moves both.
    grid.rect = list;
    grid.columnWidths = {nearest(list.width * 13 / 100.0) - 1, nearest(list.width * 43 / 100.0) - 1,
                         nearest(list.width * 43 / 100.0) - 1};
    out.stringGrid1 = grid;
}

} // namespace

MainLayout FormResize(const LayoutInput& in) {
    MainLayout out;
    // One positive measure is enough to apply the rules; the other, if 0, is then raised to its
    // minimum.
    if (in.outerWidth > 0 || in.outerHeight > 0)
        out.correctedWindow = MinimumWindowSize(in.outerWidth, in.outerHeight);

    out.panel1 = {0, 0, in.clientWidth, in.topBand};
    out.statusBar1 = {0, in.clientHeight - in.statusHeight, in.clientWidth, in.statusHeight};
    int panel1Width = nearest(in.clientWidth * 0.4);
    // The max keeps the last panel from going negative in a narrow window: at client width 80,
    // panels of 50 and 32 already exceed the bar, and the rest becomes 0.
    out.statusPanelWidths = {in.statusPanel0Width, panel1Width,
                             std::max(0, in.clientWidth - in.statusPanel0Width - panel1Width)};
    out.progressBar1 = {in.statusPanel0Width + 2, out.statusBar1.top + 2, panel1Width - 2,
                        in.statusHeight - 3};

    PageState ps = in.pageState;
    if (isGamePage(ps))
        layGamePage(in, out);
    else if (ps == kPageCombinations)
        layCombinationsPage(in, out);
    else if (isSearchPage(ps))
        laySearchPage(in, out);
    else if (ps == kPageStatistics)
        layStatisticsPage(in, out);
    else if (ps == kPageHitParade)
        layHitParadePage(in, out);
    else if (ps == kPageWordControl)
        layWordControlPage(in, out);
    return out;
}

} // namespace vermo
