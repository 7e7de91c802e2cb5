// QtHost: every dialog goes through showModal, so tests can answer it.
#include "forms/QtHost.h"

#include "app/Pages.h"
#include "forms/FileNameDialog.h"
#include "forms/MainWindow.h"
#include "forms/ModalShow.h"
#include "forms/Perespros.h"
#include "forms/TextAdapter.h"
#include "forms/TxtFil.h"
#include "platform/RecordFile.h"

#include <QApplication>
#include <QInputDialog>
#include <QProgressBar>
#include <QPushButton>

namespace vermo::forms {

namespace {
// Carries out requests for messages, questions, text files and progress with the main window's
// shared widgets. Progress is written lazily: setProgress only notes the position, and
// applyProgress brings it to the bar when events are pumped, a message or question appears, or the
// bar is hidden. pumpEvents may be called very often in a long step, as this interval limits how
// often it does real work.
constexpr auto kPumpInterval = std::chrono::milliseconds(20);
} // namespace

void QtHost::showMessage(std::string_view caption, std::string_view text) {
    applyProgress();
    m_ui.perespros->run(qs(caption), false, qs(text));
}

bool QtHost::askQuestion(std::string_view caption, std::string_view text) {
    // A dialog in the middle of a long step shows the progress as it stands.
    applyProgress();
    return m_ui.perespros->run(qs(caption), true, qs(text));
}

bool QtHost::showTextFile(const std::string& fileName, std::string_view caption,
                          bool withQuestion) {
    // An absolute file name replaces the window's directory in this join; a relative one is looked
    // up inside it.
    ReadResult read = readWholeFile(m_window.directory() / std::filesystem::path(fileName));
    if (!read.status) {
        showError(read.status.error);
        return false;
    }
    // The viewer is one shared window, so title, button mode and text are set again for each
    // showing.
    TxtFil& viewer = *m_ui.txtFil;
    viewer.setWindowTitle(qs(caption));
    viewer.OneButton = withQuestion ? 0 : 1;
    viewer.Button1->setText(withQuestion ? "ДА" : "Закрыть");
    if (withQuestion)
        viewer.Button2->setText("НЕТ");
    viewer.setText(QByteArray(reinterpret_cast<const char*>(read.bytes.data()),
                              static_cast<qsizetype>(read.bytes.size())));
    // Answer keeps the last button's value when the viewer is closed by Esc or its close box:
    // only "ДА" pressed in this showing is a yes.
    bool pressedYes = showModal(viewer) == QDialog::Accepted;
    // Without a question the result is false however the viewer was closed, the same value as
    // after a failed read.
    return withQuestion && pressedYes && viewer.Answer == 1;
}

std::optional<std::string> QtHost::askText(std::string_view caption, std::string_view prompt,
                                           std::string_view initial) {
    QInputDialog dialog(&m_window);
    dialog.setWindowTitle(qs(caption));
    dialog.setLabelText(qs(prompt));
    dialog.setTextValue(qs(initial));
    dialog.setOkButtonText("ОК");
    dialog.setCancelButtonText("Отмена");
    // Cancelling gives nullopt, which callers can tell from an empty text confirmed with the OK
    // button.
    if (showModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

std::optional<std::string> QtHost::askFileName(std::string_view caption, std::string_view prompt,
                                               std::string_view initial) {
    FileNameDialog dialog(qs(caption), qs(prompt), qs(initial), &m_window);
    if (showModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.fileName().toStdString();
}

void QtHost::showError(std::string_view text) {
    m_ui.perespros->run(kApplicationTitle, false, qs(text));
}

void QtHost::beep() {
    m_bell.ring();
}

void QtHost::pumpEvents() {
    auto now = std::chrono::steady_clock::now();
    // Calls 5 and 19 ms after the last real pump return at once; one at 20 ms goes through.
    if (now - m_lastPump < kPumpInterval)
        return;
    // The time is noted before events are processed, so a handler that calls pumpEvents again
    // within the interval returns at once instead of nesting.
    m_lastPump = now;
    applyProgress();
    ++m_realPumps;
    // Handlers of user input and timers can run inside this call, so a long step must expect state
    // to have changed when it returns.
    QCoreApplication::processEvents();
}

void QtHost::placeProgressForLoad() {
    m_window.placeProgressForLoad();
}

void QtHost::showProgress(int maximum, int position) {
    m_progress = position;
    m_progressDirty = false;
    // The range goes first because QProgressBar ignores a value outside its current range.
    m_ui.ProgressBar1->setRange(0, maximum);
    m_ui.ProgressBar1->setValue(position);
    m_ui.ProgressBar1->show();
    m_ui.ProgressBar1->raise();
}

void QtHost::setProgress(int position) {
    // The last position wins: 10, 11 and 12 set between two pumps move the bar once, to 12.
    m_progress = position;
    m_progressDirty = true;
}

void QtHost::hideProgress() {
    // Writing the pending position first leaves no stale change to be applied after the bar is
    // hidden.
    applyProgress();
    m_ui.ProgressBar1->hide();
}

bool QtHost::stopRequested() const {
    return m_window.ending();
}

void QtHost::endProgram() {
    m_window.endProgram();
}

void QtHost::applyProgress() {
    if (!m_progressDirty)
        return;
    m_progressDirty = false;
    m_ui.ProgressBar1->setValue(m_progress);
}

} // namespace vermo::forms
