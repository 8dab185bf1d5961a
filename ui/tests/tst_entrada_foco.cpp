// When the focus enters a list, as opposed to coming back to it: a list that
// refills itself on entering keeps what was typed into it whenever the focus
// only returns, from its pop-up, a message box, another child window of the
// main window or the frame a click lent it to.
#include "Boton_Imagen.h"
#include "EntradaFoco.h"
#include "TestMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

namespace {

// A list that says, at each focus-in, whether the focus entered it.
class Lista : public QComboBox
{
public:
    QList<bool> veredictos;
    explicit Lista(QWidget *parent) : QComboBox(parent)
    {
        setEditable(true);
        setCompleter(nullptr); // what is typed stays as typed
        addItems({"VACUNAS", "MEDICINAS"});
        setCurrentIndex(-1);
    }

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        veredictos << EntradaFoco::entra(this, e);
        QComboBox::focusInEvent(e);
    }
};

// What a control is told at each focus-out: whether it left for good.
class Salidas : public QObject
{
public:
    QList<bool> veredictos;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut)
            veredictos << EntradaFoco::sale(e);
        return false;
    }
};

void clic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

class TstEntradaFoco : public QObject
{
    Q_OBJECT
    std::unique_ptr<QMdiArea> area;
    Lista *lista = nullptr;
    QLineEdit *caja = nullptr;     // another box of the list's window
    Boton_Imagen *boton = nullptr; // a button of the list's window that takes no focus
    QLineEdit *otra = nullptr;     // a box of another child window

private slots:
    void init()
    {
        EntradaFoco::seguir();
        area = std::make_unique<QMdiArea>();
        area->resize(900, 600);
        auto *ventana = new QWidget;
        lista = new Lista(ventana);
        lista->setGeometry(10, 10, 200, 24);
        caja = new QLineEdit(ventana);
        caja->setGeometry(10, 50, 200, 24);
        boton = new Boton_Imagen(ventana);
        boton->setText("Listar");
        boton->setGeometry(10, 90, 80, 30);
        auto *suya = area->addSubWindow(ventana);
        suya->setGeometry(0, 0, 300, 200);
        auto *segunda = new QWidget;
        otra = new QLineEdit(segunda);
        otra->setGeometry(10, 10, 200, 24);
        auto *ajena = area->addSubWindow(segunda);
        ajena->setGeometry(400, 0, 300, 200);
        area->show();
        QVERIFY(QTest::qWaitForWindowActive(area.get()));
        clic(caja);
        QTRY_COMPARE(QApplication::focusWidget(), caja);
    }
    void cleanup() { area.reset(); }

    // The list entered from a box of its window, the group typed, then the
    // way the focus goes and comes back: whether the list took that return
    // for an entering.
    void enteringOrComingBack_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("entra");
        QTest::newRow("clicked again after a box of its own window") << "box, list" << true;
        QTest::newRow("tabbed into from a box of its own window") << "box, tab back" << true;
        QTest::newRow("back from its pop-up") << "popup" << false;
        QTest::newRow("back from a message box") << "message box" << false;
        // A save gives the focus to the list while its message box is open: the list is entered.
        QTest::newRow("from a box, through a message box that moved the focus to the list")
            << "box, message box to the list" << true;
        QTest::newRow("back from a button that takes no focus") << "button" << false;
        QTest::newRow("another child window, then a button that takes no focus")
            << "other window, button" << false;
        QTest::newRow("another child window, then the list itself")
            << "other window, list" << false;
        QTest::newRow("another child window, then a box, then the list")
            << "other window, box, list" << true;
    }
    void enteringOrComingBack()
    {
        QFETCH(QString, way);
        QFETCH(bool, entra);
        clic(lista->lineEdit());
        QTRY_COMPARE(QApplication::focusWidget(), lista);
        QCOMPARE(lista->veredictos, QList<bool>{true});
        QTest::keyClicks(lista, "VAC");
        lista->veredictos.clear();

        for (const QString &paso : way.split(", ")) {
            if (paso == "box") {
                clic(caja);
                QTRY_COMPARE(QApplication::focusWidget(), caja);
            } else if (paso == "list") {
                clic(lista->lineEdit());
            } else if (paso == "tab back") {
                QTest::keyClick(caja, Qt::Key_Backtab, Qt::ShiftModifier);
            } else if (paso == "popup") {
                lista->showPopup();
                QTRY_VERIFY(lista->view()->isVisible());
                QTest::keyClick(lista->view(), Qt::Key_Escape);
                QTRY_VERIFY(!lista->view()->isVisible());
            } else if (paso == "message box" || paso == "message box to the list") {
                QDialog dialogo;
                dialogo.resize(200, 100);
                dialogo.show();
                QVERIFY(QTest::qWaitForWindowActive(&dialogo));
                if (paso == "message box to the list")
                    lista->setFocus(Qt::OtherFocusReason);
                dialogo.close();
                area->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(area.get()));
            } else if (paso == "button") {
                clic(boton);
            } else if (paso == "other window") {
                clic(otra);
                QTRY_COMPARE(QApplication::focusWidget(), otra);
            }
        }
        QTRY_COMPARE(QApplication::focusWidget(), lista);
        QVERIFY(!lista->veredictos.isEmpty());
        QCOMPARE(lista->veredictos.last(), entra);
        QCOMPARE(lista->currentText(), QString("VAC"));
    }

    // A message box takes the focus from a box for a moment; when the window
    // moved its focus to another box meanwhile (a refused save points at an
    // empty required box), the first one is told it left for good as the
    // message box closes, so that its focus colour goes with the focus.
    void aBoxLeftWhileAMessageBoxWasOpenIsToldItLeft_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QList<bool>>("told");
        QTest::newRow("the focus comes back to it") << false << QList<bool>{false};
        QTest::newRow("the window moved the focus to another box")
            << true << QList<bool>{false, true};
    }
    void aBoxLeftWhileAMessageBoxWasOpenIsToldItLeft()
    {
        QFETCH(bool, moved);
        QFETCH(QList<bool>, told);
        Salidas salidas;
        caja->installEventFilter(&salidas);
        {
            QDialog dialogo;
            dialogo.resize(200, 100);
            dialogo.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialogo));
            if (moved)
                lista->setFocus(Qt::OtherFocusReason);
            dialogo.close();
        }
        area->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(area.get()));
        QTRY_COMPARE(QApplication::focusWidget(), moved ? static_cast<QWidget *>(lista) : caja);
        QCOMPARE(salidas.veredictos, told);
        caja->removeEventFilter(&salidas);
    }
};

DOVRANA_TEST_MAIN(TstEntradaFoco)
#include "tst_entrada_foco.moc"
