// ControlListView: the word control page's table of struck or added words — a table view over
// the core's rows that makes a row's texts only when the row is drawn or read.
#pragma once

#include "tools/WordControl.h"

#include <QAbstractTableModel>
#include <QTableView>

class QTableWidget;

#include <vector>

namespace vermo::forms {

// The heading row (row 0), then one row per ControlRow (numbered from 1), then blank rows;
// the number column and the heading are drawn as fixed cells.
class ControlListModel final : public QAbstractTableModel {
  public:
    // The fixed cells' text keeps a colour the user chose for `looks` (the shared grid).
    ControlListModel(const QWidget& looks, QObject* parent);

    // Shows the rows. When they are the rows on show less some of them, only those rows go
    // (the rest stay as they are); otherwise the whole table is laid out again.
    void showRows(std::vector<ControlRow> rows, int blankRows = 0);
    const std::vector<ControlRow>& rows() const { return m_rows; }
    // The row of the table that shows rows()[i] is i + 1.
    static constexpr int kFirstRow = 1;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    bool removeMissing(const std::vector<ControlRow>& rows);

    const QWidget& m_looks;
    std::vector<ControlRow> m_rows;
    int m_blankRows = 0;
};

// Laid over the shared grid as its child, so that it takes the grid's place, fonts, colours,
// cursor and enabled state, and hides with it when another page is entered; the grid itself
// then holds nothing of the control list.
class ControlListView final : public QTableView {
    Q_OBJECT
  public:
    explicit ControlListView(QTableWidget& grid);

    ControlListModel& rows() { return m_model; }
    const ControlListModel& rows() const { return m_model; }
    // The text of a cell; empty outside the table.
    QString text(int row, int column) const;
    // -1 when no row is current.
    int currentRow() const;
    void setCurrentCell(int row, int column);
    // The grid's place, row height and column widths, as the page's layout set them.
    void followGrid(const QTableWidget& grid);

  signals:
    void currentCellChanged(int row, int column, int previousRow, int previousColumn);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ControlListModel m_model;
};

} // namespace vermo::forms
