/*
 * Drives the two picture tabs of the consultation window with clicks and typing, then compares the
 * widgets, the key and path held in the shared EstadoConsulta instance, and the rows in the test
 * database. A Pestana record carries the widget names, column names and state members of one tab,
 * so one test body can run for both. A test usually stores rows with insertar, opens the window
 * with abrir and checks what came up. Message boxes and file dialogs are answered by
 * ScriptedBoxes, so an answer must be queued before the click that asks for it. State, session and
 * tables are prepared anew before each test, because the state outlives any single window.
 */
#include "Clients.h"
#include "ConsultaPrueba.h"
#include "Consultation.h"
#include "EstadoConsulta.h"
#include "Holgura.h"
#include "ScriptedBoxes.h"
#include "SearchWindows.h"
#include "ToolbarFlag.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace Prueba;
using namespace ConsultaPrueba;

namespace {

// What differs between the two picture tabs, as a person sees them.
struct Pestana
{
    // The table and column names are pasted into SQL text by insertar and filas, so they must be
    // plain identifiers. The area, the box and the buttons are object names looked up in the
    // window.
    QString caption, tabla, clave, ruta, descripcion, area, caja;
    QString elegir, guardar, modificar, eliminar, anterior, siguiente;
    // Pointers to members let held and heldPath read the tab's own fields of the one shared state
    // without asking which tab it is.
    QString EstadoConsulta::*rutaHeld;
    int EstadoConsulta::*idHeld;
};

// Filled by position, and nearly all members are strings, so two swapped entries still compile and
// fail only at run time. Mind the moves: the button named Nextt is the one to the previous
// picture, and Back the one to the next.
const Pestana fotos{"Imagenes",
                    "fotos",
                    "idfoto",
                    "foto",
                    "descripcion",
                    "ImageRadio",
                    "TextDescripcionRadio",
                    "Command1",
                    "Aceptar",
                    "modificar_imagenes",
                    "Command3",
                    "Nextt",
                    "Back",
                    &EstadoConsulta::rutaFoto,
                    &EstadoConsulta::idFoto};
// Same order of members as above. Here Image5 chooses a file, Image4 deletes, Image6 goes to the
// previous picture and Image7 to the next.
const Pestana laboratorio{"Laboratorio",
                          "fotos_lab",
                          "idfoto_lab",
                          "foto_lab",
                          "descripcion_lab",
                          "Image_l",
                          "TextDescripcionRadio_lab",
                          "Image5",
                          "guardar_lab",
                          "modificar_lab",
                          "Image4",
                          "Image6",
                          "Image7",
                          &EstadoConsulta::rutaFotoLab,
                          &EstadoConsulta::idFotoLab};

// Anything but "lab" gives the photos tab, so a misspelt tag in a data function would run the
// photos twice. The reference stays valid because both records live as long as the program.
const Pestana &pestana(const QString &tab)
{
    return tab == "lab" ? laboratorio : fotos;
}

// The picture files of the tests, made in a folder of their own. The sizes
// tell which picture an area shows.
class Archivos
{
public:
    // The three readable pictures have different sizes (40×30, 1×1, 16×16), so a size alone says
    // which one is drawn. The rest are paths no picture can be read from.
    Archivos()
    {
        QImage(40, 30, QImage::Format_RGB32).save(path("a.jpg"), "JPG");
        // Qt writes no GIF: a 1×1 picture, byte by byte.
        static const unsigned char gif[] = {'G', 'I',  'F',  '8',  '9', 'a', 1, 0,   1, 0, 0x80, 0,
                                            0,   0xff, 0xff, 0xff, 0,   0,   0, ',', 0, 0, 0,    0,
                                            1,   0,    1,    0,    0,   2,   2, 'D', 1, 0, ';'};
        // The length is passed explicitly because the bytes contain zeros; taken as a C string the
        // data would end at the first of them.
        escribir("b.gif", QByteArray(reinterpret_cast<const char *>(gif), sizeof gif));
        QImage(16, 16, QImage::Format_ARGB32).save(path("c.ico"), "ICO");
        // Plain text under a picture extension: the file exists and opens, but gives no image.
        escribir("d.cdr", "RIFF no es una imagen");
        // A folder and a named pipe also exist as paths without being picture files. The pipe has
        // no writer, so a plain blocking open for reading would wait forever, and its .jpg ending
        // gives no hint of that.
        QDir(m_dir.path()).mkdir("carpeta");
        ::mkfifo(path("tubo.jpg").toLocal8Bit().constData(), 0600);
    }
    // Four words stand for special paths; any other text is taken as a file name inside the
    // folder, which is how both the constructor and the tests use it.
    QString path(const QString &kind) const
    {
        // This file is never created, so the path is well formed but leads nowhere.
        if (kind == "missing")
            return m_dir.filePath("nada.jpg");
        if (kind == "folder")
            return m_dir.filePath("carpeta");
        if (kind == "fifo")
            return m_dir.filePath("tubo.jpg");
        // Returned as it is, outside the temporary folder: an absolute path in the style of
        // Windows, as a stored row may hold.
        if (kind == "old system")
            return QStringLiteral("C:\\fotos\\x.jpg");
        return m_dir.filePath(kind);
    }

private:
    // On failure QVERIFY marks the test failed but returns only from this method; the constructor
    // goes on. The bytes reach the disk when f is destroyed at the end.
    void escribir(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The folder and its files are deleted with this object, so a test must keep its Archivos
    // alive while the window may still read the paths.
    QTemporaryDir m_dir;
};

// A picture row stored by another workstation.
void insertar(const Pestana &p, int clave, const QString &ruta, const QString &descripcion,
              int mascota = 5)
{
    QSqlQuery q(TestDatabases::server());
    // Identifiers cannot be bound, so they go in as text, while the values are bound by position:
    // key, path, description, animal. For the photos this gives "insert into fotos (idfoto, foto,
    // descripcion, idmascota)".
    q.prepare(QStringLiteral("insert into %1 (%2, %3, %4, idmascota) values (?, ?, ?, ?)")
                  .arg(p.tabla, p.clave, p.ruta, p.descripcion));
    q.addBindValue(clave);
    q.addBindValue(ruta);
    q.addBindValue(descripcion);
    q.addBindValue(mascota);
    // A failed insert ends only this function; the calling test is marked failed yet runs on.
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// The table's rows for the animal, in key order: key, path, description.
QList<QStringList> filas(const Pestana &p)
{
    QSqlQuery q(TestDatabases::server());
    // There is no filter on the animal: rows of all animals come back, with idmascota as a fourth
    // string, so a row written for the wrong animal breaks the comparison. %1, the key, is used
    // twice, for the first column and for the order.
    q.exec(QStringLiteral("select %1, %2, %3, idmascota from %4 order by %1")
               .arg(p.clave, p.ruta, p.descripcion, p.tabla));
    QList<QStringList> out;
    while (q.next())
        out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString()};
    return out;
}

// A null pixmap reports 0×0, while a default QSize is -1×-1. Mapping the first to the second lets
// tests write QSize() for an empty area.
QSize shown(QWidget *w, const Pestana &p)
{
    const QPixmap pm = ctl<QLabel>(w, p.area)->pixmap();
    return pm.isNull() ? QSize() : pm.size();
}

// The key of the stored picture in view; the tests expect 0 when there is none, even if a file has
// been chosen.
int held(const Pestana &p)
{
    return EstadoConsulta::instance().*p.idHeld;
}
QString heldPath(const Pestana &p)
{
    return EstadoConsulta::instance().*p.rutaHeld;
}

// Replaces the description as a person does: into the box, select all, type.
void describe(QWidget *w, const Pestana &p, const QString &texto)
{
    auto *box = ctl<QPlainTextEdit>(w, p.caja);
    // The click goes to the viewport, the part of the text box that takes mouse events. Ctrl+A
    // then selects the old text, so the first key typed replaces it.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, texto);
}

// The prompt must match to the letter, including the leading blank that some of the prompts carry.
bool sameBox(const Mensajes::Caja &c, const QString &prompt, int estilo, const QString &titulo)
{
    return c.prompt == prompt && c.estilo == estilo && c.titulo == titulo;
}

// The three questions asked before a store, a change and a delete. The leading blank belongs to
// the text.
const QString guardarPregunta = QStringLiteral(" ¿Esta usted seguro de querer guardar la foto?");
const QString modificarPregunta = QStringLiteral(" ¿Esta usted seguro de modificar esta imagen?");
const QString borrarPregunta =
    QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?");
const QString info = QStringLiteral("Información del Sistema");

} // namespace

// Each private slot is a test, except the _data slots, which supply its rows, and the set-up and
// clean-up slots. Qt Test runs init and cleanup around every data row, so no row can lean on what
// the one before left.
class TstConsultaImagenes : public QObject
{
    Q_OBJECT

    QWidget *abrir(int mascota, const Pestana &p)
    {
        // The animal goes into the session before the window opens, so that the window comes up
        // for it. A mascota of 0 means no animal.
        sesion().Id_Mascota = mascota;
        QWidget *w = open("Consulta");
        showTab(w, p.caption);
        return w;
    }

    // Shared by the tests that run alike on both tabs; the values are the ones pestana tells
    // apart.
    static void bothTabs()
    {
        QTest::addColumn<QString>("tab");
        QTest::newRow("photos") << "fotos";
        QTest::newRow("laboratory") << "lab";
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        registerConsultationWindows();
        registerClientWindows();
        registerSearchWindows();
    }
    void init()
    {
        TestDatabases::reset(tablas);
        animales();
        // The state is one instance for the whole program, so a key or path held by the previous
        // test would otherwise still be there.
        EstadoConsulta::limpiar();
        login("Medico");
        // The same name as the veterinario of the consultation row that
        // everyRoadDrawsTheFirstPhoto inserts.
        sesion().Nombre_Usuario = "Dr. Soto";
        ToolbarFlag::set(true);
    }
    // Runs even when a failed check has left the test early, so no window stays open for the next
    // one.
    void cleanup() { closeAll(); }

    // Every stored path is shown as far as it names a picture Qt reads; the
    // others show their description and stay in view, and nothing hangs.
    void display_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("picture");
        // An empty QSize marks the kinds that give no picture. Eight kinds on two tabs make 16
        // rows, tagged like "lab: fifo".
        const QList<QPair<QString, QSize>> kinds = {
            {"a.jpg", QSize(40, 30)}, {"b.gif", QSize(1, 1)}, {"c.ico", QSize(16, 16)},
            {"d.cdr", QSize()},       {"missing", QSize()},   {"folder", QSize()},
            {"fifo", QSize()},        {"old system", QSize()}};
        for (const QString tab : {"fotos", "lab"})
            for (const auto &[kind, size] : kinds)
                QTest::newRow(qPrintable(tab + ": " + kind)) << tab << kind << size;
    }
    void display()
    {
        QFETCH(QString, tab);
        QFETCH(QString, kind);
        QFETCH(QSize, picture);
        const Pestana &p = pestana(tab);
        Archivos files;
        insertar(p, 41, files.path(kind), "Rayos X");
        QWidget *w = abrir(5, p);
        QCOMPARE(shown(w, p), picture);
        QCOMPARE(text(w, p.caja), QString("Rayos X"));
        // The path is held just as stored even when nothing could be drawn from it, and so is the
        // key.
        QCOMPARE(heldPath(p), files.path(kind));
        QCOMPARE(held(p), 41);

        // The display step again (a move on the only picture), timed.
        QElapsedTimer timer;
        timer.start();
        // With a single row the move has nowhere to go and shows the same picture again. The limit
        // is one second plus the allowance in Holgura.
        clickOn(w, p.siguiente);
        QVERIFY2(timer.elapsed() < 1000 + Holgura::cargaMs,
                 qPrintable(QString("the move took %1 ms").arg(timer.elapsed())));
        QCOMPARE(shown(w, p), picture);

        // What cannot be shown can still be changed: it is in view.
        ScriptedBoxes boxes;
        boxes.answerYes();
        describe(w, p, "otra vista");
        clickOn(w, p.modificar);
        // Only the description differs: key, path and animal stay as inserted, also for a path
        // that names no picture.
        QCOMPARE(filas(p), (QList<QStringList>{{"41", files.path(kind), "otra vista", "5"}}));
    }

    void moves_data() { bothTabs(); }
    void moves()
    {
        QFETCH(QString, tab);
        const Pestana &p = pestana(tab);
        Archivos files;
        // Stored in the order 12, 11, 13, so that showing "uno" first proves the list runs by key
        // and not by insertion.
        insertar(p, 12, files.path("b.gif"), "dos");
        insertar(p, 11, files.path("a.jpg"), "uno");
        insertar(p, 13, files.path("c.ico"), "tres");
        QWidget *w = abrir(5, p);
        QCOMPARE(text(w, p.caja), QString("uno"));
        // At the first picture a move back stays where it is.
        clickOn(w, p.anterior);
        QCOMPARE(text(w, p.caja), QString("uno"));
        QCOMPARE(held(p), 11);
        // Two moves reach the last picture and the third stays on it; there is no wrapping round
        // to "uno".
        const QStringList forward = {"dos", "tres", "tres"};
        for (const QString &expected : forward) {
            clickOn(w, p.siguiente);
            QCOMPARE(text(w, p.caja), expected);
        }
        QCOMPARE(held(p), 13);
        QCOMPARE(shown(w, p), QSize(16, 16));
        // One move more than needed again: "dos", "uno", and "uno" once more.
        for (int i = 0; i < 3; ++i)
            clickOn(w, p.anterior);
        QCOMPARE(text(w, p.caja), QString("uno"));
        QCOMPARE(shown(w, p), QSize(40, 30));

        // Another animal without pictures: the moves change nothing, not
        // even a chosen file's preview.
        closeAll();
        login("Medico");
        // Animal 6 has no rows, so whatever is in view comes from the chosen file and the typed
        // text alone.
        w = abrir(6, p);
        ScriptedBoxes boxes;
        boxes.answer(files.path("c.ico"));
        clickOn(w, p.elegir);
        describe(w, p, "nueva");
        clickOn(w, p.siguiente);
        clickOn(w, p.anterior);
        QCOMPARE(shown(w, p), QSize(16, 16));
        QCOMPARE(text(w, p.caja), QString("nueva"));
        QCOMPARE(heldPath(p), files.path("c.ico"));
        // The file is previewed and its path held, but it is no stored row, hence key 0.
        QCOMPARE(held(p), 0);
    }

    // Store, change and delete act on the picture in view, never on the row
    // the list happens to stand on, and with none in view on nothing.
    void onlyThePictureInView_data() { bothTabs(); }
    void onlyThePictureInView()
    {
        QFETCH(QString, tab);
        const Pestana &p = pestana(tab);
        Archivos files;
        const QString a = files.path("a.jpg"), b = files.path("b.gif"), c = files.path("c.ico");
        insertar(p, 301, a, "perro");
        insertar(p, 302, b, "gato");
        QWidget *w = abrir(5, p);
        clickOn(w, p.siguiente);
        QCOMPARE(held(p), 302);

        ScriptedBoxes boxes;
        boxes.answer(c);
        clickOn(w, p.elegir);
        QCOMPARE(shown(w, p), QSize(16, 16));
        // Choosing a file replaces the preview and the held path but not the key: row 302 is still
        // the one in view, now with another file in front of it.
        QCOMPARE(held(p), 302);

        boxes.clear();
        boxes.answerYes();
        // A store adds a row instead of changing 302. The new row 303 takes the chosen path c and
        // the text still in the box, "gato", and becomes the picture in view.
        clickOn(w, p.guardar);
        QCOMPARE(boxes.count(), 2);
        QVERIFY(sameBox(boxes.boxes()[0], guardarPregunta, 36, "confirmar"));
        QVERIFY(sameBox(boxes.boxes()[1], "La imagen fue guardada Satisfactoriamente", 64, info));
        QCOMPARE(filas(p),
                 (QList<QStringList>{
                     {"301", a, "perro", "5"}, {"302", b, "gato", "5"}, {"303", c, "gato", "5"}}));
        QCOMPARE(held(p), 303);
        QCOMPARE(shown(w, p), QSize(16, 16));

        describe(w, p, "rx lateral");
        // Clearing also restarts the count, so the 2 below means the question and the result of
        // this click alone.
        boxes.clear();
        boxes.answerYes();
        clickOn(w, p.modificar);
        QCOMPARE(boxes.count(), 2);
        QVERIFY(sameBox(boxes.boxes()[0], modificarPregunta, 36, "confirmar"));
        QVERIFY(sameBox(boxes.boxes()[1], "La imagen fue modificada Satisfactoriamente", 64, info));
        // Only 303 takes the new text; 301, the first in the list, and 302 stay as they were.
        QCOMPARE(filas(p), (QList<QStringList>{{"301", a, "perro", "5"},
                                               {"302", b, "gato", "5"},
                                               {"303", c, "rx lateral", "5"}}));
        QCOMPARE(held(p), 303);
        QCOMPARE(text(w, p.caja), QString("rx lateral"));

        boxes.clear();
        boxes.answerYes();
        clickOn(w, p.eliminar);
        QCOMPARE(boxes.count(), 2);
        QVERIFY(sameBox(boxes.boxes()[0], borrarPregunta, 36, "confirmar"));
        QVERIFY(
            sameBox(boxes.boxes()[1], "El Registro fue Eliminado Satisfactoriamente", 64, info));
        QCOMPARE(filas(p), (QList<QStringList>{{"301", a, "perro", "5"}, {"302", b, "gato", "5"}}));
        // After the delete the view is empty and does not slide to a neighbour: no picture, no
        // text, key 0.
        QCOMPARE(shown(w, p), QSize());
        QCOMPARE(text(w, p.caja), QString());
        QCOMPARE(held(p), 0);
        QCOMPARE(heldPath(p), c); // the file itself is never touched
        QVERIFY(QFile::exists(c));

        // Nothing in view: neither a delete nor a change asks or writes.
        for (const QString &button : {p.eliminar, p.modificar}) {
            boxes.clear();
            boxes.answerYes();
            // Text is typed first, so a change that ignored the empty view would have something to
            // write. The single box is the notice: no question comes before it.
            describe(w, p, "otra");
            clickOn(w, button);
            QCOMPARE(boxes.count(), 1);
            QVERIFY(sameBox(boxes.last(), "No hay ninguna imagen en pantalla", 48, info));
            QCOMPARE(filas(p),
                     (QList<QStringList>{{"301", a, "perro", "5"}, {"302", b, "gato", "5"}}));
        }
    }

    // No to a store still reads the list (a picture another workstation
    // stored shows up) and keeps the picture in view; a delete of a row
    // removed elsewhere tells so. Keys beyond 16 bits.
    void otherWorkstations_data() { bothTabs(); }
    void otherWorkstations()
    {
        QFETCH(QString, tab);
        const Pestana &p = pestana(tab);
        Archivos files;
        // Cut to 16 bits, 70001 would turn into 4465 (70001 - 65536), and a held key or a delete
        // would miss its row.
        insertar(p, 70000, files.path("a.jpg"), "perro");
        insertar(p, 70001, files.path("b.gif"), "gato");
        QWidget *w = abrir(5, p);
        clickOn(w, p.siguiente);
        QCOMPARE(held(p), 70001);

        // Written straight to the database while the window is open, so its list does not have
        // this row yet.
        insertar(p, 70002, files.path("c.ico"), "loro");
        ScriptedBoxes boxes;
        boxes.answerNo();
        clickOn(w, p.guardar);
        // Only the question appears. The three rows are the two first ones and the one inserted
        // above; the refused store added none.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(filas(p).size(), 3);
        QCOMPARE(held(p), 70001);
        QCOMPARE(text(w, p.caja), QString("gato"));
        // The move reaches "loro" only because the refused store read the list again.
        clickOn(w, p.siguiente);
        QCOMPARE(text(w, p.caja), QString("loro"));
        clickOn(w, p.anterior);
        QCOMPARE(held(p), 70001);

        // The row in view disappears behind the window's back, while the key 70001 is still held.
        TestDatabases::exec(QStringLiteral("delete from %1 where %2=70001").arg(p.tabla, p.clave));
        boxes.clear();
        boxes.answerYes();
        clickOn(w, p.eliminar);
        QCOMPARE(boxes.count(), 2);
        // The question is asked all the same; that the row is gone comes out afterwards, and the
        // view is then emptied.
        QVERIFY(sameBox(boxes.last(), "La imagen ya no existe", 48, info));
        QCOMPARE(held(p), 0);

        // The wide key is the one deleted.
        clickOn(w, p.siguiente);
        QCOMPARE(held(p), 70002);
        boxes.clear();
        boxes.answerYes();
        clickOn(w, p.eliminar);
        QVERIFY(sameBox(boxes.last(), "El Registro fue Eliminado Satisfactoriamente", 64, info));
        QCOMPARE(filas(p), (QList<QStringList>{{"70000", files.path("a.jpg"), "perro", "5"}}));
    }

    // The dialog offers the seven types; a cancel changes nothing; a file
    // that cannot be shown is held all the same; each tab holds its own.
    void chooseAFile()
    {
        const Pestana &p = fotos;
        Archivos files;
        insertar(p, 301, files.path("a.jpg"), "perro");
        QWidget *w = abrir(5, p);
        ScriptedBoxes boxes;
        // With no answer queued a file dialog counts as cancelled, yet it is recorded, so its type
        // and filter can be checked.
        clickOn(w, p.elegir); // cancelled
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().tipo, Mensajes::Caja::Tipo::Abrir);
        // Qt separates the entries of a file filter with ";;". The comparison fixes their texts
        // and their order.
        QCOMPARE(
            boxes.last().filtro.split(";;"),
            (QStringList{"Mapas de bits Imágenes JPEG (*.jpe *.jpeg *.jpg)",
                         "Imágenes JPEG 2000 Standar (*.jp2)", "Imágenes GIG (*.gif)",
                         "Metarchivo de Windows (*.wmf)", "Metarchivo mejorado de Windows (*.emf)",
                         "Iconos y Cursores (*.ico *.cur)", "CorelDRAW Graphics 12 (*.cdr)"}));
        QCOMPARE(heldPath(p), files.path("a.jpg"));
        QCOMPARE(shown(w, p), QSize(40, 30));

        // One answer serves one dialog: the first click takes it, the second finds none and is a
        // cancel, which must leave b.gif in place.
        boxes.answer(files.path("b.gif"));
        clickOn(w, p.elegir);
        clickOn(w, p.elegir); // cancelled
        QCOMPARE(heldPath(p), files.path("b.gif"));
        QCOMPARE(shown(w, p), QSize(1, 1));

        // The other tab's cancel does not take this tab's file.
        showTab(w, laboratorio.caption);
        clickOn(w, laboratorio.elegir);
        // The laboratory has no rows here, so its path must be empty; b.gif would show up if the
        // two tabs shared a path.
        QCOMPARE(heldPath(laboratorio), QString());
        showTab(w, p.caption);

        // Two stores without a new choice: two rows of one path.
        boxes.clear(); // every question answered Yes
        // The first store makes the new row the one in view but keeps the path, so the second
        // store inserts b.gif once more under another key.
        clickOn(w, p.guardar);
        clickOn(w, p.guardar);
        QCOMPARE(count("select count(*) from fotos where foto='" + files.path("b.gif") + "'"), 2);

        boxes.clear();
        boxes.answer(files.path("d.cdr"));
        clickOn(w, p.elegir);
        // The preview stays on b.gif, the last readable picture, while the held path moves on to
        // d.cdr. A store writes the path, not what is drawn.
        QCOMPARE(shown(w, p), QSize(1, 1));
        QCOMPARE(heldPath(p), files.path("d.cdr"));
        boxes.answerYes();
        clickOn(w, p.guardar);
        QCOMPARE(count("select count(*) from fotos where foto='" + files.path("d.cdr") + "'"), 1);
    }

    // After another animal is picked the laboratory tab shows its first
    // image; with no animal in the window nothing is stored.
    void labFollowsTheAnimal()
    {
        Archivos files;
        insertar(laboratorio, 21, files.path("a.jpg"), "hemograma de Max", 5);
        // Key 23 goes in before 22, so the first image of animal 6 is found by key: "placa de
        // Maximo".
        insertar(laboratorio, 23, files.path("c.ico"), "orina de Maximo", 6);
        insertar(laboratorio, 22, files.path("b.gif"), "placa de Maximo", 6);
        QWidget *w = abrir(5, laboratorio);
        QCOMPARE(text(w, "TextDescripcionRadio_lab"), QString("hemograma de Max"));
        pickInList(w, "TextPaciente", "Maximo");
        QCOMPARE(text(w, "TextDescripcionRadio_lab"), QString("placa de Maximo"));
        QCOMPARE(shown(w, laboratorio), QSize(1, 1));
        QCOMPARE(held(laboratorio), 22);
        // Animal 6 has laboratory images but no photos, so the photos tab must be empty; the two
        // tabs do not mix their rows.
        QCOMPARE(text(w, "TextDescripcionRadio"), QString());
        QCOMPARE(held(fotos), 0);
    }

    // However the consultation is reached for the animal, its first photo is drawn beside its
    // description: showing the waiting list's visit used to leave the picture frame empty.
    void everyRoadDrawsTheFirstPhoto_data()
    {
        QTest::addColumn<QString>("road");
        for (const char *r : {"menu", "waiting list", "general search", "pick", "browse"})
            QTest::newRow(r) << r;
    }
    void everyRoadDrawsTheFirstPhoto()
    {
        QFETCH(QString, road);
        QTemporaryDir dir;
        const QString jpeg = dir.filePath("perro.jpg");
        // One solid colour lets a single pixel prove that the photo is really drawn; the size
        // alone would not.
        QImage rojo(40, 30, QImage::Format_RGB32);
        rojo.fill(QColor(220, 20, 20));
        QVERIFY(rojo.save(jpeg, "JPG"));
        insertar(fotos, 301, jpeg, "perro");
        // A history and one consultation, number 1, for animal 5. The waiting list needs it for
        // its row, and browsing for something to land on.
        TestDatabases::exec("insert into historias (idhistoria, fecha, idmascota) values (40, "
                            "curdate(), 5)");
        TestDatabases::exec("insert into consultas (idconsulta, nroconsulta, idhistoria, "
                            "idmascota, fecha, hora, veterinario, tipoconsulta) values (42, 1, 40, "
                            "5, curdate(), '09:00:00', 'Dr. Soto', 'Consulta')");
        QWidget *w = nullptr;
        if (road == "menu") {
            w = abrir(5, fotos);
        } else if (road == "waiting list") {
            QWidget *lista = open("ListaEspera");
            QTest::mouseClick(ctl<QRadioButton>(lista, "Option1"), Qt::LeftButton);
            QCOMPARE(rows(lista, "RejaConsulta"), 1);
            clickCellOf(lista, "RejaConsulta", 0, 1);
            // The click in the list opens the consultation by itself, so the window is fetched
            // from the registry and must be visible, not merely exist.
            w = WindowRegistry::find("Consulta");
            QVERIFY(w && w->isVisible());
            QCOMPARE(EstadoConsulta::instance().mascota, 5);
            QCOMPARE(text(w, "textConsulta"), QString("1"));
        } else if (road == "general search") {
            QWidget *busqueda = open("Busqueda_general");
            typeIn(busqueda, "Palabra1", "Max");
            // Column 0 holds the animal's key. indexOf gives -1 when "5" is not listed, which is
            // checked before the row is clicked.
            const int fila = int(column(busqueda, "RejaConsulta2", 0).indexOf("5"));
            QVERIFY(fila >= 0);
            clickCellOf(busqueda, "RejaConsulta2", fila, 1);
            w = WindowRegistry::find("Consulta");
            QVERIFY(w && w->isVisible());
        } else if (road == "pick") {
            // Starts on animal 6, which has no photo, so the picture can only come from picking
            // the other animal.
            w = abrir(6, fotos);
            QCOMPARE(shown(w, fotos), QSize());
            pickInList(w, "TextPaciente", "Max");
        } else {
            w = abrir(5, fotos);
            clickOn(w, "btnAdelante");
            QCOMPARE(text(w, "textConsulta"), QString("1"));
        }
        // Not every road ends on the pictures tab, so it is brought up here for all of them.
        showTab(w, "Imagenes");
        QCOMPARE(text(w, "TextDescripcionRadio"), QString("perro"));
        QCOMPARE(held(fotos), 301);
        const QPixmap pm = ctl<QLabel>(w, "ImageRadio")->pixmap();
        QCOMPARE(pm.size(), QSize(40, 30));
        // The middle of the 40×30 picture. JPEG does not keep colours exactly, so the limits leave
        // room around the stored 220, 20, 20.
        const QColor c = pm.toImage().pixelColor(20, 15);
        QVERIFY2(c.red() > 180 && c.green() < 70 && c.blue() < 70, qPrintable(c.name()));
    }

    void storeWithoutAnAnimal_data() { bothTabs(); }
    void storeWithoutAnAnimal()
    {
        QFETCH(QString, tab);
        const Pestana &p = pestana(tab);
        Archivos files;
        QWidget *w = abrir(0, p);
        ScriptedBoxes boxes;
        boxes.answer(files.path("a.jpg"));
        clickOn(w, p.elegir);
        boxes.clear();
        boxes.answerYes();
        clickOn(w, p.guardar);
        QCOMPARE(boxes.count(), 2);
        // The question comes first and the refusal only after Yes, which makes two boxes; the
        // table stays empty.
        QVERIFY(sameBox(boxes.last(), " Esta mascota no tiene historial creado", 16, info));
        QCOMPARE(filas(p).size(), 0);
    }

    // A store or a change the database refuses (a path longer than the
    // column) is told, and writes nothing.
    void refusedWrites()
    {
        const Pestana &p = fotos;
        Archivos files;
        insertar(p, 301, files.path("a.jpg"), "perro");
        QWidget *w = abrir(5, p);
        // 7 + 1100 + 4 = 1111 characters. No such file exists, but a chosen path is held even when
        // it cannot be shown, so it gets as far as the database.
        const QString largo = "/fotos/" + QString(1100, 'x') + ".jpg";
        ScriptedBoxes boxes;
        boxes.answer(largo);
        clickOn(w, p.elegir);
        for (const QString &button : {p.guardar, p.modificar}) {
            boxes.clear();
            boxes.answerYes();
            clickOn(w, button);
            QCOMPARE(boxes.count(), 2);
            // The animal does exist here: the same message also reports a write the database
            // refused. The prompt is added to the failure text to tell the two buttons apart.
            QVERIFY2(sameBox(boxes.last(), " Esta mascota no tiene historial creado", 16, info),
                     qPrintable(button + ": " + boxes.last().prompt));
            QCOMPARE(filas(p), (QList<QStringList>{{"301", files.path("a.jpg"), "perro", "5"}}));
        }
        // The refused change is dropped: the next one writes what it is given.
        boxes.clear();
        // Row 301 is still the one in view after both refusals, so a change with a path that fits
        // must go through to it.
        boxes.answer(files.path("b.gif"));
        clickOn(w, p.elegir);
        boxes.answerYes();
        clickOn(w, p.modificar);
        QCOMPARE(filas(p), (QList<QStringList>{{"301", files.path("b.gif"), "perro", "5"}}));
    }
};

// Supplies main with the application object that widgets need. The .moc file is included because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstConsultaImagenes)
#include "tst_consulta_imagenes.moc"
