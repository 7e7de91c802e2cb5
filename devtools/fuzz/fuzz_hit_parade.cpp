// fuzz_hit_parade: any bytes as "HitParad.Rez", shown on the page and in the status bar, and a
// result entered into it.
#include "results/HitParade.h"

#include <cstdlib>

// Decodes the input as a hit table and aborts if re-encoding differs, if a shown cell holds a zero
// byte, or if a result lands outside places 1 to kHitPlaces.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vermo::Bytes bytes(data, data + size);
    std::optional<vermo::HitTable> table = vermo::HitTable::decode(bytes);
    if (!table)
        return 0;
    // This reads kHitTableSize bytes of data, so it relies on decode refusing anything shorter.
    if (table->encode() != vermo::Bytes(data, data + vermo::kHitTableSize))
        std::abort();
    // With size 7 this is 8 and kAllLevels[2], Level::Medium.
    vermo::HitParadeState state{1 + static_cast<int>(size % 10), vermo::kAllLevels[size % 5]};
    for (vermo::Level level : vermo::kAllLevels) {
        vermo::HitParadeView view = vermo::HitParadeViewOf(*table, level, state, 3);
        for (const auto& row : view.cells)
            for (const std::string& cell : row)
                if (cell.find('\0') != std::string::npos)
                    std::abort();
        (void)vermo::LevelLeadersText(*table, level);
        if (std::optional<int> place = vermo::placeForTime(*table, level, 1)) {
            // Inserting into a copy keeps the decoded table unchanged for the next level.
            vermo::HitTable changed = *table;
            int at = vermo::insertResult(changed, level, vermo::HitEntry::make("NAME", 1, 1));
            if (at < 1 || at > vermo::kHitPlaces)
                std::abort();
        }
    }
    return 0;
}
