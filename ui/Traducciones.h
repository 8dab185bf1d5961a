#pragma once

class QCoreApplication;

// Qt's own dialogs (print, open, save, the message box buttons) in Spanish,
// as the rest of the program: Qt's Spanish translations are installed in the
// application. Answers whether they were found.
namespace Traducciones {

bool instalar(QCoreApplication &app);

} // namespace Traducciones
