// Application: the program's name, icon and desktop entry, and qtbase_ru.qm from Qt's
// translations, so Qt's dialogs and buttons speak Russian.
#include "forms/Application.h"

#include "app/Pages.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace vermo::forms {

namespace {

const char* const kDesktopId = "org.vermo.Vermo";

} // namespace

void prepareApplication(QApplication& app) {
    // The desktop entry's id names the application: X11 gives it to the windows as their
    // WM_CLASS (in ASCII), Wayland as their app id, so docks match a window with its entry
    // and icon. What the user reads is the title each window sets.
    QApplication::setApplicationName(kDesktopId);
    QApplication::setDesktopFileName(kDesktopId);
    QIcon icon;
    for (const char* size : {"32", "64", "256"})
        icon.addFile(QString(":/vermo/icon-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    auto* translator = new QTranslator(&app);
    if (translator->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

void showPlainMessage(const char* text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle),
                    QString::fromUtf8(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void refuseStart(const std::string& text) {
    std::fprintf(stderr, "vermo: %s\n", text.c_str());
    showPlainMessage(text.c_str());
}

void reportOutOfMemory() {
    // Whatever memory is left goes to the message; the files on disk are whole, as every
    // rewrite is atomic, so ending here loses nothing that was saved.
    try {
        showPlainMessage(kOutOfMemoryText);
    } catch (const std::bad_alloc&) {
    }
}

bool VermoApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
        std::_Exit(1);
    }
}

} // namespace vermo::forms
