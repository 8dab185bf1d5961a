#include "Mensajes.h"
#include "ScriptedBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Mensajes;

class TstMensajes : public QObject
{
    Q_OBJECT
private slots:
    void scriptedBoxesRecordAndAnswer()
    {
        ScriptedBoxes boxes;
        boxes.answerNo();
        QCOMPARE(MsgBox("¿Desea guardar?", vbQuestion + vbYesNo, "confirmar"), int(vbNo));
        QCOMPARE(MsgBox("Guardado", vbInformation), int(vbOK));
        QCOMPARE(MsgBox("¿Otra?", 36), int(vbYes));
        boxes.answer(QString("Poodle"));
        QCOMPARE(InputBox("Escriba la raza", "buscar"), QString("Poodle"));
        QCOMPARE(AbrirArchivo("Foto", "Imágenes (*.jpg)"), QString());

        QCOMPARE(boxes.count(), 5);
        QCOMPARE(boxes.boxes()[0].titulo, QString("confirmar"));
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
        QTest::newRow("cancel") << 1 << "Cancelar" << int(vbCancel);
    }
    void realBoxShowsTheSystemsButtonsAndAnswers()
    {
        QFETCH(int, style);
        QFETCH(QString, press);
        QFETCH(int, answer);
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (auto *b : box->buttons())
                if (b->text() == press)
                    b->click();
        });
        QCOMPARE(MsgBox("Texto <b>llano</b>", style), answer);
        QCOMPARE(title, QString("Dovrana"));
        QCOMPARE(text, QString("Texto <b>llano</b>"));
        QCOMPARE(icon, (style & 0x70) == vbQuestion      ? QMessageBox::Question
                       : (style & 0x70) == vbInformation ? QMessageBox::Information
                                                         : QMessageBox::NoIcon);
    }
};

QTEST_MAIN(TstMensajes)
#include "tst_mensajes.moc"
