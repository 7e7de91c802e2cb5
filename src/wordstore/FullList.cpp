// FullList: a sorted vector with binary-search insertion and lookup.
#include "wordstore/FullList.h"

#include <algorithm>
#include <cstring>

namespace vermo {

// Keeps words in a vector and tells an optional listener before and after the items change. While
// m_sorted is true the items must stand in byte order, because add and indexOf then use binary
// search; setSorted and assign therefore sort before they finish. With the flag off, add appends
// and indexOf scans from the front.
bool alphabeticallyBefore(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n); // memcmp compares unsigned bytes
    // When the shared letters are equal the shorter word goes first: "AB" and "ABC" tie over 2
    // bytes, then 2 < 3 decides.
    return c != 0 ? c < 0 : a.size() < b.size();
}

namespace {
struct Alphabetical {
    bool operator()(const Cp1251Word& a, const Cp1251Word& b) const {
        return alphabeticallyBefore(a.bytes(), b.bytes());
    }
};
} // namespace

// Each callback is tested first because calling an empty std::function throws.
template <typename Change> void FullList::resetting(Change change) {
    if (m_listener.aboutToReset)
        m_listener.aboutToReset();
    change();
    if (m_listener.reset)
        m_listener.reset();
}

void FullList::setSorted(bool on) {
    if (on == m_sorted)
        return;
    // Set before the reset calls, so a listener that asks sorted() already gets the new answer.
    m_sorted = on;
    if (on)
        resetting([this] { std::stable_sort(m_items.begin(), m_items.end(), Alphabetical{}); });
}

void FullList::assign(std::vector<Cp1251Word> words) {
    resetting([&] {
        m_items = std::move(words);
        // A file saved from the list is in order already: one pass instead of a sort.
        if (m_sorted && !std::is_sorted(m_items.begin(), m_items.end(), Alphabetical{}))
            std::stable_sort(m_items.begin(), m_items.end(), Alphabetical{});
    });
}

int FullList::add(Cp1251Word word) {
    auto at = m_sorted ? std::upper_bound(m_items.begin(), m_items.end(), word, Alphabetical{})
                       : m_items.end();
    // Taken as a number now, since insert may move the storage and invalidate the iterator. The
    // aboutToInsert callback must not change the list either, as the iterator is still used after
    // it.
    int index = static_cast<int>(at - m_items.begin());
    if (m_listener.aboutToInsert)
        m_listener.aboutToInsert(index);
    m_items.insert(at, std::move(word));
    if (m_listener.inserted)
        m_listener.inserted(index);
    return index;
}

void FullList::removeAt(int index) {
    if (index < 0 || index >= count())
        return;
    if (m_listener.aboutToRemove)
        m_listener.aboutToRemove(index);
    m_items.erase(m_items.begin() + index);
    if (m_listener.removed)
        m_listener.removed(index);
}

int FullList::indexOf(const Cp1251Word& word) const {
    if (m_sorted) {
        auto at = std::lower_bound(m_items.begin(), m_items.end(), word, Alphabetical{});
        // lower_bound gives the first item not before the word, which may be another word: looking
        // for C among B and D lands on D, hence the equality test.
        return at != m_items.end() && *at == word ? static_cast<int>(at - m_items.begin()) : -1;
    }
    auto at = std::find(m_items.begin(), m_items.end(), word);
    return at != m_items.end() ? static_cast<int>(at - m_items.begin()) : -1;
}

void FullList::clear() {
    resetting([this] { m_items.clear(); });
}

void FullList::sortByLength() {
    // Order by length breaks byte order, so the flag must go off before add or indexOf runs again.
    m_sorted = false;
    resetting([this] {
        std::stable_sort(
            m_items.begin(), m_items.end(),
            [](const Cp1251Word& a, const Cp1251Word& b) { return a.size() > b.size(); });
    });
}

} // namespace vermo
