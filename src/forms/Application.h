// Application: what the program entry and the window tests set up before the first window —
// the application's title, Qt's own texts in Russian, the answer to a failed allocation.
#pragma once

#include <QApplication>

#include <string>

namespace vermo::forms {

void prepareApplication(QApplication& app);

// A bare message box with the text as it is (no mark-up), for the program entry before and
// after the main window.
void showPlainMessage(const char* text);

// A start that cannot go on: the message on standard error (for a start from a terminal) and
// in a bare message box.
void refuseStart(const std::string& text);

// The one message of a failed allocation; the program ends after it with status 1.
inline constexpr const char* kOutOfMemoryText = "Ошибка выделения памяти !";
void reportOutOfMemory();

// The program's application object: an allocation that fails inside an event handler becomes
// the message and the end of the program, never an exception through Qt's event loop.
class VermoApplication : public QApplication {
  public:
    VermoApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vermo::forms
