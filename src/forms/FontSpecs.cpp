// FontSpecs: the size wins over the height, as on the original form library.
#include "forms/FontSpecs.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <cstdlib>

namespace vermo::forms {

// Converts stored font records and packed colours to Qt's types and back, and applies a record to
// a widget. applyFontSpec sends one spec through toQColor and toQFont, while fromQFont takes the
// colour as a separate argument because a QFont carries none.
QFont toQFont(const FontSpec& spec) {
    QFont font(QString::fromStdString(spec.name));
    if (spec.height != 0)
        font.setPixelSize(std::abs(spec.height));
    // Must follow the pixel size, since QFont keeps only the size set last: height -16 with
    // pointSize 10 gives 10 points, and with pointSize 0 it gives 16 pixels.
    if (spec.pointSize > 0)
        font.setPointSize(spec.pointSize);
    font.setBold((spec.style & kFontBold) != 0);
    font.setItalic((spec.style & kFontItalic) != 0);
    font.setUnderline((spec.style & kFontUnderline) != 0);
    font.setStrikeOut((spec.style & kFontStrikeOut) != 0);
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

FontSpec fromQFont(const QFont& font, std::uint32_t colour) {
    FontSpec spec;
    spec.name = font.family().toStdString();
    int points = font.pointSize();
    // A font sized in pixels reports pointSize() as -1, so convert at 96 dots per inch; the 48
    // rounds to nearest: 16 pixels give (1152 + 48) / 96 = 12 points.
    if (points <= 0 && font.pixelSize() > 0)
        points = (font.pixelSize() * 72 + 48) / 96;
    spec.pointSize = points;
    spec.height = fontHeightForPoints(points);
    spec.colour = colour;
    spec.style = static_cast<unsigned char>((font.bold() ? kFontBold : 0) |
                                            (font.italic() ? kFontItalic : 0) |
                                            (font.underline() ? kFontUnderline : 0) |
                                            (font.strikeOut() ? kFontStrikeOut : 0));
    return spec;
}

void applyFontSpec(QWidget& widget, const FontSpec& spec) {
    QColor colour = toQColor(spec.colour);
    QPalette palette = widget.palette();
    // Disabled controls keep the palette's grey text.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, colour);
    widget.setPalette(palette);
    widget.setFont(toQFont(spec));
}

} // namespace vermo::forms
