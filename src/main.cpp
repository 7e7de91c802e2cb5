// main: the program entry — one instance only, the four windows, the event loop.
#include "forms/Application.h"
#include "forms/MainWindow.h"
#include "forms/ProgramOptions.h"
#include "forms/SingleInstance.h"

#include <QApplication>

#include <new>

int main(int argc, char** argv) {
    if (auto status = vermo::forms::answerProgramOptions(argc, argv))
        return *status;
    // Qt is given the program's name alone: it takes no options of its own.
    int qtArgc = argc > 0 ? 1 : 0;
    vermo::forms::VermoApplication app(qtArgc, argv);
    vermo::forms::prepareApplication(app);

    vermo::forms::SingleInstance token;
    if (token.outcome() == vermo::forms::SingleInstance::Outcome::Failed) {
        vermo::forms::showPlainMessage("Ошибка выделения памяти !");
        return 1;
    }
    if (token.outcome() == vermo::forms::SingleInstance::Outcome::AlreadyRunning) {
        vermo::forms::showPlainMessage("Вторую копию задачи запускать нельзя !");
        return 1;
    }

    try {
        vermo::forms::MainWindow window;
        QObject::connect(
            &window, &vermo::forms::MainWindow::programEnding, &app,
            [&window] { QCoreApplication::exit(window.exitStatus()); }, Qt::QueuedConnection);
        window.show();
        return app.exec();
    } catch (const std::bad_alloc&) {
        vermo::forms::reportOutOfMemory();
        return 1;
    }
}
