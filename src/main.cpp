// main: the program entry — one instance only, the four windows, the event loop.
#include "forms/Application.h"
#include "forms/MainWindow.h"
#include "forms/SingleInstance.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void plainMessage(const char* text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromUtf8(text), QMessageBox::Ok);
    box.exec();
}

} // namespace

int main(int argc, char** argv) {
    // The program reads no command line: Qt is given the program's name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    vermo::forms::prepareApplication(app);

    vermo::forms::SingleInstance token;
    if (token.outcome() == vermo::forms::SingleInstance::Outcome::Failed) {
        plainMessage("Ошибка выделения памяти !");
        return 1;
    }
    if (token.outcome() == vermo::forms::SingleInstance::Outcome::AlreadyRunning) {
        plainMessage("Вторую копию задачи запускать нельзя !");
        return 1;
    }

    vermo::forms::MainWindow window;
    QObject::connect(&window, &vermo::forms::MainWindow::programEnding, &app,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
