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
    const bool fromLauncher = vermo::forms::takeLauncherMark();
    // What is left on the command line are Qt's own options (-style, -platform, -reverse).
    vermo::forms::VermoApplication app(argc, argv);
    vermo::forms::prepareApplication(app);

    vermo::forms::SingleInstance token;
    if (token.outcome() == vermo::forms::SingleInstance::Outcome::Refused) {
        vermo::forms::refuseStart(token.refusal());
        return 1;
    }
    if (token.outcome() == vermo::forms::SingleInstance::Outcome::AlreadyRunning) {
        vermo::forms::refuseStart("Вторую копию задачи запускать нельзя !");
        return 1;
    }
    // Only the one running copy lays the shipped files, so no game sees them change.
    if (fromLauncher)
        if (auto problem = vermo::forms::enterWorkingDirectory()) {
            vermo::forms::refuseStart(*problem);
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
