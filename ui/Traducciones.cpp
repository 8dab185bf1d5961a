#include "Traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Traducciones {

bool instalar(QCoreApplication &app)
{
    // "qt_es" gathers the translations of every Qt module the program uses.
    auto *qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Spanish), QStringLiteral("qt"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

} // namespace Traducciones
