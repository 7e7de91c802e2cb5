// FullList: the self-sorting word list behind ListBox1.
#include "wordstore/FullList.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vermo {
namespace {

using testing::cp;
using testing::cpWord;

// Keeps the words in the order given, so the same helper serves for unsorted input and for the
// expected order.
std::vector<Cp1251Word> cps(std::initializer_list<std::string_view> utf8) {
    std::vector<Cp1251Word> out;
    for (auto w : utf8)
        out.push_back(cpWord(w));
    return out;
}

TEST(FullList, SortedListInsertsInAlphabeticalOrder) {
    FullList list;
    std::vector<int> inserted;
    FullList::Listener follow;
    // Only this callback is set; the list has to cope with the others being empty.
    follow.inserted = [&](int at) { inserted.push_back(at); };
    list.setListener(follow);
    list.assign(cps({"ЯМА", "БОР", "АРБУЗ", "БОРЩ"}));
    EXPECT_EQ(list.items(), cps({"АРБУЗ", "БОР", "БОРЩ", "ЯМА"}));
    // The list is АРБУЗ, БОР, БОРЩ, ЯМА at this point, so ЮЛА goes in at 3, before ЯМА.
    EXPECT_EQ(list.add(cpWord("ЮЛА")), 3);
    EXPECT_EQ(list.add(cpWord("АББАТ")), 0);
    EXPECT_EQ(list.add(cpWord("БОР")), 3); // after the equal item
    EXPECT_EQ(list.items(), cps({"АББАТ", "АРБУЗ", "БОР", "БОР", "БОРЩ", "ЮЛА", "ЯМА"}));
    // Three entries for three add() calls: assign() reports a reset, not an insertion for each
    // word.
    EXPECT_EQ(inserted, (std::vector<int>{3, 0, 3}));
    // With equal words at 2 and 3 the first is returned. БО would sort right before БОР, so a
    // lookup must compare the whole word, and ЯЯЯ would sort behind the last item, so it must not
    // read past the end.
    EXPECT_EQ(list.indexOf(cpWord("БОР")), 2);
    EXPECT_EQ(list.indexOf(cpWord("БО")), -1);
    EXPECT_EQ(list.indexOf(cpWord("ЯЯЯ")), -1);
}

TEST(FullList, UnsortedListKeepsInsertionOrderUntilSortedAgain) {
    FullList list;
    list.setSorted(false);
    list.assign(cps({"ЯМА", "БОР"}));
    list.add(cpWord("АРБУЗ"));
    EXPECT_EQ(list.items(), cps({"ЯМА", "БОР", "АРБУЗ"}));
    // The list is out of order, so the lookup has to scan it. A binary search for АРБУЗ would
    // settle on index 0, ЯМА, and report the word as absent.
    EXPECT_EQ(list.indexOf(cpWord("АРБУЗ")), 2);
    list.setSorted(true);
    EXPECT_EQ(list.items(), cps({"АРБУЗ", "БОР", "ЯМА"}));
}

TEST(FullList, RemoveAndSortByLength) {
    FullList list;
    std::vector<int> removed;
    int resets = 0;
    FullList::Listener follow;
    follow.reset = [&] { ++resets; };
    follow.removed = [&](int at) { removed.push_back(at); };
    list.setListener(follow);
    list.assign(cps({"КОТ", "БАРАБАН", "АРБУЗ", "ДОМ", "ВОРОТА"}));
    // Index 1 refers to the sorted list АРБУЗ, БАРАБАН, ВОРОТА, ДОМ, КОТ, not to the order passed
    // to assign(). The two calls after it are out of range and must neither change the list nor
    // call the listener.
    list.removeAt(1); // БАРАБАН
    list.removeAt(7);
    list.removeAt(-1);
    EXPECT_EQ(removed, (std::vector<int>{1}));
    // Longest first, with ДОМ and КОТ, equal in length, staying alphabetical. The list no longer
    // counts as sorted, since inserting alphabetically into this order would make no sense.
    list.sortByLength();
    EXPECT_FALSE(list.sorted());
    EXPECT_EQ(list.items(), cps({"ВОРОТА", "АРБУЗ", "ДОМ", "КОТ"}));
    list.clear();
    EXPECT_EQ(list.count(), 0);
    // One reset each for assign(), sortByLength() and clear().
    EXPECT_EQ(resets, 3);
}

// A view hears of each change twice: just before it, with the list as it was, and just after.
TEST(FullList, EveryChangeIsAnnouncedBeforeAndReportedAfter) {
    FullList list;
    std::vector<std::string> heard;
    // Takes the count at the moment of the call, which is what tells the two notices apart: adding
    // БОР is heard as "1 of 2" and then as "1 of 3".
    auto note = [&](const char* what, int at) {
        heard.push_back(std::string(what) + " " + std::to_string(at) + " of " +
                        std::to_string(list.count()));
    };
    list.setListener({.reset = [&] { note("reset", -1); },
                      .inserted = [&](int at) { note("inserted", at); },
                      .removed = [&](int at) { note("removed", at); },
                      .aboutToReset = [&] { note("resetting", -1); },
                      .aboutToInsert = [&](int at) { note("inserting", at); },
                      .aboutToRemove = [&](int at) { note("removing", at); }});
    list.assign(cps({"КОТ", "АИСТ"}));
    list.add(cpWord("БОР"));
    list.removeAt(0);
    // Out of range, so it must not be announced either: a view told of a removal that doesn't
    // follow would fall out of step.
    list.removeAt(5);
    list.sortByLength();
    // Silent as well, because sortByLength() has already switched sorting off. Switching it on
    // again reorders the items and is heard as a reset.
    list.setSorted(false);
    list.setSorted(true);
    list.clear();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"resetting -1 of 0", "reset -1 of 2", "inserting 1 of 2",
                                        "inserted 1 of 3", "removing 0 of 3", "removed 0 of 2",
                                        "resetting -1 of 2", "reset -1 of 2", "resetting -1 of 2",
                                        "reset -1 of 2", "resetting -1 of 2", "reset -1 of 0"}));
}

// A list read from a file that is in order already keeps it; one out of order is sorted.
TEST(FullList, AssignSortsOnlyWhatIsOutOfOrder) {
    FullList list;
    // Equal neighbours count as being in order, and both copies of БОР are kept.
    list.assign(cps({"АИСТ", "БОР", "БОР", "КОТ"}));
    EXPECT_EQ(list.items(), cps({"АИСТ", "БОР", "БОР", "КОТ"}));
    list.assign(cps({"КОТ", "АИСТ", "БОР"}));
    EXPECT_EQ(list.items(), cps({"АИСТ", "БОР", "КОТ"}));
}

} // namespace
} // namespace vermo
