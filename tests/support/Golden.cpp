// Golden files and the fingerprint of their dictionary.
#include "support/Golden.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vermo::testing {

namespace {

// Loads a recorded output text with the fingerprint stored beside it, after writing both anew when
// recording is asked for. readGolden makes no comparison itself, and a file that cannot be read
// comes back as an empty string.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string fileFingerprint(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::uint64_t size = 0;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it, ++size) {
        // The cast keeps bytes from 0x80 up from being sign-extended, which would change the upper
        // bits of the hash where char is signed.
        hash ^= static_cast<unsigned char>(*it);
        hash *= 0x100000001b3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return file.filename().string() + " " + std::to_string(size) + " bytes, FNV-1a 64 " + hex;
}

GoldenFile readGolden(const std::filesystem::path& relative, const std::string& text,
                      const std::filesystem::path& dictionary) {
    const std::filesystem::path golden = std::filesystem::path(VERMO_TEST_DIR) / relative;
    std::filesystem::path print = golden;
    print += ".dictionary";
    // Only the presence of the variable counts, so even an empty value records.
    if (std::getenv("VERMO_RECORD_GOLDEN")) {
        std::filesystem::create_directories(golden.parent_path());
        // The temporary stream is closed at the end of the statement, so the reads below see the
        // whole text.
        std::ofstream(golden, std::ios::binary) << text;
        std::ofstream(print, std::ios::binary) << fileFingerprint(dictionary) << "\n";
    }
    GoldenFile file{readText(golden), readText(print)};
    // Drops the newline added when recording, so the result can be compared directly with
    // fileFingerprint().
    if (!file.fingerprint.empty() && file.fingerprint.back() == '\n')
        file.fingerprint.pop_back();
    return file;
}

} // namespace vermo::testing
