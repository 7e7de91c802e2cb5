// PageWidgets: the main window's shared controls under the names the pages hold them by. The
// window keeps them private and hands the whole set to each page's constructor; a page takes
// the few controls it shows into a struct of its own, so that its header says which it touches.
#pragma once

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QProgressBar;
class QSlider;
class QTableWidget;
class QTimer;
class QToolButton;
class QWidget;

namespace vermo::forms {

class CellButton;
class LetterChooser;
class Perespros;
class TextPanel;
class TxtFil;
class WordListView;

// SpeedButton1..6 (index 0 unused).
using SpeedButtons = std::array<QToolButton*, 7>;
// BitBtn1..25 (index 0 unused).
using CellButtons = std::array<CellButton*, 26>;

// Every control the pages share, made once by the main window.
struct SharedControls {
    QWidget* client = nullptr; // the client area: everything below the menu bar
    TextPanel* Panel1 = nullptr;
    SpeedButtons SpeedButton{};
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    CellButtons BitBtn{};
    QTableWidget* StringGrid1 = nullptr;
    WordListView* ListBox1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTimer* TimerBut = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    // The other three windows, created with the main window and living as long.
    LetterChooser* Form2 = nullptr;
    Perespros* perespros = nullptr;
    TxtFil* txtFil = nullptr;
};

} // namespace vermo::forms
