#pragma once
// Qt's own texts (the file dialogs, standard buttons, "Ctrl" in shortcuts) in the program's
// language, from the translations installed with Qt. Without them Qt speaks English and the
// program works all the same.

#include <QString>

#include <string>

class QCoreApplication;
class QTranslator;

// Qt's translations into the language of the program's texts ("de"; English needs none) from
// `folder`, by default where Qt keeps its translations. The installed catalogue (the
// application owns it), or none.
QTranslator* installQtTranslations(QCoreApplication& app, const std::string& language,
                                   const QString& folder = {});
