// LetterChooser: the letter chooser window (TForm2). Its letter buttons and keys come with the
// board; for now it is the empty dialog that exists for the whole run.
#pragma once

#include <QDialog>

namespace vermo::forms {

class LetterChooser : public QDialog {
    Q_OBJECT
public:
    explicit LetterChooser(QWidget* parent = nullptr);
};

} // namespace vermo::forms
