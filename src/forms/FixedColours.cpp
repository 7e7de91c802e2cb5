// FixedColours: the readable colours are kept as properties of the widget, so a later change
// of the stored font back to the default colour finds them again.
#include "forms/FixedColours.h"

#include <QApplication>
#include <QWidget>

#include <cmath>

namespace vermo::forms {

namespace {

const char* const kUserTextProperty = "vermoUserTextColour";

// One property for each text role, so fixed backgrounds under different roles of one widget do not
// overwrite each other's text colour. For QPalette::Text, whose value is 6, the name is
// "vermoFixedText6".
QByteArray fixedTextProperty(QPalette::ColorRole role) {
    return "vermoFixedText" + QByteArray::number(static_cast<int>(role));
}

QPalette::ColorRole textRoleOn(QPalette::ColorRole background) {
    switch (background) {
    case QPalette::Window:
        return QPalette::WindowText;
    case QPalette::Button:
        return QPalette::ButtonText;
    default:
        return QPalette::Text;
    }
}

// Relative luminance, from 0 for black to 1 for white. The channels are made linear before they
// are weighted, as contrast ratios need linear light.
double luminance(const QColor& colour) {
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The share belongs to b: 0 gives a and 1 gives b. Black mixed with grey 192 at 0.4 gives a grey
// of about 77.
QColor mix(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                            static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                            static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

} // namespace

QColor readableTextOn(const QColor& background) {
    // Whichever of black and white has the higher contrast ratio with the background.
    double l = luminance(background);
    // For the grey C0C0C0 the luminance is about 0.53, so black has a ratio of about 11.5 and
    // white about 1.8, and black wins. The choice turns at a luminance of about 0.18; a tie goes
    // to black.
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? QColor(Qt::black) : QColor(Qt::white);
}

void setFixedBackground(QWidget& widget, QPalette::ColorRole background, const QColor& colour) {
    const QPalette::ColorRole textRole = textRoleOn(background);
    const QColor text = readableTextOn(colour);
    // Stored even when the user has chosen a colour, so that defaultTextColour can find it once
    // that choice is dropped.
    widget.setProperty(fixedTextProperty(textRole), text);
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, background, colour);
    // A colour chosen by the user is left alone; only the background changes under it.
    if (!hasUserTextColour(widget)) {
        palette.setColor(QPalette::Active, textRole, text);
        palette.setColor(QPalette::Inactive, textRole, text);
        // Disabled text stays readable, but greyed.
        palette.setColor(QPalette::Disabled, textRole, mix(text, colour, 0.4));
    }
    widget.setPalette(palette);
}

// A stored fixed colour is returned for any group; the group counts only in the fallback. That
// reads the application's palette, as the widget's own may already carry a user colour.
QColor defaultTextColour(const QWidget& widget, QPalette::ColorGroup group,
                         QPalette::ColorRole role) {
    QVariant fixed = widget.property(fixedTextProperty(role));
    if (fixed.isValid())
        return fixed.value<QColor>();
    return QApplication::palette().color(group, role);
}

// Sets only the mark and leaves the palette as it is. To affect setFixedBackground it must be set
// before that call.
void setUserTextColour(QWidget& widget, bool chosen) {
    widget.setProperty(kUserTextProperty, chosen);
}

// A widget never marked has no such property, which reads as false.
bool hasUserTextColour(const QWidget& widget) {
    return widget.property(kUserTextProperty).toBool();
}

} // namespace vermo::forms
