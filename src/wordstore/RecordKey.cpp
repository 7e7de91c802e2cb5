// RecordKey: two whole loads from inside the record, masked to its letters; no byte loop.
#include "wordstore/RecordKey.h"

#include "wordstore/WordTables.h"

#include <algorithm>
#include <cstring>

namespace vermo {

// Packs a record's length byte and letters into two integers, hashes them, and finds them by
// linear probing. Insertion and lookup share slotOf. The table never grows, so the constructor's
// count must cover every distinct key put in.
RecordKey recordKeyOf(const unsigned char* p) {
    const int bytes = 1 + std::min<int>(p[0], kMaxWordLength);
    auto firstBytes = [](int n) {
        // Eight or more is handled apart because a 64-bit shift is undefined; n = 4 gives
        // 0xFFFFFFFF.
        return n <= 0 ? 0 : n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
    };
    // Bytes 0..7, and 7..14 moved down a byte.
    RecordKey key;
    std::memcpy(&key.low, p, 8);
    // Loading from byte 7 keeps the read inside the 15-byte record.
    std::memcpy(&key.high, p + kWordRecordSize - 8, 8);
    key.low &= firstBytes(bytes);
    // The shift drops byte 7, already in `low`; this relies on little-endian order.
    key.high = key.high >> 8 & firstBytes(bytes - 8);
    return key;
}

std::uint64_t hashOf(const RecordKey& key) {
    std::uint64_t h = key.low * 0x9E3779B97F4A7C15ull ^ (key.high + 0x632BE59BD9B4E019ull);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return h;
}

RecordKeyTable::RecordKeyTable(std::size_t keys) {
    std::size_t size = 16;
    // 9 keys need 18 slots and get 32; a power of two lets the mask replace a modulo.
    while (size < 2 * keys)
        size *= 2;
    m_slots.assign(size, Slot{});
    m_tags.assign(size, 0);
    m_mask = size - 1;
}

std::size_t RecordKeyTable::slotOf(const RecordKey& key, unsigned char& tag) const {
    const std::uint64_t hash = hashOf(key);
    // Tags run 1..255, leaving 0 for free slots.
    tag = static_cast<unsigned char>(1 + (hash >> 56) % 255);
    // Ends only at a match or a free slot, so the table must never fill.
    for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask)
        if (m_tags[at] == 0 || (m_tags[at] == tag && m_slots[at].key == key))
            return at;
}

std::uint32_t& RecordKeyTable::operator[](const RecordKey& key) {
    unsigned char tag = 0;
    const std::size_t at = slotOf(key, tag);
    if (m_tags[at] == 0) {
        m_tags[at] = tag;
        m_slots[at].key = key;
    }
    return m_slots[at].value;
}

std::uint32_t* RecordKeyTable::find(const RecordKey& key) {
    unsigned char tag = 0;
    const std::size_t at = slotOf(key, tag);
    return m_tags[at] == 0 ? nullptr : &m_slots[at].value;
}

} // namespace vermo
