/*
 * Checks how messages and database errors reach the person at the screen. Where a test holds a
 * ScriptedBoxes, boxes are recorded and answered without opening; otherwise a real QMessageBox
 * opens and a timer started beforehand presses its button, since the call blocks until then.
 * Errors are raised inside a button's click handler, because the rule on repeated errors counts by
 * press: a lost connection is told once per press, and a new press starts afresh.
 */
#include "DbError.h"
#include "Mensajes.h"
#include "ScriptedBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Mensajes;

namespace {

// A window with one button whose press runs `accion`, as a handler of the system's does.
struct Ventana
{
    // Declared before the button, whose initializer takes its address: members are built in order
    // of declaration. As the parent, it also deletes the button.
    QWidget w;
    QPushButton *b = new QPushButton(QStringLiteral("Aceptar"), &w);
    explicit Ventana(std::function<void()> accion)
    {
        // The window is the connection's context, so the handler cannot run once the window is
        // gone.
        QObject::connect(b, &QPushButton::clicked, &w, std::move(accion));
        w.show();
    }
    // Sends mouse events instead of calling click(), and returns after the handler has run, so
    // checks can follow at once.
    void pulsar() { QTest::mouseClick(b, Qt::LeftButton); }
};

} // namespace

class TstMensajes : public QObject
{
    Q_OBJECT
private slots:
    void scriptedBoxesRecordAndAnswer()
    {
        ScriptedBoxes boxes;
        // One queued answer serves one box: the first question takes this "no", and the third,
        // with nothing queued, gets yes.
        boxes.answerNo();
        QCOMPARE(MsgBox("¿Desea guardar?", vbQuestion + vbYesNo, "confirmar"), int(vbNo));
        QCOMPARE(MsgBox("Guardado", vbInformation), int(vbOK));
        QCOMPARE(MsgBox("¿Otra?", 36), int(vbYes));
        boxes.answer(QString("Poodle"));
        QCOMPARE(InputBox("Escriba la raza", "buscar"), QString("Poodle"));
        // With no answer queued the file box gives an empty path, yet it is still recorded, as the
        // fifth box.
        QCOMPARE(AbrirArchivo("Foto", "Imágenes (*.jpg)"), QString());

        QCOMPARE(boxes.count(), 5);
        QCOMPARE(boxes.boxes()[0].titulo, QString("confirmar"));
        // 32 for the question icon plus 4 for the yes/no buttons, the same style the third box
        // passes as a plain number.
        QCOMPARE(boxes.boxes()[0].estilo, 36);
        QCOMPARE(boxes.boxes()[1].titulo, QString("Dovrana")); // no title of its own
        QCOMPARE(boxes.boxes()[3].tipo, Caja::Tipo::Entrada);
        QCOMPARE(boxes.boxes()[3].titulo, QString("buscar"));
        QCOMPARE(boxes.boxes()[4].tipo, Caja::Tipo::Abrir);
    }

    void realBoxShowsTheSystemsButtonsAndAnswers_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << 36 << "Sí" << int(vbYes);
        QTest::newRow("no") << 36 << "No" << int(vbNo);
        QTest::newRow("ok") << 64 << "Aceptar" << int(vbOK);
        // Style 1 has no icon bits, so this row also covers a box without an icon.
        QTest::newRow("cancel") << 1 << "Cancelar" << int(vbCancel);
    }
    void realBoxShowsTheSystemsButtonsAndAnswers()
    {
        QFETCH(int, style);
        QFETCH(QString, press);
        QFETCH(int, answer);
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Queued before MsgBox, which blocks in its own event loop; the timer fires inside that
        // loop, when the box is already the active modal widget.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // The button is looked up by its visible text, so the Spanish labels are tested along
            // with the answers. Title, text and icon are copied first because the click ends the
            // box.
            for (auto *b : box->buttons())
                if (b->text() == press)
                    b->click();
        });
        QCOMPARE(MsgBox("Texto <b>llano</b>", style), answer);
        QCOMPARE(title, QString("Dovrana"));
        QCOMPARE(text, QString("Texto <b>llano</b>"));
        // The mask keeps the icon part of the style: 36 gives 32, a question; 64 stays 64,
        // information; 1 gives 0, no icon.
        QCOMPARE(icon, (style & 0x70) == vbQuestion      ? QMessageBox::Question
                       : (style & 0x70) == vbInformation ? QMessageBox::Information
                                                         : QMessageBox::NoIcon);
    }

    // The server's errors as the clerk reads them: what was not done, the cause in Spanish
    // naming what the server named, the number kept. The server's own words, as its driver
    // gives them.
    void aFailureIsToldInSpanishWithItsNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("told");
        const QString base = "La factura no fue guardada: ";
        QTest::newRow("2002") << 2002
                              << "Can't connect to local server through socket '/x/mysqld.sock' (2)"
                              << base + "no se pudo conectar con el servidor de base de datos "
                                        "(Error 2002)";
        QTest::newRow("2006") << 2006 << "MySQL server has gone away"
                              << base + "se perdió la comunicación con el servidor (Error 2006)";
        QTest::newRow("2013") << 2013 << "Lost connection to server during query"
                              << base + "se perdió la comunicación con el servidor (Error 2013)";
        QTest::newRow("1205") << 1205 << "Lock wait timeout exceeded; try restarting transaction"
                              << base + "otro usuario tiene ocupados los registros; espere un "
                                        "momento y vuelva a intentarlo (Error 1205)";
        QTest::newRow("1213") << 1213
                              << "Deadlock found when trying to get lock; try restarting "
                                 "transaction"
                              << base + "la operación se cruzó con la de otro usuario; vuelva a "
                                        "intentarlo (Error 1213)";
        QTest::newRow("1114") << 1114 << "The table 'rpt_inventario_real' is full"
                              << base + "la tabla rpt_inventario_real está llena: el disco del "
                                        "servidor no tiene espacio (Error 1114)";
        // Only the table is named: the database before the dot is dropped.
        QTest::newRow("1146") << 1146 << "Table 'bd_veterinaria_orvo.facturas' doesn't exist"
                              << base + "la base de datos no tiene la tabla facturas (Error 1146)";
        // The server quotes two names here; the message takes the first, the column.
        QTest::newRow("1054") << 1054 << "Unknown column 'vendedor' in 'field list'"
                              << base + "la base de datos no tiene la columna vendedor "
                                        "(Error 1054)";
        QTest::newRow("1264") << 1264 << "Out of range value for column 'h1' at row 1"
                              << base + "un valor es demasiado grande para la columna h1 "
                                        "(Error 1264)";
        QTest::newRow("1406") << 1406 << "Data too long for column 'nombre' at row 1"
                              << base + "un texto es demasiado largo para la columna nombre "
                                        "(Error 1406)";
        // A number without a Spanish sentence of its own keeps the server's text, followed by the
        // number.
        QTest::newRow("another server error")
            << 1644 << "devoluciones cerradas" << base + "devoluciones cerradas (Error 1644)";
        // With -1 there is no number to quote, so the "(Error ...)" ending is left out.
        QTest::newRow("the system's own, without a number")
            << -1 << "La conexión Conexion no está abierta"
            << base + "La conexión Conexion no está abierta";
    }
    void aFailureIsToldInSpanishWithItsNumber()
    {
        QFETCH(int, number);
        QFETCH(QString, server);
        QFETCH(QString, told);
        ScriptedBoxes boxes;
        Ventana v([&] { mostrarFallo("La factura no fue guardada", DbError(number, server)); });
        v.pulsar();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, told);
        QCOMPARE(boxes.last().estilo, int(vbCritical));
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
    }

    // A server that stops answering fails every statement of the action that met it: the
    // clerk reads one box, the first, which says what was not done. Another fault of the same
    // action is told; the same box again is not. The next action tells its faults anew.
    void oneFaultIsToldOncePerAction()
    {
        ScriptedBoxes boxes;
        Ventana v([] {
            // Gives mostrarError its opening words for as long as it lives, so it must be a named
            // local that outlasts the calls below.
            const Tarea tarea("La factura no fue guardada");
            mostrarError(DbError(2013, "Lost connection to server during query"));
            // 2006 and the 2002 after it count as the same lost connection as 2013, though number
            // and opening words differ, so neither is shown. 1205 is another fault and appears
            // once, which makes two boxes.
            mostrarFallo("La venta no se pudo leer", DbError(2006, "MySQL server has gone away"));
            mostrarError(DbError(2002, "Can't connect to local server through socket"));
            mostrarError(DbError(1205, "Lock wait timeout exceeded"));
            mostrarError(DbError(1205, "Lock wait timeout exceeded"));
        });
        v.pulsar();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.boxes()[0].prompt,
                 QString("La factura no fue guardada: se perdió la comunicación con el servidor "
                         "(Error 2013)"));
        QVERIFY(boxes.boxes()[1].prompt.endsWith("(Error 1205)"));
        v.pulsar();
        // The second press shows its two boxes again, 2 + 2 = 4, the first worded as before.
        QCOMPARE(boxes.count(), 4);
        QCOMPARE(boxes.boxes()[2].prompt, boxes.boxes()[0].prompt);
        // Outside any task the general words.
        Ventana otra([] { mostrarError(DbError(1146, "Table 'x.fotos' doesn't exist")); });
        otra.pulsar();
        QCOMPARE(boxes.last().prompt,
                 QString("La operación no se pudo completar: la base de datos no tiene la tabla "
                         "fotos (Error 1146)"));
    }

    // The person's press of "Aceptar" in the first box answers it: the action goes on, and its
    // second lost statement shows nothing.
    void aPressInsideTheBoxIsNoNewAction()
    {
        int shown = 0;
        QTimer answerer;
        // Keeps ticking after the first box, so an unwanted second one would be closed and counted
        // instead of blocking the test.
        answerer.setInterval(20);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            ++shown;
            // A true mouse press, unlike click(), because a press inside the box is the very case
            // tested.
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        });
        answerer.start();
        Ventana v([] {
            mostrarError(DbError(2013, "Lost connection to server during query"));
            mostrarError(DbError(2013, "Lost connection to server during query"));
        });
        v.pulsar();
        // Had that press counted as a new action, the second error would have opened another box
        // and this would be 2.
        QCOMPARE(shown, 1);
        v.pulsar();
        QCOMPARE(shown, 2);
    }
};

QTEST_MAIN(TstMensajes)
#include "tst_mensajes.moc"
