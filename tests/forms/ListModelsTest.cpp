// ListModelsTest: the models over the core's lists — ListBox1's word list and the word control
// page's table: no row before the first or at the count, a list no longer shown never reaches
// the view, and a settled word takes out only its own rows.
#include "forms/ControlListView.h"
#include "forms/WordListView.h"
#include "support/TempDir.h"
#include "wordstore/FullList.h"

#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vermo::forms {
namespace {

using vermo::testing::cp;
using vermo::testing::cpWord;

// Every signal by which a model tells its view that rows changed.
struct RowSignals {
    QSignalSpy resets, inserts, removals, changes;
    explicit RowSignals(QAbstractItemModel& model)
        : resets(&model, &QAbstractItemModel::modelReset),
          inserts(&model, &QAbstractItemModel::rowsInserted),
          removals(&model, &QAbstractItemModel::rowsRemoved),
          changes(&model, &QAbstractItemModel::dataChanged) {}
    int total() const {
        return static_cast<int>(resets.count() + inserts.count() + removals.count() +
                                changes.count());
    }
};

std::vector<ControlRow> controlRows(std::initializer_list<const char*> words) {
    std::vector<ControlRow> rows;
    std::int32_t day = 732316;
    for (const char* w : words)
        rows.push_back({cpWord(w), day++});
    return rows;
}

TEST(ListModels, NoRowBeforeTheFirstOrAtTheCount) {
    FullList list;
    list.assign({testing::cpWord("ДОМ"), testing::cpWord("КОТ"), testing::cpWord("ЛЕС")});
    WordListView words;
    words.showList(list);
    QTableWidget grid;
    ControlListView control(grid);
    control.rows().showRows(controlRows({"ЛУНА", "ЗИМА"}));

    struct Case {
        const QAbstractItemModel& model;
        int rows, columns;
    };
    for (const Case& c : {Case{*words.model(), 3, 1}, Case{control.rows(), 3, 3}}) {
        EXPECT_EQ(c.model.rowCount(), c.rows);
        EXPECT_TRUE(c.model.index(c.rows - 1, c.columns - 1).isValid());
        for (auto [row, column] : {std::pair{c.rows, 0}, {-1, 0}, {0, c.columns}, {0, -1}}) {
            const QModelIndex outside = c.model.index(row, column);
            EXPECT_FALSE(outside.isValid()) << row << "," << column;
            EXPECT_FALSE(c.model.data(outside, Qt::DisplayRole).isValid());
            EXPECT_EQ(c.model.flags(outside), Qt::NoItemFlags);
        }
    }
    EXPECT_EQ(words.text(2), "ЛЕС");
    EXPECT_EQ(words.text(3), QString());
    EXPECT_EQ(words.text(-1), QString());
    EXPECT_EQ(control.text(2, 1), "ЗИМА");
    EXPECT_EQ(control.text(3, 1), QString());
    EXPECT_EQ(control.text(-1, 1), QString());
    words.setCurrentRow(3);
    EXPECT_EQ(words.currentRow(), -1);
    control.setCurrentCell(3, 1);
    EXPECT_EQ(control.currentRow(), -1);
}

TEST(ListModels, AListNoLongerShownChangesNothingOnShow) {
    FullList first, second;
    first.assign({testing::cpWord("ДОМ"), testing::cpWord("КОТ"), testing::cpWord("ЛЕС")});
    second.assign({testing::cpWord("ЛУНА"), testing::cpWord("ЗИМА")});
    WordListModel model;
    model.showList(&first);
    model.showList(&second);
    RowSignals heard(model);
    first.add(testing::cpWord("САД"));
    first.removeAt(0);
    first.assign({testing::cpWord("ЯМА")});
    first.clear();
    EXPECT_EQ(heard.total(), 0);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).toString(), "ЛУНА");

    second.add(testing::cpWord("ВОЛК"));
    EXPECT_EQ(heard.inserts.count(), 1);
    EXPECT_EQ(model.rowCount(), 3);

    // A model gone leaves nothing behind in the list it showed.
    {
        WordListModel gone;
        gone.showList(&first);
    }
    first.add(testing::cpWord("ПЕНЬ"));
    EXPECT_EQ(first.count(), 1);
}

// A decision drops every row of its word; the rows below move up and are numbered anew, and
// nothing else is laid out again. Rows that are not the shown ones less some are a new table.
TEST(ListModels, ASettledWordTakesOutOnlyItsRows) {
    QWidget looks;
    ControlListModel model(looks, nullptr);
    model.showRows(controlRows({"ЛУНА", "ЗИМА", "ЛЕС", "ЗИМА", "ДОМ"}), 14);
    EXPECT_EQ(model.rowCount(), 1 + 5 + 14);
    model.showRows(controlRows({"ЛУНА", "ЗИМА", "ЛЕС", "ЗИМА", "ДОМ"}));
    RowSignals heard(model);

    std::vector<ControlRow> left = model.rows();
    std::erase_if(left, [](const ControlRow& row) { return row.word == cpWord("ЗИМА"); });
    model.showRows(left);
    EXPECT_EQ(heard.resets.count(), 0);
    ASSERT_EQ(heard.removals.count(), 2);
    EXPECT_EQ(heard.removals[0][1].toInt(), 4); // from the bottom: the second ЗИМА first
    EXPECT_EQ(heard.removals[1][1].toInt(), 2);
    ASSERT_EQ(model.rowCount(), 4);
    auto text = [&](int row, int column) {
        return model.data(model.index(row, column), Qt::DisplayRole).toString();
    };
    EXPECT_EQ(text(0, 1), "Слово");
    EXPECT_EQ(text(2, 0), " 2");
    EXPECT_EQ(text(2, 1), "ЛЕС");
    EXPECT_EQ(text(3, 0), " 3");
    EXPECT_EQ(text(3, 2), "25. Дек. 2005 г.");
    EXPECT_EQ(model.flags(model.index(0, 1)), Qt::ItemIsEnabled); // the heading is no word

    model.showRows(controlRows({"ДОМ", "ЛУНА"}));
    EXPECT_EQ(heard.resets.count(), 1);
    EXPECT_EQ(text(1, 1), "ДОМ");
}

} // namespace
} // namespace vermo::forms
