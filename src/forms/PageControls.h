// PageControls: the set-up steps the pages share for StringGrid1, the speed buttons and the
// numbers of empty entry cells.
#pragma once

#include "app/Settings.h"

#include <QColor>
#include <QString>
#include <QStyle>

#include <optional>

class QSlider;
class QTableWidget;
class QToolButton;

namespace vermo::forms {

// How a page shows StringGrid1.
struct GridLook {
    int columns = 0;
    int rows = 0;
    QColor base = Qt::white;
    // The text keeps its colour while the table is disabled (it waits for the master).
    bool readableWhenDisabled = false;
    Qt::ScrollBarPolicy sideways = Qt::ScrollBarAsNeeded;
    // Fixed column and row sizes, single cells chosen; otherwise the user can widen the
    // columns and chooses whole rows.
    bool fixedCells = false;
    // What a screen reader calls the table on this page (UTF-8).
    const char* name = "";
};

// StringGrid1 emptied and set up afresh; the page then fills, enables and shows it.
void setUpGrid(QTableWidget& grid, const GridLook& look);

// A cell of StringGrid1 with its text; a fixed cell (a heading row or column) is drawn in the
// button face colour, as fixed cells are.
void setGridCell(QTableWidget& grid, int row, int column, const QString& text, bool fixed);

// A speed button with its icon and hint and no caption, shown; moved to left when given.
void showSpeedButton(QToolButton& button, const char* hint, QStyle::StandardPixmap icon,
                     bool enabled, std::optional<int> left = std::nullopt);
// What a screen reader calls the control and says of it; only a change is set, as each one
// is an event a screen reader hears.
void setSpoken(QWidget& control, const QString& name, const QString& description = QString());

// The speed button's hint, which is also the name a screen reader gives it.
void setSpeedButtonHint(QToolButton& button, const QString& hint);
// The hint as the button shows it: with its key after it, "Готово (Ctrl+2)".
QString shownSpeedButtonTip(const QToolButton& button);
// SpeedButton n (1..6) as the window makes it: its number, the name it has without a hint.
void numberSpeedButton(QToolButton& button, int number);

// TrackBar1 turned to the orientation; a vertical bar has its minimum at the top, and Up and
// Page Up move towards it, as on the track bars the program's pages were drawn with.
void orientTrackBar(QSlider& bar, Qt::Orientation orientation);

// The cell numbers of empty cells: small blue digits.
StoredFont cellNumberFont();

} // namespace vermo::forms
