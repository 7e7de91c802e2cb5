// fuzz_settings: any bytes as "Prop.b01"; what is read stays within the limits and survives a
// rewrite unchanged.
#include "app/Settings.h"

#include <cstdlib>

// Decodes the input as a settings record, checks the ranges of what was read, then encodes and
// decodes it again to see that the record comes back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<vermo::Settings> read = vermo::decodeSettings(vermo::Bytes(data, data + size));
    if (!read) {
        // Refusal is accepted only for input shorter than a record; full-size input must decode,
        // whatever its bytes.
        if (size >= vermo::kSettingsRecordSize)
            std::abort();
        return 0;
    }
    const vermo::Settings& s = *read;
    auto within = [](std::int32_t v, std::int32_t low, std::int32_t high) {
        return v >= low && v <= high;
    };
    // Left and top may go below zero, width and height may not.
    if (!within(s.generalFont.pointSize, vermo::kFontMinPoints, vermo::kGeneralFontMaxPoints) ||
        !within(s.fieldFont.pointSize, vermo::kFontMinPoints, vermo::kFieldFontMaxPoints) ||
        !within(s.width, 0, vermo::kMaxWindowCoordinate) ||
        !within(s.height, 0, vermo::kMaxWindowCoordinate) ||
        !within(s.left, -vermo::kMaxWindowCoordinate, vermo::kMaxWindowCoordinate) ||
        !within(s.top, -vermo::kMaxWindowCoordinate, vermo::kMaxWindowCoordinate) ||
        s.generalFont.name.empty() || s.fieldFont.name.empty())
        std::abort();
    vermo::Bytes written = vermo::encodeSettings(s);
    std::optional<vermo::Settings> again = vermo::decodeSettings(written);
    // The || chain stops at an empty again, so sameRecord is called only on a value.
    if (written.size() != vermo::kSettingsRecordSize || !again || !again->sameRecord(s))
        std::abort();
    return 0;
}
