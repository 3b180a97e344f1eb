/*
 * Loads Qt's German base catalogue and installs it on the application; any other language gets
 * none.
 */
#include "app/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <string>

QTranslator* installQtTranslations(QCoreApplication& app, const std::string& language,
                                   const QString& folder) {
    if (language != "de") return nullptr;
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(&app);
    // If the file is missing or installing fails, the translator is deleted and null is returned,
    // so Qt stays English.
    if (!translator->load(QStringLiteral("qtbase_de"), from) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
