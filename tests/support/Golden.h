// Golden files: a recorded text of the program's output, stored with the fingerprint of the
// dictionary it was recorded on, so a changed dictionary asks for a new recording.
#pragma once

#include <filesystem>
#include <string>

namespace vermo::testing {

// "<name> <size> bytes, FNV-1a 64 <16 hex digits>" of a file; empty when it cannot be read.
std::string fileFingerprint(const std::filesystem::path& file);

struct GoldenFile {
    std::string text;        // empty when the file is missing
    std::string fingerprint; // of the dictionary it was recorded on
};

// The golden file tests/<relative> and the fingerprint beside it (<relative>.dictionary).
// With VERMO_RECORD_GOLDEN set in the environment both are first written anew: the text
// given and the dictionary's present fingerprint.
GoldenFile readGolden(const std::filesystem::path& relative, const std::string& text,
                      const std::filesystem::path& dictionary);

} // namespace vermo::testing
