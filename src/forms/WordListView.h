// WordListView: ListBox1 — a list view over one of the core's word lists, converting to screen
// text only the rows it draws.
#pragma once

#include <QAbstractListModel>
#include <QListView>

namespace vermo {
class FullList;
}

namespace vermo::forms {

// The rows of one FullList (or none), kept in step through the list's listener.
class WordListModel final : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;
    ~WordListModel() override;

    // Shows the list and follows it until another one is shown; nullptr shows no rows.
    void showList(FullList* list);
    const FullList* list() const { return m_list; }

    // The view asks for every row's index when it lays the list out: no virtual detours.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    FullList* m_list = nullptr;
};

class WordListView final : public QListView {
    Q_OBJECT
  public:
    explicit WordListView(QWidget* parent = nullptr);

    // The list of the page on show; every page shows its own list when it is entered.
    void showList(FullList& list) { m_model.showList(&list); }
    void showNoList() { m_model.showList(nullptr); }

    int count() const { return m_model.rowCount(); }
    // The row's screen text; empty outside the list.
    QString text(int row) const;
    // -1 when no row is current.
    int currentRow() const;
    // A row outside the list leaves no row current.
    void setCurrentRow(int row);

    // Lays the rows out at once, while no row is chosen: every row's layout step then costs
    // the least.
    void reset() override;

  signals:
    void currentRowChanged(int row);

  private:
    WordListModel m_model;
};

} // namespace vermo::forms
