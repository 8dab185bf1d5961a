/*
 * Tests the two windows that edit one-row settings: the VAT rate in iva, and the price level names
 * with the chosen level in precios. The usual path is to prepare the table, open a window, type
 * into boxes reached by index, save through guardar, and then compare both the messages shown and
 * the row the server holds. Tests that delete a row, rename a table or add a trigger put things
 * back themselves, because later tests use the same tables. The boxes are renewed by init for each
 * data row, so message counts start afresh.
 */
#include "Boton_Imagen.h"
#include "Catalogo.h"
#include "Compartidos.h"
#include "Conversiones.h"
#include "Form_iva.h"
#include "Form_precios.h"
#include "Pegados.h"
#include "RecordingFiscal.h"
#include "mdFPCtrl.h"

#include <QRadioButton>
#include <memory>

using namespace Catalogo;

class TstFormIvaPrecios : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedBoxes> boxes;

    // Both windows call their save button Command1, so one helper that takes a plain QWidget
    // serves them.
    void guardar(QWidget *w)
    {
        QTest::mouseClick(Gui::find<Boton_Imagen>(w, "Command1"), Qt::LeftButton);
    }

private slots:
    void initTestCase() { conectar(); }
    void init() { boxes = std::make_unique<ScriptedBoxes>(); }
    void cleanup() { boxes.reset(); }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    // The rows mark the limits of a rate: 0 is taken and -2 refused, 99,5 taken and 100 refused,
    // two decimals taken and three refused. Comma and point both mark decimals. A closing % is
    // dropped, so 16% stores 16, but a trailing word, as in 16 general, has the whole text
    // refused.
    void vatIsTheNumberTheTextBeginsWith_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("whole") << "16"
                               << "16";
        QTest::newRow("percent sign") << "16%"
                                      << "16";
        QTest::newRow("point") << "12.5"
                               << "12.5";
        QTest::newRow("comma") << "12,5"
                               << "12.5";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters") << "abc"
                                 << "";
        QTest::newRow("negative") << "-2"
                                  << "";
        QTest::newRow("three decimals") << "12,345"
                                        << "";
        QTest::newRow("two decimals") << "12,34"
                                      << "12.34";
        QTest::newRow("near the top") << "99,5"
                                      << "99.5";
        QTest::newRow("a hundred") << "100"
                                   << "";
        // A text of more than one number is none of them.
        QTest::newRow("an exponent") << "1e2"
                                     << "";
        QTest::newRow("several commas") << "5,5,5"
                                        << "";
        QTest::newRow("a word after it") << "16 general"
                                         << "";
    }
    void vatIsTheNumberTheTextBeginsWith()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestDatabases::reset({"iva", "configuracion"});
        // No row of the data stores 8.5, so the old rate can be told from a newly saved one. The
        // window shows it with a decimal comma.
        TestDatabases::exec("update iva set por_iva = 8.5");
        Form_iva w;
        QVERIFY(mostrar(w));
        QCOMPARE(texto(&w, 0), QString("8,5"));
        auto *box = caja(&w, 0);
        Gui::type(box, typed);
        // An empty text gives no key to press, so the box is cleared directly.
        if (typed.isEmpty())
            static_cast<QLineEdit *>(box)->clear();
        guardar(&w);
        const QString now = TestDatabases::scalar("select por_iva + 0 from iva").toString();
        // A refusal leaves three things behind: one critical message, the old rate in the table,
        // and the rejected text still in the box to be corrected.
        if (stored.isEmpty()) {
            QCOMPARE(boxes->count(), 1);
            QCOMPARE(boxes->last().prompt, QString("El porcentaje de IVA no es válido"));
            QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
            QCOMPARE(boxes->last().titulo, QString("IMPUESTO IVA"));
            QCOMPARE(now, QString("8.5"));
            QCOMPARE(texto(&w, 0), typed);
            return;
        }
        QCOMPARE(boxes->count(), 0);
        QCOMPARE(now, stored);
        // The new rate must also reach the record that Compartidos::iva() hands out, not just the
        // table; a stale one would still say 8.5.
        QCOMPARE(Compartidos::iva()->field("por_iva").toDouble(), stored.toDouble());
        // A second save, after the first, stores the second value.
        Gui::type(box, "9");
        guardar(&w);
        QCOMPARE(TestDatabases::scalar("select por_iva + 0 from iva").toString(), QString("9"));
        QCOMPARE(boxes->count(), 0);
    }

    // The same window saves the same row again and again, whatever decimals
    // the rate has: each save finds the row as the server now holds it.
    void vatSavedAgainInTheSameWindow_data()
    {
        // Rates such as 8,12 and 0,07 have no exact binary form, so a save that looked for its row
        // by comparing the old rate as a double could miss it. Saving 8,12 twice covers an update
        // that changes nothing, which must not be taken for a missing row.
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("8,12 then 12") << QStringList{"8,12", "12"};
        QTest::newRow("99,99 then 16") << QStringList{"99,99", "16"};
        QTest::newRow("a third decimal apart") << QStringList{"0,07", "0,01", "12,34", "12,35"};
        QTest::newRow("the same rate again") << QStringList{"8,12", "8,12", "12"};
    }
    void vatSavedAgainInTheSameWindow()
    {
        QFETCH(QStringList, typed);
        TestDatabases::reset({"iva", "configuracion"});
        Form_iva w;
        QVERIFY(mostrar(w));
        for (const QString &t : typed) {
            Gui::type(caja(&w, 0), t);
            guardar(&w);
            QCOMPARE(boxes->count(), 0);
            QCOMPARE(TestDatabases::scalar("select por_iva from iva").toDouble(),
                     Conversiones::numero(t).value());
        }
    }

    // With fiscal printing on, a rate the printer is not programmed with is
    // stored, and then the clerk is told what the printer needs.
    void vatOtherThanThePrintersIsTold_data()
    {
        // A message is due when fiscal is 1 and the printer's rate differs from the typed one: 16
        // against 12 is told, 12.5 against 12,5 is not. With fiscal at 0, 16 against 12 passes in
        // silence.
        QTest::addColumn<int>("fiscal");
        QTest::addColumn<double>("printer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told"); // empty: nothing
        QTest::newRow("printer at 16, 12 saved")
            << 1 << 16.0 << "12"
            << "La impresora fiscal tiene programado 16 %: debe programarse 12 % antes de facturar";
        QTest::newRow("printer at 12, 12,5 saved")
            << 1 << 12.0 << "12,5"
            << "La impresora fiscal tiene programado 12 %: debe programarse 12,5 % antes de "
               "facturar";
        QTest::newRow("the printer's rate") << 1 << 12.5 << "12,5"
                                            << "";
        QTest::newRow("fiscal printing off") << 0 << 16.0 << "12"
                                             << "";
    }
    void vatOtherThanThePrintersIsTold()
    {
        QFETCH(int, fiscal);
        QFETCH(double, printer);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        TestDatabases::reset({"iva", "configuracion"});
        TestDatabases::exec(QString("update configuracion set fiscal = %1").arg(fiscal));
        // The recorder takes the printer's place and notes the calls made to it. The test holds
        // its own shared pointer, so the summary can still be read after instalar(nullptr) has
        // taken the recorder out.
        auto recorder = std::make_shared<RecordingFiscal>();
        recorder->setRates(printer, 8, 22);
        mdFPCtrl::instalar(recorder);
        Form_iva w;
        QVERIFY(mostrar(w));
        Gui::type(caja(&w, 0), typed);
        guardar(&w);
        // Taken out before the comparisons, so that a failing one does not leave the recorder
        // installed for the next data row.
        mdFPCtrl::instalar(nullptr);
        // Stored as ever, whatever the printer holds.
        QCOMPARE(TestDatabases::scalar("select por_iva + 0 from iva").toDouble(),
                 Conversiones::numero(typed).value());
        // One open, one status request and one close: the save asks the printer what it holds and
        // sends it nothing to program. With fiscal printing off the port is not even opened, hence
        // the empty list.
        const QStringList lectura{"OpenFpctrl(COM1)", "UploadStatusCmd(S3)", "CloseFpctrl()"};
        QCOMPARE(recorder->summary(), fiscal ? lectura : QStringList());
        if (told.isEmpty()) {
            QCOMPARE(boxes->count(), 0);
            return;
        }
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, told);
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbExclamation));
        QCOMPARE(boxes->last().titulo, QString("IMPUESTO IVA"));
    }

    void vatWithoutItsRowSaysSo()
    {
        // Without a row the box opens empty, and the save has to say that the record could not be
        // changed. The reset at the end puts the row back for the tests that follow.
        TestDatabases::exec("delete from iva");
        Form_iva w;
        QVERIFY(mostrar(w));
        QCOMPARE(texto(&w, 0), QString());
        Gui::type(caja(&w, 0), "16");
        guardar(&w);
        QCOMPARE(
            boxes->last().prompt,
            QString(
                " No se puede modificar el registro en este momento sino realiza ningún cambio "));
        QCOMPARE(boxes->last().titulo, QString("INFORMACION DEL SISTEMA"));
        TestDatabases::reset({"iva"});
    }

    // Option4 stands for 0, and Option1 to Option3 for 1 to 3, while the row names count levels
    // from one: "2 to 4" loads 1 with Option1 checked and stores 3 through Option3. The unknown 7
    // shows Option4 and, with nothing picked, is saved as 0.
    void priceOptionsRoundTrip_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<int>("saved");
        QTest::newRow("unknown value is the first level") << 7 << "Option4"
                                                          << "" << 0;
        QTest::newRow("2 to 4") << 1 << "Option1"
                                << "Option3" << 3;
        QTest::newRow("3 to 2") << 2 << "Option2"
                                << "Option1" << 1;
        QTest::newRow("4 to 3") << 3 << "Option3"
                                << "Option2" << 2;
        QTest::newRow("back to 1") << 3 << "Option3"
                                   << "Option4" << 0;
    }
    void priceOptionsRoundTrip()
    {
        QFETCH(int, opcion);
        QFETCH(QString, checked);
        QFETCH(QString, pick);
        QFETCH(int, saved);
        TestDatabases::reset({"precios"});
        TestDatabases::exec(QString("update precios set nombre1 = 'Contado', nombre2 = 'Mayor', "
                                    "nombre3 = '', opcion = %1")
                                .arg(opcion));
        Form_precios w;
        QVERIFY(mostrar(w));
        QCOMPARE(texto(&w, 0), QString("Contado"));
        QVERIFY(Gui::find<QRadioButton>(&w, checked)->isChecked());
        if (!pick.isEmpty())
            QTest::mouseClick(Gui::find<QRadioButton>(&w, pick), Qt::LeftButton);
        // One save has to remove the first name, add the third and keep the untouched second. With
        // 3 as the option the row reads |Mayor|Especial|3, its first field being empty.
        static_cast<QLineEdit *>(caja(&w, 0))->clear();
        Gui::type(caja(&w, 2), "Especial");
        guardar(&w);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, QString(" Los datos fueron actualizados con exito "));
        QCOMPARE(boxes->last().titulo, QString("Informacion del Sistema"));
        QCOMPARE(filas("select nombre1, nombre2, nombre3, opcion from precios"),
                 QStringList({QString("|Mayor|Especial|%1").arg(saved)}));
    }

    // A price level's name stores what a person can type of what was pasted.
    void aPastedNameIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(100, false); }
    void aPastedNameIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        TestDatabases::reset({"precios"});
        Form_precios w;
        QVERIFY(mostrar(w));
        QWidget *nombre = caja(&w, 0);
        nombre->setFocus(Qt::OtherFocusReason);
        // Ctrl+A selects the name already there, so the pasted text replaces it instead of being
        // added to it.
        QTest::keyClick(nombre, Qt::Key_A, Qt::ControlModifier);
        Gui::typeOrPaste(nombre, pegado, true);
        guardar(&w);
        QCOMPARE(boxes->last().prompt, QString(" Los datos fueron actualizados con exito "));
        QCOMPARE(TestDatabases::scalar("select nombre1 from precios").toString(), guardado);
    }

    // With no row to read, the window falls back to Option4, as it does for an unknown value. The
    // save must not insert a row either: the table is still empty afterwards, until the reset
    // refills it.
    void priceOptionsWithoutTheirRowSaySo()
    {
        TestDatabases::exec("delete from precios");
        Form_precios w;
        QVERIFY(mostrar(w));
        QVERIFY(Gui::find<QRadioButton>(&w, "Option4")->isChecked());
        guardar(&w);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(
            boxes->last().prompt,
            QString(
                " No se puede modificar el registro en este momento sino realiza ningún cambio "));
        QCOMPARE(boxes->last().titulo, QString("INFORMACION DEL SISTEMA"));
        QVERIFY(filas("select * from precios").isEmpty());
        TestDatabases::reset({"precios"});
    }

    // The window saves what it shows, whatever another workstation stored
    // since it read the row.
    void theOptionsShownAreSavedOverAnotherWorkstationsChange()
    {
        TestDatabases::reset({"precios"});
        TestDatabases::exec("update precios set nombre1 = 'Contado', nombre2 = '', nombre3 = '', "
                            "opcion = 1");
        Form_precios w;
        QVERIFY(mostrar(w));
        // Changed behind the open window, which still holds Contado and option 1. Although just
        // the second name is typed, the save writes all four columns, so Otro and 2 are
        // overwritten and the row ends as Contado|Mayor||1.
        TestDatabases::exec("update precios set nombre1 = 'Otro', opcion = 2");
        Gui::type(caja(&w, 1), "Mayor");
        guardar(&w);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, QString(" Los datos fueron actualizados con exito "));
        QCOMPARE(filas("select nombre1, nombre2, nombre3, opcion from precios"),
                 QStringList({"Contado|Mayor||1"}));
    }

    // A store the server refuses is told with its cause and number, once,
    // naming what was not stored; the row keeps what it held.
    void aRefusedStoreIsToldWithItsCause_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("dicho");
        QTest::newRow("iva") << "iva"
                             << "El impuesto IVA no fue guardado: ";
        QTest::newRow("precios") << "precios"
                                 << "Las opciones de precio no fueron guardadas: ";
    }
    void aRefusedStoreIsToldWithItsCause()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, dicho);
        TestDatabases::reset({tabla});
        const QStringList antes = filas("select * from " + tabla);
        // The trigger makes the server itself refuse the update. SQL state 45000 is meant for
        // user-defined errors, and the server reports a signal of this kind as error 1644, the
        // number looked for in the message below.
        TestDatabases::exec(QString("create trigger rechazo_prueba before update on %1 for each "
                                    "row signal sqlstate '45000' set message_text = 'rechazado'")
                                .arg(tabla));
        std::unique_ptr<QWidget> w;
        if (tabla == "iva")
            w = std::make_unique<Form_iva>();
        else
            w = std::make_unique<Form_precios>();
        QVERIFY(mostrar(*w));
        // The price window is saved just as it was loaded: the trigger fires before a row's update
        // even when no value differs.
        if (tabla == "iva")
            Gui::type(caja(w.get(), 0), "16");
        guardar(w.get());
        // Dropped before the comparisons, so that a failing one does not leave the table refusing
        // updates in later tests.
        TestDatabases::exec("drop trigger rechazo_prueba");
        QCOMPARE(boxes->count(), 1);
        QVERIFY2(boxes->last().prompt.startsWith(dicho), qPrintable(boxes->last().prompt));
        QVERIFY2(boxes->last().prompt.contains("(Error 1644)"), qPrintable(boxes->last().prompt));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(filas("select * from " + tabla), antes);
    }

    // A window that could not read the row saves nothing over it.
    void aFailingLoadIsShown()
    {
        TestDatabases::reset({"precios"});
        TestDatabases::exec("update precios set nombre1 = 'Contado', opcion = 2");
        // The table is away just while the constructor runs, so that the load fails. It is back
        // before the first check, which leaves later tests their table even if one of these checks
        // fails.
        TestDatabases::exec("rename table precios to precios_fuera");
        Form_precios w;
        TestDatabases::exec("rename table precios_fuera to precios");
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Dovrana"));
        QVERIFY(boxes->last().prompt.contains("precios"));
        QVERIFY(mostrar(w));
        // By now the table can be read and holds its row, so the refusal has to come from the
        // window having loaded nothing. Without it, the unread boxes would be written over Contado
        // and option 2.
        guardar(&w);
        QCOMPARE(
            boxes->last().prompt,
            QString(
                " No se puede modificar el registro en este momento sino realiza ningún cambio "));
        QCOMPARE(filas("select nombre1, opcion from precios"), QStringList({"Contado|2"}));
    }
};

QTEST_MAIN(TstFormIvaPrecios)
#include "tst_form_iva_precios.moc"
