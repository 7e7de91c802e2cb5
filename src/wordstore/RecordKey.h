// RecordKey: what makes two dictionary records the same word — the length byte and the stored
// letters (a length above 14 takes all 14), the filler left out — as two machine words, and a
// flat table over such keys for the export's and the import's counting.
#pragma once

#include <cstdint>
#include <vector>

namespace vermo {

struct RecordKey {
    std::uint64_t low = 0, high = 0;
    bool operator==(const RecordKey&) const = default;
};

// The key of the 15-byte record at p.
RecordKey recordKeyOf(const unsigned char* p);
std::uint64_t hashOf(const RecordKey& key);

// A value for each key put in, open addressing over at least twice as many slots as keys. A byte
// of each slot's hash sits apart, so that looking up a key that is not there touches only
// that small array, which stays in the cache.
class RecordKeyTable {
  public:
    explicit RecordKeyTable(std::size_t keys);
    // The key's value, 0 when it is new.
    std::uint32_t& operator[](const RecordKey& key);
    // nullptr for a key never put in.
    std::uint32_t* find(const RecordKey& key);

  private:
    struct Slot {
        RecordKey key;
        std::uint32_t value = 0;
    };
    // The slot of the key, or of the free place where it would go; `tag` the slot's tag byte.
    std::size_t slotOf(const RecordKey& key, unsigned char& tag) const;
    std::vector<Slot> m_slots;
    std::vector<unsigned char> m_tags; // 0: a free slot
    std::size_t m_mask = 0;
};

} // namespace vermo
