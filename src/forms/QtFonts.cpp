// QtFonts: a stored font on a widget; its size in points wins over its pixel height.
#include "forms/QtFonts.h"

#include "forms/FixedColours.h"
#include <QApplication>

#include <QPalette>
#include <QWidget>

#include <cstdlib>

namespace vermo::forms {

QFont toQFont(const StoredFont& stored) {
    QFont font(QString::fromStdString(stored.name));
    if (stored.height != 0)
        font.setPixelSize(std::abs(stored.height));
    if (stored.pointSize > 0)
        font.setPointSize(stored.pointSize);
    font.setBold((stored.style & kFontBold) != 0);
    font.setItalic((stored.style & kFontItalic) != 0);
    font.setUnderline((stored.style & kFontUnderline) != 0);
    font.setStrikeOut((stored.style & kFontStrikeOut) != 0);
    return font;
}

QColor toQColor(std::uint32_t colour) {
    if (isSystemColour(colour))
        return QApplication::palette().color(QPalette::WindowText);
    return QColor(colourRed(colour), colourGreen(colour), colourBlue(colour));
}

std::uint32_t fromQColor(const QColor& colour) {
    return colourFromRgb(colour.red(), colour.green(), colour.blue());
}

StoredFont fromQFont(const QFont& font, std::uint32_t colour) {
    StoredFont stored;
    stored.name = font.family().toStdString();
    int points = font.pointSize();
    if (points <= 0 && font.pixelSize() > 0)
        points = (font.pixelSize() * 72 + 48) / 96;
    stored.pointSize = points;
    stored.height = fontHeightForPoints(points);
    stored.colour = colour;
    stored.style = static_cast<unsigned char>(
        (font.bold() ? kFontBold : 0) | (font.italic() ? kFontItalic : 0) |
        (font.underline() ? kFontUnderline : 0) | (font.strikeOut() ? kFontStrikeOut : 0));
    return stored;
}

void applyStoredFont(QWidget& widget, const StoredFont& stored) {
    const bool chosen = !isSystemColour(stored.colour);
    QColor colour = toQColor(stored.colour);
    QPalette palette = widget.palette();
    // Disabled controls keep the palette's grey text. Without a colour of the user's the text
    // is the theme's, or the one readable on the background the program fixed.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, chosen ? colour : defaultTextColour(widget, group, role));
    widget.setPalette(palette);
    setUserTextColour(widget, chosen);
    widget.setFont(toQFont(stored));
}

} // namespace vermo::forms
