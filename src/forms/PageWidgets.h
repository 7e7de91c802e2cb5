// PageWidgets: the names of the main window's shared controls as a page holds them. A page
// takes the few controls it shows into a struct of its own when it is made, so that its header
// says which of them it touches.
#pragma once

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTableWidget;
class QToolButton;

namespace vermo::forms {

class CellButton;
class LetterChooser;
class TextPanel;
class WordListView;

// SpeedButton1..6 (index 0 unused).
using SpeedButtons = std::array<QToolButton*, 7>;
// BitBtn1..25 (index 0 unused).
using CellButtons = std::array<CellButton*, 26>;

} // namespace vermo::forms
