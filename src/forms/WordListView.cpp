// WordListView: the model asks the list for a row's word only when the view draws or reads it;
// with uniform row sizes the view measures one row, not all of them.
#include "forms/WordListView.h"

#include "forms/TextAdapter.h"
#include "platform/Cp1251.h"
#include "wordstore/FullList.h"

#include <QItemSelectionModel>

namespace vermo::forms {

// The list can outlive the model, and its callbacks hold a pointer to the model, so they are taken
// off here.
WordListModel::~WordListModel() {
    if (m_list)
        m_list->setListener({});
}

void WordListModel::showList(FullList* list) {
    beginResetModel();
    // The old list must let go first, or its later changes would be reported as changes to the new
    // list's rows.
    if (m_list)
        m_list->setListener({});
    m_list = list;
    if (m_list) {
        // Qt requires each change to be bracketed by a begin and an end call, so the list has to
        // call the first callback of a pair before it alters its words and the second one after.
        FullList::Listener follow;
        follow.aboutToReset = [this] { beginResetModel(); };
        follow.reset = [this] { endResetModel(); };
        follow.aboutToInsert = [this](int row) { beginInsertRows({}, row, row); };
        follow.inserted = [this](int) { endInsertRows(); };
        follow.aboutToRemove = [this](int row) { beginRemoveRows({}, row, row); };
        follow.removed = [this](int) { endRemoveRows(); };
        m_list->setListener(std::move(follow));
    }
    endResetModel();
}

// A row outside the list gives an invalid index; setCurrentRow relies on this to leave no row
// current.
QModelIndex WordListModel::index(int row, int column, const QModelIndex& parent) const {
    const int rows = m_list ? m_list->count() : 0;
    return row >= 0 && row < rows && column == 0 && !parent.isValid() ? createIndex(row, 0)
                                                                      : QModelIndex();
}

int WordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_list ? 0 : m_list->count();
}

QVariant WordListModel::data(const QModelIndex& index, int role) const {
    // The row is checked again because an index kept from earlier may lie past the end of a list
    // that has since become shorter.
    if (role != Qt::DisplayRole || !index.isValid() || !m_list || index.row() >= m_list->count())
        return {};
    return fromCp1251(m_list->at(index.row()));
}

WordListView::WordListView(QWidget* parent) : QListView(parent), m_model(this) {
    setUniformItemSizes(true);
    setModel(&m_model);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                emit currentRowChanged(current.isValid() ? current.row() : -1);
            });
}

void WordListView::reset() {
    QListView::reset();
    executeDelayedItemsLayout();
}

QString WordListView::text(int row) const {
    return m_model.data(m_model.index(row), Qt::DisplayRole).toString();
}

int WordListView::currentRow() const {
    QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void WordListView::setCurrentRow(int row) {
    setCurrentIndex(m_model.index(row));
}

} // namespace vermo::forms
