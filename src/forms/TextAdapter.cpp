// TextAdapter: conversions between the core's texts and Qt's strings.
#include "forms/TextAdapter.h"

#include "platform/Cp1251.h"

#include <optional>
#include <string>

namespace vermo::forms {

// Converts text between UTF-8, Windows-1251 and QString, with the Windows-1251 texts going through
// UTF-8 and qs.
QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString fromCp1251(std::string_view cp1251) {
    return qs(cp1251ToUtf8(cp1251));
}

QString fromCp1251(const Cp1251Word& word) {
    return fromCp1251(std::string_view(word.bytes()));
}

QString letterText(unsigned char cp1251Letter) {
    return qs(letterToUtf8(cp1251Letter));
}

unsigned char cp1251Byte(QChar c) {
    if (c.unicode() < 0x80)
        return static_cast<unsigned char>(c.unicode());
    // A character above ASCII counts only if it converts to exactly one byte.
    std::optional<std::string> bytes = utf8ToCp1251(QString(c).toStdString());
    return bytes && bytes->size() == 1 ? static_cast<unsigned char>((*bytes)[0]) : 0;
}

unsigned char typedLetter(QChar c) {
    return KeyToCyrillic(cp1251Byte(c));
}

QString shownText(QString text) {
    // The pairs go first: otherwise "\r\n" would turn into two line breaks instead of one.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

} // namespace vermo::forms
