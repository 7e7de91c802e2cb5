// ControlListView: the texts come from the rows when asked; a decision that settles a word
// takes only its rows out, so the view lays out and repaints no more than that.
#include "forms/ControlListView.h"

#include "forms/FixedColours.h"
#include "forms/TextAdapter.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidget>

namespace vermo::forms {

namespace {

constexpr int kColumns = 3;
constexpr const char* kHeadings[kColumns] = {"№", "Слово", "Дата"};

} // namespace

ControlListModel::ControlListModel(const QWidget& looks, QObject* parent)
    : QAbstractTableModel(parent), m_looks(looks) {}

void ControlListModel::showRows(std::vector<ControlRow> rows, int blankRows) {
    if (blankRows == m_blankRows && removeMissing(rows))
        return;
    beginResetModel();
    m_rows = std::move(rows);
    m_blankRows = blankRows;
    endResetModel();
}

// The rows on show that `rows` lacks, taken out run by run from the bottom; false (nothing
// changed) when `rows` is not the rows on show less some of them.
bool ControlListModel::removeMissing(const std::vector<ControlRow>& rows) {
    if (rows.size() > m_rows.size())
        return false;
    std::vector<std::size_t> missing;
    std::size_t next = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (next < rows.size() && m_rows[i] == rows[next])
            ++next;
        else
            missing.push_back(i);
    }
    if (next != rows.size())
        return false;
    while (!missing.empty()) {
        std::size_t last = missing.back(), first = last;
        missing.pop_back();
        while (!missing.empty() && missing.back() + 1 == first) {
            first = missing.back();
            missing.pop_back();
        }
        beginRemoveRows({}, kFirstRow + static_cast<int>(first),
                        kFirstRow + static_cast<int>(last));
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(first),
                     m_rows.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        endRemoveRows();
        // The rows below moved up: their numbers changed.
        if (first < m_rows.size())
            emit dataChanged(index(kFirstRow + static_cast<int>(first), 0),
                             index(kFirstRow + static_cast<int>(m_rows.size()) - 1, 0),
                             {Qt::DisplayRole});
    }
    return true;
}

int ControlListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kFirstRow + static_cast<int>(m_rows.size()) + m_blankRows;
}

int ControlListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ControlListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row(), column = index.column();
    const bool fixed = row == 0 || column == 0;
    switch (role) {
    case Qt::DisplayRole: {
        if (row == 0)
            return QString::fromUtf8(kHeadings[column]);
        const auto at = static_cast<std::size_t>(row - kFirstRow);
        if (at >= m_rows.size())
            return QString();
        if (column == 0)
            return qs(controlRowNumber(at + 1));
        return column == 1 ? fromCp1251(m_rows[at].word) : qs(controlDateText(m_rows[at].day));
    }
    // A fixed cell looks like the theme's buttons, its text too unless the user chose one.
    case Qt::BackgroundRole:
        return fixed ? QVariant(QApplication::palette().color(QPalette::Button)) : QVariant();
    case Qt::ForegroundRole:
        return fixed && !hasUserTextColour(m_looks)
                   ? QVariant(QApplication::palette().color(QPalette::ButtonText))
                   : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags ControlListModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    // The heading is no word: it cannot be chosen.
    return index.row() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

ControlListView::ControlListView(QTableWidget& grid) : QTableView(&grid), m_model(grid, this) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // Every row as high as the default: the view never measures a row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setModel(&m_model);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                emit currentCellChanged(current.isValid() ? current.row() : -1,
                                        current.isValid() ? current.column() : -1,
                                        previous.isValid() ? previous.row() : -1,
                                        previous.isValid() ? previous.column() : -1);
            });
    grid.installEventFilter(this);
    hide();
}

QString ControlListView::text(int row, int column) const {
    return m_model.data(m_model.index(row, column), Qt::DisplayRole).toString();
}

int ControlListView::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ControlListView::setCurrentCell(int row, int column) {
    setCurrentIndex(m_model.index(row, column));
}

void ControlListView::followGrid(const QTableWidget& grid) {
    setGeometry(grid.rect());
    verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
    for (int column = 0; column < kColumns && column < grid.columnCount(); ++column)
        setColumnWidth(column, grid.columnWidth(column));
}

bool ControlListView::eventFilter(QObject* watched, QEvent* event) {
    auto* grid = static_cast<QWidget*>(watched);
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(grid->rect());
        // The grid hidden itself (not with the window), shown or not: another page is being
        // entered, or the page has put it away.
        else if (event->type() == QEvent::HideToParent)
            hide();
    }
    return false;
}

} // namespace vermo::forms
