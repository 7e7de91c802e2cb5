// Layout: the main window's resize rules as pure functions from the client size (and the page,
// the font sizes, the speed buttons) to the rectangle of every control of every page.
#pragma once

#include "app/PageState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vermo {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }  // the first pixel right of the control
    int bottom() const { return top + height; } // the first pixel below the control
    bool operator==(const Rect&) const = default;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The designed heights of the fixed bands and of Edit1, the designed width of status panel 0.
constexpr int kTopBandHeight = 40;
constexpr int kStatusBarHeight = 24;
constexpr int kStatusPanelDesignWidth = 50;
constexpr int kEdit1DesignHeight = 24;
constexpr int kMinWindowHeight = 350;
constexpr int kMinWindowWidth = 450;

// The outer window size that the minimum rules demand (height at least 350, width at least
// 450 and at least height + 100), or nullopt when the size already keeps them.
std::optional<WindowSize> MinimumWindowSize(int outerWidth, int outerHeight);

// The stored outer geometry brought onto the screen's available area: no larger than the area,
// and moved so that it lies inside it (an area of zero size leaves the geometry alone).
Rect FitOnScreen(Rect window, Rect area);

struct LayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    // The outer size, for the minimum rules; 0 leaves them out.
    int outerWidth = 0;
    int outerHeight = 0;
    PageState pageState = kPageStartUp;
    int topBand = kTopBandHeight; // Panel1's height
    int statusHeight = kStatusBarHeight;
    int statusPanel0Width = kStatusPanelDesignWidth;
    int stringGridFontPoints = 12;        // the general font's size on StringGrid1
    int edit1FontPoints = 12;             // the general font's size on Edit1
    int edit1Height = kEdit1DesignHeight; // Edit1's present height (the search pages keep it)
    // SpeedButton1..4 as they stand in Panel1 (their lefts and widths); the game pages place
    // Label1 and Label2 after them, the search pages move SpeedButton1 and SpeedButton2.
    std::array<int, 4> speedButtonLeft{};
    std::array<int, 4> speedButtonWidth{};
};

// StringGrid1's rectangle with its column widths and row heights.
struct GridLayout {
    Rect rect;
    std::vector<int> columnWidths;       // columns 0.. in order; only the ones the page sets
    std::optional<int> defaultRowHeight; // the grid's default row height, when the page sets it
    int rowHeight = 0;                   // the height of rows 0..rowHeightRows-1
    int rowHeightRows = 0;
};

// Where every control goes on the current page; a control left empty is not placed by this
// page (it stays hidden and where it was).
struct MainLayout {
    // Set when the window is below its minimum: resize the window to this outer size; the
    // resize runs the rules again. The rest is laid out for the given client size regardless.
    std::optional<WindowSize> correctedWindow;

    Rect panel1; // the top band
    Rect statusBar1;
    std::array<int, 3> statusPanelWidths{}; // panel 2 takes the rest of the bar
    Rect progressBar1;                      // over status panel 1

    std::array<std::optional<Rect>, 25> cells; // BitBtn1..BitBtn25 (index 0 is BitBtn1)
    std::optional<GridLayout> stringGrid1;
    std::optional<Rect> listBox1;
    std::optional<Rect> edit1;
    std::optional<Rect> trackBar1;
    std::optional<Rect> staticText1;
    std::optional<Rect> button1;
    std::optional<Rect> button2;
    std::optional<int> label1Left; // game pages; the vertical place is the word line's
    std::optional<int> label2Left;
    std::array<std::optional<int>, 4> speedButtonLeft; // search pages move SpeedButton1 and 2

    bool beep = false; // the game and search pages beep on every resize
};

// FormResize's rules for the current page. PageState 0, 100..105 and unknown states place only
// the bands, the status panels and the progress indicator. The caller then stores the window's
// geometry in the settings and writes them.
MainLayout FormResize(const LayoutInput& input);

// The side of a board cell for the client height: nearest((h - status - top band) / 5) - 2.
int boardCellSide(int clientHeight, int topBand = kTopBandHeight,
                  int statusHeight = kStatusBarHeight);
// The row height of the result table after a combination search, and of the statistics rows:
// nearest(2.2 x the grid font's points).
int tableRowHeight(int fontPoints);

// Where the progress indicator of a dictionary load or a full-list step stands: in PageState 0
// (start-up) in the middle of the window (left 10, top 60, window width - 30 wide, 25 high),
// otherwise over the whole status bar.
Rect LoadProgressRect(PageState pageState, int windowWidth, int clientWidth, int clientHeight,
                      int statusHeight = kStatusBarHeight);

} // namespace vermo
