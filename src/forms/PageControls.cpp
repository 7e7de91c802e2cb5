// PageControls: one way to set up the controls several pages share.
#include "forms/PageControls.h"

#include "app/Pages.h"
#include "forms/FixedColours.h"
#include "forms/TextAdapter.h"

#include <QApplication>
#include <QHeaderView>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>

namespace vermo::forms {

// Puts the table, the speed buttons and the slider that the pages share into the state a page asks
// for. setUpGrid comes before setGridCell, because emptying the table discards its cells and
// setGridCell creates them again on demand. The speed buttons depend on a number kept as a dynamic
// property: numberSpeedButton stores it, and the hint functions read it back to find the spoken
// name and the key. showSpeedButton sets its hint through the same path, so tooltip and screen
// reader text change together.
void setUpGrid(QTableWidget& grid, const GridLook& look) {
    // clear() deletes the items and header texts but keeps the row and column counts, so both are
    // set afterwards. Pointers to old items are invalid from here on.
    grid.clear();
    grid.setColumnCount(look.columns);
    grid.setRowCount(look.rows);
    setFixedBackground(grid, QPalette::Base, look.base);
    if (look.readableWhenDisabled) {
        QPalette palette = grid.palette();
        // Qt draws disabled text from the Disabled group, so the Active colour is copied there.
        // palette() returns a copy, and nothing changes until setPalette.
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         palette.color(QPalette::Active, QPalette::Text));
        grid.setPalette(palette);
    }
    grid.setAccessibleName(QString::fromUtf8(look.name));
    grid.setShowGrid(true);
    grid.setHorizontalScrollBarPolicy(look.sideways);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (look.fixedCells) {
        grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    } else {
        grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
}

void setGridCell(QTableWidget& grid, int row, int column, const QString& text, bool fixed) {
    // item() is null for a cell that has not been filled since the table was emptied; the new item
    // belongs to the table once setItem has taken it.
    QTableWidgetItem* item = grid.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        // Leaving out ItemIsEditable keeps the user from typing into the cell.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid.setItem(row, column, item);
    }
    item->setText(text);
    // A fixed cell looks like the theme's buttons, its text too unless the user chose one.
    if (fixed) {
        item->setBackground(QApplication::palette().color(QPalette::Button));
        if (!hasUserTextColour(grid))
            item->setForeground(QApplication::palette().color(QPalette::ButtonText));
    } else {
        // An empty QVariant removes the cell's own colours, so a cell that was fixed before falls
        // back to the table's palette.
        item->setData(Qt::BackgroundRole, QVariant());
        item->setData(Qt::ForegroundRole, QVariant());
    }
}

void showSpeedButton(QToolButton& button, const char* hint, QStyle::StandardPixmap icon,
                     bool enabled, std::optional<int> left) {
    button.setIcon(button.style()->standardIcon(icon));
    button.setIconSize(QSize(20, 20));
    button.setText(QString());
    // Only the horizontal place changes. A left of 0 is a real position, while nullopt leaves the
    // button where it is.
    if (left)
        button.move(*left, button.y());
    setSpeedButtonHint(button, QString::fromUtf8(hint));
    button.setEnabled(enabled);
    button.show();
}

namespace {

constexpr const char* kNumberProperty = "speedButtonNumber";

} // namespace

void setSpoken(QWidget& control, const QString& name, const QString& description) {
    if (control.accessibleName() != name)
        control.setAccessibleName(name);
    if (control.accessibleDescription() != description)
        control.setAccessibleDescription(description);
}

void numberSpeedButton(QToolButton& button, int number) {
    // The number has to be stored first: the empty hint set next makes setSpeedButtonHint look up
    // the name by it.
    button.setProperty(kNumberProperty, number);
    setSpeedButtonHint(button, QString());
}

void setSpeedButtonHint(QToolButton& button, const QString& hint) {
    const int number = button.property(kNumberProperty).toInt();
    if (hint.isEmpty()) {
        button.setToolTip(QString());
        setSpoken(button, qs(SpeedButtonSpokenName(number)));
        return;
    }
    // The tooltip is set before the spoken description, since shownSpeedButtonTip reads it back
    // from the button.
    button.setToolTip(hint);
    setSpoken(button, hint, shownSpeedButtonTip(button));
}

QString shownSpeedButtonTip(const QToolButton& button) {
    const std::string key = SpeedButtonKey(button.property(kNumberProperty).toInt());
    if (button.toolTip().isEmpty() || key.empty())
        return button.toolTip();
    return button.toolTip() + " (" + qs(key) + ")";
}

void orientTrackBar(QSlider& bar, Qt::Orientation orientation) {
    const bool vertical = orientation == Qt::Vertical;
    bar.setOrientation(orientation);
    // Both flags are written for either orientation, so turning the bar back to horizontal also
    // undoes the inversion.
    bar.setInvertedAppearance(vertical);
    bar.setInvertedControls(vertical);
}

StoredFont cellNumberFont() {
    StoredFont font;
    font.name = kDefaultFontName;
    font.height = 8;
    // With a point size of 0, toQFont keeps the pixel height, giving digits 8 pixels high.
    font.pointSize = 0;
    // Blue numbers; a light blue on the dark buttons of a dark or high-contrast theme.
    const QColor button = QApplication::palette().color(QPalette::Button);
    font.colour = readableTextOn(button) == QColor(Qt::black) ? colourFromRgb(0, 0, 255)
                                                              : colourFromRgb(0x8C, 0xB4, 0xFF);
    font.style = 0;
    return font;
}

} // namespace vermo::forms
