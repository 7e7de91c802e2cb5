// Cp1251Word: a word in the Windows-1251 bytes the dictionary and the working files hold, as a
// type of its own, so that it cannot pass for a UTF-8 text nor a text for it.
#pragma once

#include "platform/Cp1251.h"

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vermo {

class Cp1251Word {
  public:
    Cp1251Word() = default;
    // The bytes as they are, unchecked: a record may hold any byte.
    explicit Cp1251Word(std::string bytes) : m_bytes(std::move(bytes)) {}
    // nullopt when the text is not UTF-8 or holds a character with no Windows-1251 byte.
    static std::optional<Cp1251Word> fromUtf8(std::string_view utf8) {
        std::optional<std::string> bytes = utf8ToCp1251(utf8);
        if (!bytes)
            return std::nullopt;
        return Cp1251Word(std::move(*bytes));
    }

    const std::string& bytes() const { return m_bytes; }
    std::string utf8() const { return cp1251ToUtf8(m_bytes); }
    std::size_t size() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }
    // A word built letter by letter, as a turn traces it.
    void push_back(unsigned char letter) { m_bytes.push_back(static_cast<char>(letter)); }
    void pop_back() { m_bytes.pop_back(); }
    void clear() { m_bytes.clear(); }

    bool operator==(const Cp1251Word&) const = default;
    auto operator<=>(const Cp1251Word&) const = default;

  private:
    std::string m_bytes;
};

} // namespace vermo
