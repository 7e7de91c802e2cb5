// LetterChooser: created once at start-up, after the main window.
#include "forms/LetterChooser.h"

namespace vermo::forms {

LetterChooser::LetterChooser(QWidget* parent) : QDialog(parent) { setModal(true); }

} // namespace vermo::forms
