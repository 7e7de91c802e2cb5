// The name box of a file to read: the chooser beside it fills it in, the platform's dialog.
#include "forms/FileNameDialog.h"

#include "support/DialogRecorder.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vermo::forms {
namespace {

TEST(FileNameDialog, TheChooserFillsTheNameBoxAndCancellingKeepsIt) {
    testing::TempDir dir;
    dir.write("мои слова.txt", Bytes{'a'});
    const QString chosen = QString::fromStdString((dir / "мои слова.txt").string());

    testing::DialogRecorder dialogs;
    QString startDirectory;
    bool native = false;
    dialogs.actions.push_back([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<QFileDialog&>(dialog);
        startDirectory = chooser.directory().absolutePath();
        native = !chooser.testOption(QFileDialog::DontUseNativeDialog);
        chooser.selectFile(chosen);
        static_cast<QDialog&>(chooser).accept();
    });
    FileNameDialog box("Напишите имя файла с новыми словами", "Файл должен быть текстовым", "XXXX",
                       nullptr);
    EXPECT_EQ(box.fileName(), "XXXX");
    box.chooseButton->click();
    EXPECT_EQ(box.fileName(), chosen);
    EXPECT_EQ(startDirectory, QDir::homePath()); // "XXXX" names no folder
    EXPECT_TRUE(native) << "the platform's own dialog serves where there is one";

    // A second look starts beside the file named; cancelling leaves the name as it was.
    dialogs.actions.push_back([&](QDialog& dialog) {
        startDirectory = dynamic_cast<QFileDialog&>(dialog).directory().absolutePath();
        dialog.reject();
    });
    box.chooseButton->click();
    EXPECT_EQ(startDirectory, QString::fromStdString(dir.path().string()));
    EXPECT_EQ(box.fileName(), chosen);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Напишите имя файла с новыми словами");
}

} // namespace
} // namespace vermo::forms
