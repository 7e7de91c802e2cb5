// Application: qtbase_ru.qm from Qt's translations, so Qt's dialogs and buttons speak Russian.
#include "forms/Application.h"

#include "app/Pages.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vermo::forms {

void prepareApplication(QApplication& app) {
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    auto* translator = new QTranslator(&app);
    if (translator->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace vermo::forms
