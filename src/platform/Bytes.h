// Bytes: little-endian fields of the program's record files, read and written by offset.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vermo {

// Stores signed 16- and 32-bit integers lowest byte first, using shifts, so neither the machine's
// byte order nor the pointer's alignment matters. The caller must provide two or four accessible
// bytes, as no length is checked.
inline std::int32_t getInt32LE(const unsigned char* p) {
    // Widening comes before the shift: p[3] promoted to a plain int could be shifted into the sign
    // bit.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

inline void putInt32LE(unsigned char* p, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

inline std::int16_t getInt16LE(const unsigned char* p) {
    // The bytes FE FF join to 0xFFFE, which reads as -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

inline void putInt16LE(unsigned char* p, std::int16_t value) {
    auto v = static_cast<std::uint16_t>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

} // namespace vermo
