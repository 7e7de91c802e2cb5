// DialogRecorder: the modal hook of the window tests.
#include "support/DialogRecorder.h"

#include "forms/FileNameDialog.h"
#include "forms/LetterChooser.h"
#include "forms/ModalShow.h"
#include "forms/Perespros.h"
#include "forms/TxtFil.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace vermo::testing {

// Stands in for the player whenever a window test opens a modal dialog. The constructor installs a
// hook, and each dialog handed to it goes through answer(), which shows it, records what was
// visible and then uses a queued reply or a default to close it. The queueing methods store
// closures that run later, so a test calls them before the code that opens the dialog and reads
// the shown list afterwards. The hook holds this, so it must not stay installed after the recorder
// is gone.
DialogRecorder::DialogRecorder() {
    forms::setModalHook([this](QDialog& dialog) { return answer(dialog); });
}

DialogRecorder::~DialogRecorder() {
    forms::setModalHook({});
}

void DialogRecorder::pick(const char* letter) {
    const std::string bytes = cp(letter);
    // In Windows-1251 the capitals А..Я fill 0xC0..0xDF without a gap, so Б (0xC1) gives button 2
    // and Я (0xDF) button 32. The empty string stands for the space button, 33. Ё lies outside
    // that run and lowercase letters start at 33, so neither may be passed.
    const int number = bytes.empty() ? 33 : static_cast<unsigned char>(bytes[0]) - 0xC0 + 1;
    chooser.push_back(
        [number](forms::LetterChooser& c) { c.Button[static_cast<std::size_t>(number)]->click(); });
}

void DialogRecorder::chooserKey(Qt::Key key, const QString& text) {
    chooser.push_back([key, text](forms::LetterChooser& c) {
        // The focus is looked up when the closure runs, because the chooser does not exist yet
        // when the key is queued.
        QWidget* target = c.focusWidget() ? c.focusWidget() : &c;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    });
}

void DialogRecorder::press(Qt::Key key) {
    // If the key leaves the dialog open, answer() rejects it afterwards.
    actions.push_back([key](QDialog& dialog) { QTest::keyClick(&dialog, key); });
}

int DialogRecorder::count(const QString& caption) const {
    int n = 0;
    for (const ShownDialog& d : shown)
        n += d.caption == caption;
    return n;
}

// Returns the first match. The pointer leads into shown, so the next recorded dialog may
// invalidate it.
const ShownDialog* DialogRecorder::find(const QString& caption) const {
    for (const ShownDialog& d : shown)
        if (d.caption == caption)
            return &d;
    return nullptr;
}

std::vector<ShownDialog> DialogRecorder::ofKind(const QString& kind) const {
    std::vector<ShownDialog> out;
    for (const ShownDialog& d : shown)
        if (d.kind == kind)
            out.push_back(d);
    return out;
}

QStringList DialogRecorder::captions() const {
    QStringList out;
    for (const ShownDialog& d : shown)
        out << d.caption;
    return out;
}

int DialogRecorder::answer(QDialog& dialog) {
    // Unlike exec(), show() returns at once and does not reset the result, so a dialog object
    // shown twice could otherwise hand back its earlier answer.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    ShownDialog record;
    record.caption = dialog.windowTitle();
    auto* letters = qobject_cast<forms::LetterChooser*>(&dialog);
    auto* perespros = qobject_cast<forms::Perespros*>(&dialog);
    auto* viewer = qobject_cast<forms::TxtFil*>(&dialog);
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    auto* fileName = qobject_cast<forms::FileNameDialog*>(&dialog);
    if (letters) {
        record.kind = "chooser";
        record.spaceEnabled = letters->Button[33]->isEnabled();
        for (int n = 1; n <= 32; ++n)
            if (letters->focusWidget() == letters->Button[static_cast<std::size_t>(n)])
                record.focusedLetter = n;
    } else if (perespros) {
        record.kind = perespros->OneButton == 1 ? "message" : "question";
        record.text = perespros->message();
        record.button1 = perespros->Button1->text();
        // isVisible() is true only while the parents are visible too, so this must be read after
        // show().
        record.button2Visible = perespros->Button2->isVisible();
    } else if (viewer) {
        record.kind = "viewer";
        record.text = viewer->Memo1->toPlainText();
        record.button1 = viewer->Button1->text();
        record.button2Visible = viewer->Button2->isVisible();
    } else if (input) {
        record.kind = "input";
        record.text = input->textValue();
    } else if (fileName) {
        record.kind = "input";
        record.text = fileName->fileName();
    } else {
        record.kind = dialog.metaObject()->className();
    }
    // Recorded before the answer is given, so a dialog opened by that answer comes after this one
    // in shown.
    shown.push_back(record);

    auto nextAnswer = [this] {
        if (answers.empty())
            return yesWhenNoAnswer;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    };
    if (!actions.empty()) {
        Action action = std::move(actions.front());
        // The entry leaves the queue before it runs, since it may open another dialog, which
        // enters answer() again and must find the next entry in front.
        actions.pop_front();
        action(dialog);
    } else if (letters) {
        // An empty queue gets an Esc press, so front() below has an element.
        if (chooser.empty())
            chooserKey(Qt::Key_Escape);
        auto action = std::move(chooser.front());
        chooser.pop_front();
        action(*letters);
    } else if (perespros && perespros->OneButton == 0) {
        (nextAnswer() ? perespros->Button1 : perespros->Button2)->click();
    } else if (viewer && viewer->OneButton == 0) {
        (nextAnswer() ? viewer->Button1 : viewer->Button2)->click();
    } else if (input || fileName) {
        if (duringInput)
            duringInput();
        std::optional<QString> name = nameWhenNone;
        if (!names.empty()) {
            name = names.front();
            names.pop_front();
        }
        if (name) {
            if (input)
                input->setTextValue(*name);
            else
                fileName->nameBox->setText(*name);
            dialog.accept();
        }
    }
    // Still open here are plain messages, cancelled inputs and dialogs whose action did not close
    // them; the others keep the result they closed with.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

} // namespace vermo::testing
