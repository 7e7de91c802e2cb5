// DialogRecorder: answers every modal show of the window tests without blocking and records
// each dialog as the player would have seen it.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;

namespace vermo::forms {
class LetterChooser;
}

namespace vermo::testing {

struct ShownDialog {
    QString kind; // "chooser", "message", "question", "viewer", "input" or the class name
    QString caption;
    QString text; // the message or question, the viewer's text, the input's initial text
    QString button1;
    bool button2Visible = false;
    bool spaceEnabled = false; // the chooser's "ПРОБЕЛ"
    int focusedLetter = 0;     // the chooser's focused letter button, 1..32
};

// While it lives, every dialog is shown (so its show handler runs), recorded, answered and
// closed. A queued action answers the next dialog of any kind; otherwise the chooser runs its
// own queue (none left: Esc), questions and viewer questions take the queued answers, a text
// input the queued names, and anything else is closed.
class DialogRecorder {
  public:
    using Action = std::function<void(QDialog&)>;

    std::vector<ShownDialog> shown;
    std::deque<Action> actions;
    // true "ДА" (the viewer's Button1), false "НЕТ"; none left: yesWhenNoAnswer.
    std::deque<bool> answers;
    bool yesWhenNoAnswer = false;
    std::deque<std::function<void(forms::LetterChooser&)>> chooser;
    // None left: nameWhenNone, or the input is cancelled.
    std::deque<QString> names;
    std::optional<QString> nameWhenNone;
    // Runs while a text input is open, before it is answered.
    std::function<void()> duringInput;

    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    // Queues a click on the chooser's letter (UTF-8, one of А..Я) or, for "", on "ПРОБЕЛ".
    void pick(const char* letter);
    // Queues a key press on the chooser's focused control.
    void chooserKey(Qt::Key key, const QString& text = QString());
    // Queues a key click on the next dialog, whatever it is.
    void press(Qt::Key key);

    int count(const QString& caption) const;
    const ShownDialog* find(const QString& caption) const;
    std::vector<ShownDialog> ofKind(const QString& kind) const;
    QStringList captions() const;

  private:
    int answer(QDialog& dialog);
};

} // namespace vermo::testing
