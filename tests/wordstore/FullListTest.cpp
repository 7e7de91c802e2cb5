// FullList: the self-sorting word list behind ListBox1.
#include "wordstore/FullList.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vermo {
namespace {

using testing::cp;

std::vector<std::string> cps(std::initializer_list<std::string_view> utf8) {
    std::vector<std::string> out;
    for (auto w : utf8)
        out.push_back(cp(w));
    return out;
}

TEST(FullList, SortedListInsertsInAlphabeticalOrder) {
    FullList list;
    std::vector<int> inserted;
    list.setListener({nullptr, [&](int at) { inserted.push_back(at); }, nullptr});
    list.assign(cps({"ЯМА", "БОР", "АРБУЗ", "БОРЩ"}));
    EXPECT_EQ(list.items(), cps({"АРБУЗ", "БОР", "БОРЩ", "ЯМА"}));
    EXPECT_EQ(list.add(cp("ЮЛА")), 3);
    EXPECT_EQ(list.add(cp("АББАТ")), 0);
    EXPECT_EQ(list.add(cp("БОР")), 3); // after the equal item
    EXPECT_EQ(list.items(), cps({"АББАТ", "АРБУЗ", "БОР", "БОР", "БОРЩ", "ЮЛА", "ЯМА"}));
    EXPECT_EQ(inserted, (std::vector<int>{3, 0, 3}));
    EXPECT_EQ(list.indexOf(cp("БОР")), 2);
    EXPECT_EQ(list.indexOf(cp("БО")), -1);
    EXPECT_EQ(list.indexOf(cp("ЯЯЯ")), -1);
}

TEST(FullList, UnsortedListKeepsInsertionOrderUntilSortedAgain) {
    FullList list;
    list.setSorted(false);
    list.assign(cps({"ЯМА", "БОР"}));
    list.add(cp("АРБУЗ"));
    EXPECT_EQ(list.items(), cps({"ЯМА", "БОР", "АРБУЗ"}));
    EXPECT_EQ(list.indexOf(cp("АРБУЗ")), 2);
    list.setSorted(true);
    EXPECT_EQ(list.items(), cps({"АРБУЗ", "БОР", "ЯМА"}));
}

TEST(FullList, RemoveAndSortByLength) {
    FullList list;
    std::vector<int> removed;
    int resets = 0;
    list.setListener({[&] { ++resets; }, nullptr, [&](int at) { removed.push_back(at); }});
    list.assign(cps({"КОТ", "БАРАБАН", "АРБУЗ", "ДОМ", "ВОРОТА"}));
    list.removeAt(1); // БАРАБАН
    list.removeAt(7);
    list.removeAt(-1);
    EXPECT_EQ(removed, (std::vector<int>{1}));
    list.sortByLength();
    EXPECT_FALSE(list.sorted());
    EXPECT_EQ(list.items(), cps({"ВОРОТА", "АРБУЗ", "ДОМ", "КОТ"}));
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(resets, 3);
}

} // namespace
} // namespace vermo
