// Cp1251: conversion through glibc iconv, one descriptor per direction and thread.
#include "platform/Cp1251.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace vermo {

namespace {

// Converts text between Windows-1251 and UTF-8 through iconv, and maps typed characters to capital
// Russian letters. Both directions share one conversion loop, which passes input it cannot convert
// to a callback. The lossy conversions append a replacement there and go on, while utf8ToCp1251
// gives up and returns nullopt, dropping the partial output.
class Converter {
  public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        // iconv_open signals failure with -1, not null. Throwing from the constructor also means
        // the destructor never closes that value.
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between Windows-1251 and UTF-8");
    }
    ~Converter() { iconv_close(m_cd); }
    // A copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; on a byte it cannot convert calls onBad, which may append a
    // replacement and returns false to give up.
    template <typename OnBad> bool convert(std::string_view in, std::string& out, OnBad onBad) {
        // The descriptor outlives each call, so it is reset in case an earlier conversion stopped
        // midway.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char buffer[1024];
        while (left > 0) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            std::size_t rc = iconv(m_cd, &src, &left, &dst, &room);
            // Even when iconv fails, dst has moved past what it did convert, so this output is
            // kept before the error is examined.
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc != static_cast<std::size_t>(-1))
                continue;
            // The buffer is full, but src and left have already advanced; the next round goes on
            // from there with an empty buffer.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: skip one input unit.
            std::size_t skip = onBad(src, left, out);
            // A callback must not return more than left, or the unsigned subtraction below would
            // wrap.
            if (skip == 0)
                return false;
            src += skip;
            left -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return true;
    }

  private:
    iconv_t m_cd;
};

Converter& toUtf8() {
    // A descriptor carries conversion state, so two threads must not use one at the same time.
    thread_local Converter converter("UTF-8", "CP1251");
    return converter;
}

Converter& toCp1251() {
    thread_local Converter converter("CP1251", "UTF-8");
    return converter;
}

} // namespace

std::size_t utf8SequenceLength(unsigned char lead, std::size_t left) {
    std::size_t n = 1;
    if (lead >= 0xF0)
        n = 4;
    else if (lead >= 0xE0)
        n = 3;
    else if (lead >= 0xC0)
        n = 2;
    // Cut to the input that remains: lead byte 0xE2 asks for 3, but with 2 bytes left gives 2. A
    // stray continuation byte counts as 1.
    return n < left ? n : left;
}

std::string cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    toUtf8().convert(bytes, out, [](const char*, std::size_t, std::string& o) {
        o += "\xEF\xBF\xBD";
        return std::size_t{1};
    });
    return out;
}

std::optional<std::string> utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    bool ok = toCp1251().convert(
        utf8, out, [](const char*, std::size_t, std::string&) { return std::size_t{0}; });
    if (!ok)
        return std::nullopt;
    return out;
}

std::string utf8ToCp1251Lossy(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    toCp1251().convert(utf8, out, [](const char* at, std::size_t left, std::string& o) {
        o += '?';
        // Skipping the whole sequence turns a four-byte character into one question mark, not
        // four.
        return utf8SequenceLength(static_cast<unsigned char>(*at), left);
    });
    return out;
}

std::string letterToUtf8(unsigned char letter) {
    return cp1251ToUtf8(std::string(1, static_cast<char>(letter)));
}

void TrimTrailingSpaces(std::string& text) {
    // The last character is kept even if it is a space, so a text of three spaces shrinks to one.
    while (text.size() > 1 && text.back() == ' ')
        text.pop_back();
}

unsigned char KeyToCyrillic(unsigned char key) {
    // Latin keys of the Russian layout, by the letter they carry.
    static const struct {
        const char* keys;
        unsigned char letter;
    } kLatin[] = {
        {"Qq", 0xC9}, {"Ww", 0xD6}, {"Ee", 0xD3}, {"Rr", 0xCA}, {"Tt", 0xC5},  {"Yy", 0xCD},
        {"Uu", 0xC3}, {"Ii", 0xD8}, {"Oo", 0xD9}, {"Pp", 0xC7}, {"[{", 0xD5},  {"]}", 0xDA},
        {"Aa", 0xD4}, {"Ss", 0xDB}, {"Dd", 0xC2}, {"Ff", 0xC0}, {"Gg", 0xCF},  {"Hh", 0xD0},
        {"Jj", 0xCE}, {"Kk", 0xCB}, {"Ll", 0xC4}, {";:", 0xC6}, {"'\"", 0xDD}, {"Zz", 0xDF},
        {"Xx", 0xD7}, {"Cc", 0xD1}, {"Vv", 0xCC}, {"Bb", 0xC8}, {"Nn", 0xD2},  {"Mm", 0xDC},
        {",<", 0xC1}, {".>", 0xDE},
    };
    if (key >= 0xC0 && key <= 0xDF)
        return key;
    // Small letters lie 0x20 above their capitals, so 0xE9 becomes 0xC9. Ё is outside both ranges
    // and ends as 0.
    if (key >= 0xE0)
        return static_cast<unsigned char>(key - 0x20);
    for (const auto& entry : kLatin) {
        if (key == static_cast<unsigned char>(entry.keys[0]) ||
            key == static_cast<unsigned char>(entry.keys[1]))
            return entry.letter;
    }
    return 0;
}

} // namespace vermo
