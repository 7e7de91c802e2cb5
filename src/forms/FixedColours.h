// FixedColours: a background the program fixes (the hit parade's yellow, the white list, the
// grey tables) comes with a text colour readable on it, so a dark or high-contrast theme
// never puts its light text there. Everything else follows the theme.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace vermo::forms {

// Black on a light background, white on a dark one.
QColor readableTextOn(const QColor& background);

// Fixes the widget's background role (Base, Window or Button) and, unless the user chose a
// font colour for the widget, the matching text role with a colour readable on it.
void setFixedBackground(QWidget& widget, QPalette::ColorRole background, const QColor& colour);

// The text colour of a role when the user chose none: the readable colour of a fixed
// background, else the theme's.
QColor defaultTextColour(const QWidget& widget, QPalette::ColorGroup group,
                         QPalette::ColorRole role);

// Marks whether the widget's text carries a colour the user chose; setFixedBackground then
// leaves it alone.
void setUserTextColour(QWidget& widget, bool chosen);
bool hasUserTextColour(const QWidget& widget);

} // namespace vermo::forms
