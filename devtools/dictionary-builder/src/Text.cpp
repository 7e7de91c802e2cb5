/*
 * Converts between the three spellings the builder handles: UTF-8 bytes, code points and the
 * game's one-byte capitals. Decoding and the conversion to game letters are all or nothing, so one
 * bad byte or foreign character yields nullopt instead of a shortened word. The functions keep no
 * state and can be called in any order.
 */
#include "Text.hpp"

namespace vermo::dictbuild {

std::optional<std::u32string> decodeUtf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            // The lead byte gives the high bits and each following byte adds six: 0xD0 0xB0 starts
            // as 0x10 and becomes 0x430, the letter а.
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // The last byte needed is at i + extra, so a sequence cut off by the end of the text is
        // refused before it is read.
        if (i + static_cast<std::size_t>(extra) >= bytes.size() && extra > 0) {
            return std::nullopt;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Smallest code point for each number of extra bytes. It rejects overlong forms: 0xC0 0x80
        // decodes to 0, below the 0x80 that two bytes must reach.
        static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return std::nullopt;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Expects valid code points; a surrogate would be encoded without complaint into bytes that
// decodeUtf8 refuses.
std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool isSmallRussianLetter(char32_t c) {
    // ё is U+0451, outside the range а..я, and needs its own test.
    return (c >= U'а' && c <= U'я') || c == U'ё';
}

bool isSmallRussianWord(std::u32string_view word) {
    if (word.empty())
        return false;
    for (char32_t c : word) {
        if (!isSmallRussianLetter(c))
            return false;
    }
    return true;
}

std::optional<std::string> toGameLetters(std::u32string_view word) {
    std::string out;
    out.reserve(word.size());
    for (char32_t c : word) {
        // Must precede the range check, which would refuse both forms of ё. "ёж" thus becomes 0xC5
        // 0xC6, the same bytes as "еж".
        if (c == U'ё' || c == U'Ё')
            c = U'е';
        if (c >= U'А' && c <= U'Я')
            c += U'а' - U'А';
        if (c < U'а' || c > U'я')
            return std::nullopt;
        // а..я are U+0430..U+044F; their capitals are 0xC0..0xDF in 1251.
        out.push_back(static_cast<char>(0xC0 + (c - U'а')));
    }
    return out;
}

} // namespace vermo::dictbuild
