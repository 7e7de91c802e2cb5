// FileNameDialog: the chooser opens in the home directory, or beside the file already named.
#include "forms/FileNameDialog.h"

#include "forms/ModalShow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vermo::forms {

// Child widgets and layouts belong to the dialog through Qt's parent links, so nothing is deleted
// by hand. The name is not checked here: "ОК" accepts whatever the box holds, an empty text
// included, and the caller reads it through fileName().
FileNameDialog::FileNameDialog(const QString& caption, const QString& prompt,
                               const QString& initial, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    auto* label = new QLabel(prompt, this);
    nameBox = new QLineEdit(initial, this);
    nameBox->setMinimumWidth(nameBox->fontMetrics().averageCharWidth() * 40);
    label->setBuddy(nameBox);
    chooseButton = new QPushButton("Выбрать...", this);
    // A push button in a dialog is an auto-default one unless told otherwise, so Enter could open
    // the chooser instead of accepting the name.
    chooseButton->setAutoDefault(false);
    connect(chooseButton, &QPushButton::clicked, this, &FileNameDialog::choose);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("ОК");
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(nameBox, 1);
    row->addWidget(chooseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // With the initial name selected, the first key typed replaces it.
    nameBox->selectAll();
    nameBox->setFocus();
}

QString FileNameDialog::fileName() const {
    return nameBox->text();
}

void FileNameDialog::choose() {
    // A relative name is taken from the home directory: "words.txt" starts the chooser there.
    QFileInfo named(QDir::home(), QDir::fromNativeSeparators(nameBox->text()));
    QString start =
        named.isAbsolute() && named.dir().exists() ? named.absolutePath() : QDir::homePath();
    QFileDialog chooser(this, windowTitle(), start, "Текстовые файлы (*.txt);;Все файлы (*)");
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    // A cancelled chooser leaves the typed name as it was.
    if (showModal(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    // The box shows the platform's separators; the next choose() turns them back before it reads
    // the path.
    nameBox->setText(QDir::toNativeSeparators(chooser.selectedFiles().front()));
}

} // namespace vermo::forms
