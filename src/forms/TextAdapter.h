// TextAdapter: where the core's texts meet Qt's strings: UTF-8 texts, Windows-1251 words and
// letters, and the "\r" line breaks of the program's messages.
#pragma once

#include "platform/Cp1251Word.h"

#include <QChar>
#include <QString>

#include <string_view>

namespace vermo::forms {

// A UTF-8 text of the core.
QString qs(std::string_view utf8);
// A Windows-1251 word of the core, and one letter of it.
QString fromCp1251(std::string_view cp1251);
QString fromCp1251(const Cp1251Word& word);
QString letterText(unsigned char cp1251Letter);
// The Windows-1251 byte of a character; 0 when it has none.
unsigned char cp1251Byte(QChar c);
// The capital letter (Windows-1251) a typed or pasted character stands for, by the Russian
// layout for a Latin key (KeyToCyrillic); 0 for none.
unsigned char typedLetter(QChar c);
// A text as a label shows it: its "\r" and "\r\n" line breaks become '\n'.
QString shownText(QString text);

} // namespace vermo::forms
