// FileNameDialog: a one-line name box with a file chooser beside it (the platform's own file
// dialog, so a desktop portal or the desktop's dialog can serve it; Qt's, in Russian through
// qtbase_ru.qm, where there is none), for the name of a file the program is to read.
#pragma once

#include <QDialog>

class QFileDialog;
class QLineEdit;
class QPushButton;

namespace vermo::forms {

class FileNameDialog : public QDialog {
    Q_OBJECT
  public:
    FileNameDialog(const QString& caption, const QString& prompt, const QString& initial,
                   QWidget* parent);

    QString fileName() const;

    QLineEdit* nameBox = nullptr;
    QPushButton* chooseButton = nullptr;

  private:
    // Shows the file chooser (through showModal) and puts the chosen file's path in the box.
    void choose();
};

} // namespace vermo::forms
