// FullList: the word list shown in ListBox1, which keeps itself in alphabetical order unless
// the order by length was chosen, in which case items stay in the order they were added.
#pragma once

#include "platform/Cp1251Word.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vermo {

class FullList {
  public:
    // Lets a view follow the list: reset after clear, assign, setSorted(true) and
    // sortByLength; inserted and removed with the item's position (0-based). The "about to"
    // calls come just before each change, for views that must hear of it first.
    struct Listener {
        std::function<void()> reset;
        std::function<void(int)> inserted;
        std::function<void(int)> removed;
        std::function<void()> aboutToReset;
        std::function<void(int)> aboutToInsert;
        std::function<void(int)> aboutToRemove;
    };
    void setListener(Listener listener) { m_listener = std::move(listener); }

    bool sorted() const { return m_sorted; }
    // Switching the alphabetical order on sorts the present items; switching it off keeps
    // them where they stand.
    void setSorted(bool on);

    // Replaces every item at once (one sort for the whole load in alphabetical mode).
    void assign(std::vector<Cp1251Word> words);
    // Adds one item: at its alphabetical place (after equal items), or at the end when the
    // list is not sorted. Returns its position.
    int add(Cp1251Word word);
    // Removes the item at the position; positions outside the list are ignored.
    void removeAt(int index);
    // The position of the first item equal to the word, -1 when there is none.
    int indexOf(const Cp1251Word& word) const;
    void clear();

    // Stops the alphabetical order and puts the longest words first, keeping the present order
    // among words of equal length.
    void sortByLength();

    int count() const { return static_cast<int>(m_items.size()); }
    const Cp1251Word& at(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    const std::vector<Cp1251Word>& items() const { return m_items; }

  private:
    template <typename Change> void resetting(Change change);

    std::vector<Cp1251Word> m_items;
    bool m_sorted = true;
    Listener m_listener;
};

// The alphabetical order of Windows-1251 capital letters: plain byte order.
bool alphabeticallyBefore(std::string_view a, std::string_view b);

} // namespace vermo
