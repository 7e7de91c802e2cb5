// QtFonts: between the stored fonts of the settings and Qt's fonts and colours.
#pragma once

#include "app/Settings.h"

#include <QColor>
#include <QFont>

class QWidget;

namespace vermo::forms {

// Name, pixel height, then point size (so the stored size decides), then the style bits.
QFont toQFont(const StoredFont& stored);
// The stored colour on the screen: a system colour is the palette's window-text colour.
QColor toQColor(std::uint32_t colour);
std::uint32_t fromQColor(const QColor& colour);
// The chosen font with the given colour; the height follows the size.
StoredFont fromQFont(const QFont& font, std::uint32_t colour);
// Puts the font and its colour (text of every kind) on the widget.
void applyStoredFont(QWidget& widget, const StoredFont& stored);

} // namespace vermo::forms
