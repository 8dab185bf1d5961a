/*
 * Installs the program's translations in the running application, then looks up four texts of Qt's
 * standard dialogs. Each row holds the context and source text that Qt searches by, and the
 * Spanish that must come back.
 */
#include "Traducciones.h"

#include <QApplication>
#include <QTest>

// Qt's own dialogs speak the program's language.
class TstTraducciones : public QObject
{
    Q_OBJECT
private slots:
    void standardDialogsAreInSpanish_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("spanish");
        QTest::newRow("file dialog") << "QFileDialog"
                                     << "Look in:"
                                     << "Ver en:";
        QTest::newRow("save button") << "QPlatformTheme"
                                     << "Save"
                                     << "Guardar";
        QTest::newRow("cancel button") << "QPlatformTheme"
                                       << "Cancel"
                                       << "Cancelar";
        QTest::newRow("print dialog") << "QPrintDialog"
                                      << "Print"
                                      << "Imprimir";
    }
    void standardDialogsAreInSpanish()
    {
        // Runs for the first row alone; the static keeps the result for the other three.
        static const bool installed = Traducciones::instalar(*qApp);
        QVERIFY(installed);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, spanish);
        // translate() hands back the source text when it finds no translation, so a missing entry
        // gives "Save" where "Guardar" was expected.
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source)), spanish);
    }
};

QTEST_MAIN(TstTraducciones)
#include "tst_traducciones.moc"
