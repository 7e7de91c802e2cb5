// Layout: the minimum window, the status panels and every page's rectangles.
#include "app/Layout.h"

#include "app/Pages.h"

#include <gtest/gtest.h>

namespace vermo {
namespace {

// The rectangles expected below are nearly all worked out for the default 600 by 400 client area,
// so a change of the defaults invalidates them. The outer window size is not set here; the minimum
// window test sets it on its own copy.
LayoutInput input(PageState page, int w = 600, int h = 400) {
    LayoutInput in;
    in.clientWidth = w;
    in.clientHeight = h;
    in.pageState = page;
    in.speedButtonLeft = {3, 40, 80, 120};
    in.speedButtonWidth = {30, 34, 30, 30};
    return in;
}

// A cell without a rectangle is one the page did not place; has_value adds 0 or 1 to the sum.
int placedCells(const MainLayout& l) {
    int n = 0;
    for (const auto& c : l.cells)
        n += c.has_value();
    return n;
}

// Two limits fit these cases: the height is at least 350, and the width is at least the height
// plus 100. So 500 by 450 needs a width of 550 and 450 by 351 needs 451, while exactly 450 by 350
// passes and yields no correction.
TEST(MinimumWindow, Rules) {
    EXPECT_EQ(MinimumWindowSize(300, 200), (WindowSize{450, 350}));
    EXPECT_EQ(MinimumWindowSize(500, 450), (WindowSize{550, 450}));
    EXPECT_EQ(MinimumWindowSize(450, 351), (WindowSize{451, 351}));
    EXPECT_EQ(MinimumWindowSize(10, 400), (WindowSize{500, 400}));
    EXPECT_FALSE(MinimumWindowSize(450, 350));
    EXPECT_FALSE(MinimumWindowSize(600, 400));

    LayoutInput in = input(kPageHitParade);
    in.outerWidth = 300;
    in.outerHeight = 200;
    EXPECT_EQ(FormResize(in).correctedWindow, (WindowSize{450, 350}));
    // An outer size of zero by zero asks for no correction, although it lies below both limits.
    in.outerWidth = 0;
    in.outerHeight = 0;
    EXPECT_FALSE(FormResize(in).correctedWindow);
}

TEST(FitOnScreen, TheStoredWindowLandsInsideTheArea) {
    // The area ends at 1280 across and at 24 + 776 = 800 down. A 600 by 400 window stored at 1000,
    // 700 therefore moves to 1280 - 600 = 680 and 800 - 400 = 400; a window larger than the area
    // is cut to its size.
    const Rect area{0, 24, 1280, 776}; // a panel above
    struct Case {
        Rect stored, fitted;
    } cases[] = {
        {{20, 30, 600, 400}, {20, 30, 600, 400}},
        {{-7, 30, 600, 400}, {0, 30, 600, 400}},
        {{1000, 700, 600, 400}, {680, 400, 600, 400}},
        {{32767, -32767, 32767, 32767}, {0, 24, 1280, 776}},
        {{20, 30, 0, 0}, {20, 30, 0, 0}}, // too small: the minimum rules enlarge it later
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitOnScreen(c.stored, area), c.fitted) << c.stored.left << "," << c.stored.top;
    EXPECT_EQ(FitOnScreen({5, 6, 7, 8}, Rect{}), (Rect{5, 6, 7, 8})) << "no screen known";
}

TEST(Layout, StartUpPlacesOnlyTheStatusPanelsAndProgress) {
    for (PageState page : {kPageStartUp, kPageSaveFullList, kPageSettleButton1Keep}) {
        MainLayout l = FormResize(input(page));
        // The middle panel takes 40 percent of the width, 240 of 600, and the last one gets what
        // remains: 600 - 50 - 240 = 310. The progress bar lies over the middle panel, two pixels
        // in from its left and top edges.
        EXPECT_EQ(l.statusPanelWidths, (std::array<int, 3>{50, 240, 310}));
        EXPECT_EQ(l.progressBar1, (Rect{52, 378, 238, 21}));
        EXPECT_EQ(l.statusBar1, (Rect{0, 376, 600, 24}));
        EXPECT_EQ(placedCells(l), 0);
        EXPECT_FALSE(l.stringGrid1);
        EXPECT_FALSE(l.listBox1 || l.edit1 || l.trackBar1 || l.staticText1 || l.button1);
        EXPECT_FALSE(l.beep);
    }
    EXPECT_EQ(FormResize(input(kPageStartUp, 601)).statusPanelWidths[1], 240); // 240.4
}

TEST(Layout, GamePageBoardAndScoreTable) {
    MainLayout l = FormResize(input(kPageGameMedium));
    // The count is fatal because the cells are dereferenced right after it.
    ASSERT_EQ(placedCells(l), 25);
    EXPECT_EQ(*l.cells[0], (Rect{5, 45, 65, 65}));
    EXPECT_EQ(*l.cells[4], (Rect{265, 45, 65, 65}));
    // Cells run row by row, five to a row: index 6 is row 1, column 1, so its left is 5 + 65 and
    // its top 45 + 65.
    EXPECT_EQ(*l.cells[6], (Rect{70, 110, 65, 65}));
    EXPECT_EQ(*l.cells[20], (Rect{5, 305, 65, 65}));
    EXPECT_EQ(l.cells[24]->bottom(), 370);
    ASSERT_TRUE(l.stringGrid1);
    // The table starts five pixels right of the board: 5 + 5 * 65 + 5 = 335.
    EXPECT_EQ(l.stringGrid1->rect, (Rect{335, 45, 255, 324}));
    EXPECT_EQ(l.stringGrid1->defaultRowHeight, 25);
    EXPECT_EQ(l.stringGrid1->columnWidths, (std::vector<int>{45, 98, 255}));
    EXPECT_EQ(l.label1Left, 36);
    EXPECT_EQ(l.label2Left, 77);
    EXPECT_TRUE(l.beep);
    EXPECT_EQ(boardCellSide(400), 65);
}

TEST(Layout, CombinationsPage) {
    MainLayout l = FormResize(input(kPageCombinations));
    EXPECT_EQ(placedCells(l), 25);
    ASSERT_TRUE(l.stringGrid1);
    EXPECT_EQ(l.stringGrid1->rect, (Rect{335, 45, 255, 326}));
    EXPECT_EQ(l.stringGrid1->columnWidths, (std::vector<int>{25, 42, 42, 42, 10000}));
    EXPECT_FALSE(l.stringGrid1->defaultRowHeight);
    EXPECT_EQ(l.stringGrid1->rowHeightRows, 0);
    EXPECT_FALSE(l.beep);
    EXPECT_EQ(tableRowHeight(12), 26);
}

TEST(Layout, SearchPages) {
    for (PageState page : {kPageSearchCrossword, kPageSearchCombination, kPageSearchAnagram}) {
        MainLayout l = FormResize(input(page));
        EXPECT_EQ(placedCells(l), 14);
        EXPECT_EQ(*l.cells[0], (Rect{5, 45, 42, 42}));
        // The fourteen cells stand side by side: 5 + 13 * 42 = 551.
        EXPECT_EQ(*l.cells[13], (Rect{551, 45, 42, 42}));
        EXPECT_EQ(*l.listBox1, (Rect{5, 92, 300, 279}));
        // The right column is stacked with gaps of five pixels, for example 92 + 24 + 5 = 121 for
        // the track bar, and the button ends at 318 + 53 = 371, level with the list.
        EXPECT_EQ(*l.edit1, (Rect{310, 92, 285, 24}));
        EXPECT_EQ(*l.trackBar1, (Rect{310, 121, 285, 61}));
        EXPECT_EQ(*l.staticText1, (Rect{310, 187, 285, 126}));
        EXPECT_EQ(*l.button1, (Rect{310, 318, 285, 53}));
        EXPECT_EQ(l.button1->bottom(), l.listBox1->bottom());
        EXPECT_EQ(l.speedButtonLeft[0], 10);
        EXPECT_EQ(l.speedButtonLeft[1], 42);
        EXPECT_FALSE(l.stringGrid1);
        EXPECT_TRUE(l.beep);
    }
}

TEST(Layout, StatisticsPage) {
    MainLayout l = FormResize(input(kPageStatistics));
    EXPECT_EQ(*l.staticText1, (Rect{0, 40, 322, 100}));
    EXPECT_EQ(*l.listBox1, (Rect{324, 40, 274, 100}));
    ASSERT_TRUE(l.stringGrid1);
    const GridLayout& g = *l.stringGrid1;
    // The grid begins two pixels below the upper fields, 40 + 100 + 2, and ends at 374, two pixels
    // above the status bar.
    EXPECT_EQ(g.rect, (Rect{0, 142, 600, 232}));
    EXPECT_EQ(g.rowHeight, 26);
    EXPECT_EQ(g.rowHeightRows, 31);
    ASSERT_EQ(g.columnWidths.size(), 14u);
    EXPECT_EQ(g.columnWidths[0], 47);
    EXPECT_EQ(g.columnWidths[1], 35);
    EXPECT_EQ(g.columnWidths[13], 40);
    EXPECT_EQ(placedCells(l), 0);
    EXPECT_FALSE(l.beep);
}

TEST(Layout, HitParadePage) {
    MainLayout l = FormResize(input(kPageHitParade));
    ASSERT_TRUE(l.stringGrid1);
    const GridLayout& g = *l.stringGrid1;
    EXPECT_EQ(g.rect, (Rect{5, 45, 528, 326}));
    EXPECT_EQ(g.columnWidths, (std::vector<int>{52, 94, 184, 528}));
    EXPECT_EQ(g.rowHeight, 31);
    EXPECT_EQ(g.rowHeightRows, 10);
    // The track bar follows the table after five pixels, 5 + 528 + 5 = 538, and ends five pixels
    // short of the client width.
    EXPECT_EQ(*l.trackBar1, (Rect{538, 45, 57, 163}));
    EXPECT_FALSE(l.beep);
}

TEST(Layout, WordControlPage) {
    LayoutInput in = input(kPageWordControl);
    MainLayout l = FormResize(in);
    EXPECT_EQ(*l.button1, (Rect{5, 45, 360, 40}));
    EXPECT_EQ(*l.edit1, (Rect{5, 100, 216, 29}));
    EXPECT_EQ(*l.button2, (Rect{226, 100, 139, 29}));
    EXPECT_EQ(l.button2->right(), l.button1->right());
    EXPECT_EQ(*l.staticText1, (Rect{5, 149, 360, 222}));
    EXPECT_EQ(*l.listBox1, (Rect{370, 43, 225, 331}));
    ASSERT_TRUE(l.stringGrid1);
    // The list and the grid share one rectangle, so whichever is visible covers the place of the
    // other.
    EXPECT_EQ(l.stringGrid1->rect, *l.listBox1);
    EXPECT_EQ(l.stringGrid1->columnWidths, (std::vector<int>{28, 96, 96}));

    // The height of the edit field follows its font, so a larger font must not be laid out with
    // the earlier 29 pixels.
    in.edit1FontPoints = 20;
    EXPECT_EQ(FormResize(in).edit1->height, 48);
}

TEST(Layout, LoadProgressPlace) {
    EXPECT_EQ(LoadProgressRect(kPageStartUp, 608, 600, 400), (Rect{10, 60, 578, 25}));
    // Away from the start-up page the bar takes exactly the rectangle of the status bar.
    EXPECT_EQ(LoadProgressRect(kPageWordControl, 608, 600, 400), (Rect{0, 376, 600, 24}));
}

} // namespace
} // namespace vermo
