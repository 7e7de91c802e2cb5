// fuzz_cp1251: any bytes through the Windows-1251 converter both ways.
#include "platform/Cp1251.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Windows-1251 to UTF-8 and back is the identity, but for the unassigned byte 0x98.
    std::string utf8 = vermo::cp1251ToUtf8(bytes);
    std::optional<std::string> back = vermo::utf8ToCp1251(utf8);
    if (bytes.find('\x98') == std::string_view::npos ? back != std::string(bytes)
                                                     : back.has_value())
        std::abort();
    // The same bytes as UTF-8: converted exactly, or not at all; the lossy form always.
    std::optional<std::string> strict = vermo::utf8ToCp1251(bytes);
    std::string lossy = vermo::utf8ToCp1251Lossy(bytes);
    if (strict && *strict != lossy)
        std::abort();
    for (std::size_t at = 0; at < size;) {
        std::size_t n = vermo::utf8SequenceLength(data[at], size - at);
        if (n < 1 || n > size - at)
            std::abort();
        at += n;
    }
    return 0;
}
