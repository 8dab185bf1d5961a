/*
 * Checks the helpers that the windows share: centring in twips, the slide of two frames, the
 * filter for number boxes, ages as text and lists that refuse typing. The centring functions are
 * first run over tables of numbers, and then give the expected places when real widgets are moved.
 * Places are mostly read through Twips, at 15 twips to the pixel, because it keeps fractions that
 * whole pixels lose. The MDI area and the box handler are global settings that point to a test's
 * locals, so they are taken out before the test ends.
 */
#include "Holgura.h"
#include "Mensajes.h"
#include "Module_centrar.h"
#include "Modulo_CalcularEdad.h"
#include "Modulo_SoloNumeros.h"
#include "ScriptedBoxes.h"
#include "Twips.h"
#include "Utilidades.h"
#include "WindowRegistry.h"

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>

using Module_centrar::arribaCentrado;
using Module_centrar::divisionEntera;
using Module_centrar::izquierdaCentrada;

namespace {

// A window that places itself while it loads, as the system's windows do.
class SelfCentring : public QWidget
{
public:
    explicit SelfCentring(QSize size)
    {
        // The size comes first, since the place is worked out from it.
        resize(size);
        Utilidades::Centrar_Formulario(*this);
    }
};

// The whole screen, task bar included, as geometry() is used and not availableGeometry(): 1024
// pixels give 15,360 twips.
double screenW()
{
    return Twips::desdePixeles(QGuiApplication::primaryScreen()->geometry().width());
}
double screenH()
{
    return Twips::desdePixeles(QGuiApplication::primaryScreen()->geometry().height());
}

} // namespace

class TstUtilidades : public QObject
{
    Q_OBJECT
private slots:
    // Both operands are rounded first, halves to the even number, and the quotient then drops its
    // fraction. So 10 by 2.5 becomes 10 by 2 and gives 5, not 4.
    void integerDivision_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<long long>("q");
        QTest::newRow("exact") << 9000.0 << 2.0 << 4500LL;
        QTest::newRow("truncated") << 6015.0 << 2.0 << 3007LL;
        QTest::newRow("negative truncates toward zero") << -7.0 << 2.0 << -3LL;
        QTest::newRow("half rounds to even, down") << 2.5 << 1.0 << 2LL;
        QTest::newRow("half rounds to even, up") << 3.5 << 1.0 << 4LL;
        QTest::newRow("divisor rounded first") << 10.0 << 2.5 << 5LL;
        QTest::newRow("fraction rounded first") << 7.6 << 2.0 << 4LL;
    }
    void integerDivision()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(long long, q);
        QCOMPARE(divisionEntera(a, b), q);
    }

    // Left is half the screen's width less half the window's. Top is half the screen's height less
    // half the window's height and less a sixth of it, in whole numbers: 5760 - 3007 - 1002 = 1751
    // for the odd sizes. Neither is held at zero, so a window as high as the screen gets a
    // negative top.
    void placing_data()
    {
        QTest::addColumn<double>("sw");
        QTest::addColumn<double>("sh");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::newRow("usual screen") << 15360.0 << 11520.0 << 9000.0 << 6000.0 << 3180.0 << 1760.0;
        QTest::newRow("odd sizes") << 15361.0 << 11521.0 << 9001.0 << 6015.0 << 3180.0 << 1751.0;
        QTest::newRow("larger than the screen")
            << 12000.0 << 9000.0 << 15000.0 << 12000.0 << -1500.0 << -3500.0;
        QTest::newRow("same size") << 9000.0 << 6000.0 << 9000.0 << 6000.0 << 0.0 << -1000.0;
    }
    void placing()
    {
        QFETCH(double, sw);
        QFETCH(double, sh);
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(double, left);
        QFETCH(double, top);
        QCOMPARE(izquierdaCentrada(sw, w), left);
        QCOMPARE(arribaCentrado(sh, h), top);
    }

    void centrarFormularioPlacesATopLevelWindow()
    {
        QWidget w;
        w.resize(600, 400); // 9,000 x 6,000 twips
        Utilidades::Centrar_Formulario(w);
        QCOMPARE(Twips::left(w), izquierdaCentrada(screenW(), 9000));
        QCOMPARE(Twips::top(w), arribaCentrado(screenH(), 6000));
        // A place in twips can fall between two pixels, so the widget's own position is compared
        // after the same conversion.
        QCOMPARE(w.pos(), QPoint(Twips::aPixeles(Twips::left(w)), Twips::aPixeles(Twips::top(w))));
    }

    // Called while the window loads, before it has its frame in the MDI
    // area: the frame is centred in what the area shows, whatever the
    // screen's size; one larger than that starts at the area's corner, and the
    // area scrolls to the rest.
    void centrarFormularioPlacesAWindowInsideTheMainWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<bool>("scrolls");
        // 1000 x 800: left 500 - 300, top 400 - 200 - 66 (by twips, rounded).
        QTest::newRow("smaller than the area") << QSize(600, 400) << QPoint(200, 133) << false;
        // The height of 650 fits in 800, yet the top is zero too: 400 - 325 - 108 is below zero
        // and is held at the corner.
        QTest::newRow("wider than the area") << QSize(1136, 650) << QPoint(0, 0) << true;
        QTest::newRow("larger than the area") << QSize(1200, 900) << QPoint(0, 0) << true;
    }
    void centrarFormularioPlacesAWindowInsideTheMainWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, place);
        QFETCH(bool, scrolls);
        QMdiArea area;
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The frame takes its width on both sides, so it is added twice to leave the viewport of
        // 1000 x 800 on which the expected places rest.
        area.resize(1000 + area.frameWidth() * 2, 800 + area.frameWidth() * 2);
        area.show();
        QCOMPARE(area.viewport()->size(), QSize(1000, 800));
        // Set before show(), so that the window opens in a QMdiSubWindow of this area. It centres
        // itself in its constructor, before that frame exists, and the frame must still end up in
        // the right place.
        WindowRegistry::setMdiArea(&area);
        WindowRegistry::registerWindow("frmPrueba", [size] { return new SelfCentring(size); });
        QWidget *w = WindowRegistry::show("frmPrueba");
        QVERIFY(w);
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        QCoreApplication::processEvents();
        QCOMPARE(sub->size(), size);
        QCOMPARE(sub->pos(), place);
        QCOMPARE(area.horizontalScrollBar()->maximum() > 0, scrolls);
        WindowRegistry::unregisterWindow("frmPrueba");
        WindowRegistry::setMdiArea(nullptr);
    }

    void framesArePlacedByScreenOrContainer()
    {
        QWidget window;
        window.resize(1200, 900);
        auto *container = new QFrame(&window);
        container->setGeometry(50, 70, 800, 600); // 12,000 x 9,000 twips
        auto *frame = new QFrame(container);
        frame->setGeometry(10, 20, 400, 300); // 6,000 x 4,500 twips

        // Left is 6000 - 3000 and top is 4500 - 2250 - 750 = 1500, with a sixth of the height
        // taken off as for a window.
        Module_centrar::Centrar_Contenedor(*frame, *container);
        QCOMPARE(Twips::left(*frame), 3000.0);
        QCOMPARE(Twips::top(*frame), 4500.0 - 2250 - 750);
        container->move(300, 5); // where the container stands does not matter
        Module_centrar::Centrar_Contenedor(*frame, *container);
        QCOMPARE(Twips::left(*frame), 3000.0);
        QCOMPARE(Twips::top(*frame), 1500.0);

        // A frame is placed in what holds it, not by the screen.
        Twips::setTop(*frame, 345);
        // A wrong left for the next call to correct, while the top of 345 must stay.
        Twips::setLeft(*frame, 15);
        Module_centrar::Centrar_Horizontal(*frame);
        QCOMPARE(Twips::top(*frame), 345.0);
        QCOMPARE(Twips::left(*frame), 3000.0);

        // By the screen, but never beyond the corner of what holds it.
        Module_centrar::Centrar_Pantalla(*frame);
        // The offset worked out for the screen is used as it is inside the container; where the
        // container stands is not taken off.
        QCOMPARE(Twips::left(*frame), std::max(0.0, izquierdaCentrada(screenW(), 6000)));
        QCOMPARE(Twips::top(*frame), std::max(0.0, arribaCentrado(screenH(), 4500)));
        // At this size the formula goes below zero on a screen less than 4000 pixels wide and
        // high, and both places are held at zero.
        frame->resize(4000, 3000);
        Module_centrar::Centrar_Pantalla(*frame);
        QCOMPARE(frame->pos(), QPoint(0, 0));

        // One larger than what holds it starts at its corner.
        Module_centrar::Centrar_Horizontal(*frame);
        QCOMPARE(frame->x(), 0);
    }

    // The points are twips, not pixels. Going forward adds 9003 to the left of the first frame and
    // takes 6002 from the top of the second: 360 + 9003 = 9363 and 6840 - 6002 = 838 in the first
    // row.
    void slideMovesBothFramesAndBack_data()
    {
        QTest::addColumn<QPoint>("datos");
        QTest::addColumn<QPoint>("busqueda");
        QTest::addColumn<double>("leftAfter");
        QTest::addColumn<double>("topAfter");
        QTest::newRow("Add_Propietarios")
            << QPoint(360, 600) << QPoint(240, 6840) << 9363.0 << 838.0;
        QTest::newRow("Add_Mascota") << QPoint(360, 480) << QPoint(360, 6960) << 9363.0 << 958.0;
        QTest::newRow("Nominas") << QPoint(1200, 840) << QPoint(960, 7800) << 10203.0 << 1798.0;
        QTest::newRow("FrmRaza") << QPoint(0, 480) << QPoint(0, 6600) << 9003.0 << 598.0;
        QTest::newRow("FrmEspecies") << QPoint(0, 360) << QPoint(0, 6600) << 9003.0 << 598.0;
    }
    void slideMovesBothFramesAndBack()
    {
        QFETCH(QPoint, datos);
        QFETCH(QPoint, busqueda);
        QFETCH(double, leftAfter);
        QFETCH(double, topAfter);
        QWidget window;
        window.resize(800, 600);
        auto *d = new QFrame(&window);
        auto *b = new QFrame(&window);
        d->resize(500, 400);
        b->resize(500, 300);
        Twips::setLeft(*d, datos.x());
        Twips::setTop(*d, datos.y());
        Twips::setLeft(*b, busqueda.x());
        Twips::setTop(*b, busqueda.y());
        window.show();

        // The slide is over when the call returns, so its whole cost falls between the two
        // readings.
        const qint64 antes = Holgura::cpuMs();
        Utilidades::Deslizar_Adelante(*d, *b);
        const qint64 ms = Holgura::cpuMs() - antes;
        QVERIFY2(ms < 3000, qPrintable(QString("the slide held the window for %1 ms of processor "
                                               "time")
                                           .arg(ms)));
        QCOMPARE(Twips::left(*d), leftAfter);
        QCOMPARE(Twips::top(*b), topAfter);
        QCOMPARE(Twips::top(*d), double(datos.y())); // the other coordinates stay
        QCOMPARE(Twips::left(*b), double(busqueda.x()));
        // 9363 twips are 624.2 pixels: the widget stands on a whole pixel while Twips still reads
        // 9363. Worked back from the pixels it would be 9360.
        QCOMPARE(d->x(), Twips::aPixeles(leftAfter));

        Utilidades::Deslizar_Atras(*d, *b);
        QCOMPARE(Twips::left(*d), double(datos.x()));
        QCOMPARE(Twips::top(*b), double(busqueda.y()));

        // Each slide starts from where the frames stand, so two in a row add up. Nothing is held
        // at the corner: in the first row the second frame ends at 6840 - 12,004 = -5164.
        Utilidades::Deslizar_Adelante(*d, *b);
        Utilidades::Deslizar_Adelante(*d, *b);
        QCOMPARE(Twips::left(*d), datos.x() + 2 * 9003.0);
        QCOMPARE(Twips::top(*b), busqueda.y() - 2 * 6002.0);
    }

    // The function takes a character code and gives it back when it may be typed, or 0 when it is
    // refused. Besides the digits, slash and hyphen, Backspace (8) and Enter (13) pass; Tab and
    // Escape do not.
    void soloNumeros_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        for (char c : QByteArray("0123456789/-"))
            QTest::newRow(QByteArray(1, c).constData()) << int(c) << int(c);
        QTest::newRow("Backspace") << 8 << 8;
        QTest::newRow("Enter") << 13 << 13;
        for (char c : QByteArray(",. aZ+*"))
            QTest::newRow(("'" + QByteArray(1, c) + "'").constData()) << int(c) << 0;
        QTest::newRow("Escape") << 27 << 0;
        QTest::newRow("Tab") << 9 << 0;
        QTest::newRow("n with tilde") << int(QChar(u'ñ').unicode()) << 0;
    }
    void soloNumeros()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        QCOMPARE(Modulo_SoloNumeros::SoloNumeros(key), result);
    }

    void soloNumerosFilterInABox()
    {
        QLineEdit box;
        Modulo_SoloNumeros::filtrar(box);
        box.show();
        QTest::keyClicks(&box, "12a,3 .4/-x5");
        // What is left is 1234/-5; the space in the expected text is removed before comparing.
        QCOMPARE(box.text(), QString("123 4/-5").remove(' '));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Left);
        QTest::keyClick(&box, Qt::Key_Delete);
        // Backspace took the 5, Left stepped before the hyphen and Delete took it.
        QCOMPARE(box.text(), QString("1234/"));
    }

    // The text is checked, not the keys: editing keys work, and a paste from
    // the box's own menu keeps only what may stand in it.
    void soloNumerosEditingKeysWorkAndPastesAreChecked()
    {
        QLineEdit box;
        Modulo_SoloNumeros::filtrar(box);
        box.show();
        box.setFocus();
        QTest::keyClicks(&box, "12345");
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box.selectedText(), QString("12345"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QString());

        // The clipboard is filled before the menu is made, because Qt decides at that moment
        // whether Paste is enabled.
        QGuiApplication::clipboard()->setText("12ab");
        std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        // The menu's Paste: the entry that shows the paste shortcut.
        const QString atajo = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction *paste = nullptr;
        for (QAction *a : menu->actions())
            if (a->objectName() == "edit-paste" || a->text().endsWith("\t" + atajo))
                paste = a;
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        paste->trigger();
        QCOMPARE(box.text(), QString("12"));
        QGuiApplication::clipboard()->setText("x-3/4y");
        paste->trigger();
        // The paste goes in at the cursor, after 12, and loses its x and y. The cursor ends after
        // the six characters kept, not after the length that was offered.
        QCOMPARE(box.text(), QString("12-3/4"));
        QCOMPARE(box.cursorPosition(), 6);
    }

    // The rows fit a count of days laid on a calendar that starts on 1 January of a leap year. Day
    // 365 is still 31 December, so 11 months; day 366 opens the next year; day 800 falls in March
    // of the third. Ten days ahead lands in the December before, hence -1 and 11. The space at the
    // end is part of the text.
    void calcularEdad_data()
    {
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<QString>("age");
        QTest::newRow("today") << 0 << "0 años 0 meses ";
        QTest::newRow("31 days") << 31 << "0 años 1 meses ";
        QTest::newRow("365 days") << 365 << "0 años 11 meses ";
        QTest::newRow("366 days") << 366 << "1 años 0 meses ";
        QTest::newRow("730 days") << 730 << "1 años 11 meses ";
        QTest::newRow("800 days") << 800 << "2 años 2 meses ";
        QTest::newRow("10 days ahead") << -10 << "-1 años 11 meses ";
    }
    void calcularEdad()
    {
        QFETCH(int, daysBack);
        QFETCH(QString, age);
        // From this day, 365 days back is 1 March 2025: a full calendar year, for which the
        // expected age is still 11 months.
        const QDate hoy(2026, 3, 1);
        QCOMPARE(Modulo_CalcularEdad::CalcularEdad(hoy.addDays(-daysBack), hoy), age);
        // Also against the real calendar: only the distance counts.
        QCOMPARE(Modulo_CalcularEdad::CalcularEdad(QDate::currentDate().addDays(-daysBack)), age);
    }

    void avisoSoloSeleccionPutsTheTextBack()
    {
        QComboBox list;
        list.setEditable(true);
        list.addItems({"Nombre", "Cedula"});
        list.setEditText("Nombre");
        // Whatever reaches the list while the box is up is undone.
        QList<Mensajes::Caja> shown;
        // The handler answers in place of the box and refers to shown and list, so it must be
        // removed before they go. Changing the text inside it must not bring a second box.
        Mensajes::instalarManejador([&](const Mensajes::Caja &c) {
            shown << c;
            list.setEditText("Nombrex");
            return QVariant(Mensajes::vbOK);
        });
        Utilidades::Aviso_Solo_Seleccion(list);
        Mensajes::quitarManejador();
        QCOMPARE(list.currentText(), QString("Nombre"));
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].prompt.startsWith(
            "Disculpe, este es un campo solo de selección y no de escritura, podrá"));
        QVERIFY(
            shown[0].prompt.endsWith("ingrese esta nueva opción desde el modulo correspondiente"));
        QCOMPARE(shown[0].estilo, 64);
        QCOMPARE(shown[0].titulo, QString("Dovrana"));
    }

    // The keys go to the line edit, which takes the typing in an editable list. Each refused key
    // brings one box, so a, b and Down make three, and Down does not step on to Cedula.
    void aListForChoosingRefusesEveryKey()
    {
        ScriptedBoxes boxes;
        QComboBox list;
        list.setEditable(true);
        list.addItems({"Nombre", "Cedula"});
        Utilidades::soloSeleccion(list);
        list.show();
        list.setFocus();
        QTest::keyClicks(list.lineEdit(), "ab");
        QTest::keyClick(list.lineEdit(), Qt::Key_Down);
        QCOMPARE(list.currentText(), QString("Nombre"));
        QCOMPARE(boxes.count(), 3);
        QCOMPARE(boxes.last().estilo, 64);
    }
};

QTEST_MAIN(TstUtilidades)
#include "tst_utilidades.moc"
