// Every window of the system as the clerk meets it when it opens on a fresh
// installation with a few catalogue rows: each control's kind, name, place,
// size, state and texts, the lists' entries and the grids' columns, and the
// order the focus takes through them, written as text and compared with the
// record kept beside this test (ventanas.volcado). A change of where the code
// lives leaves the record as it is; a change of what a window shows is
// recorded on purpose: DOVRANA_VOLCADO_ESCRIBIR=1 writes the record anew, and
// the difference is read in the commit. The font is fixed (DejaVu Sans, which
// scripts/setup installs), so that the places and sizes are the same on every
// machine.
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "TestMain.h"
#include "Ventanas.h"
#include "VersionEsquema.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSysInfo>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace Modulo_Abrir;

namespace {

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The windows that are not opened from the main window.
const QStringList sinAbrir{"frmSplash", "Form_Login", "MDI_ppal"};

// The Qt class a control is made of, whatever class of this program builds
// it: which class holds a control's code is no part of what it shows.
QString clase(const QObject *o)
{
    const QMetaObject *m = o->metaObject();
    while (m && !QByteArray(m->className()).startsWith('Q'))
        m = m->superClass();
    return m ? QString::fromLatin1(m->className()) : QStringLiteral("?");
}

// Today's date, as the date boxes and labels show it, is not part of the
// record.
QString sinFecha(QString t)
{
    const QDate hoy = QDate::currentDate();
    for (const QString &f :
         {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd"),
          QStringLiteral("dd/MM/yy"), QStringLiteral("d/M/yy")})
        t.replace(hoy.toString(f), QStringLiteral("<hoy>"));
    return t;
}

QString entre(const QString &t)
{
    QString s = sinFecha(t);
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the control says and holds, by its kind.
QStringList textos(const QWidget *w)
{
    QStringList t;
    if (!w->toolTip().isEmpty())
        t << QStringLiteral("tip=") + entre(w->toolTip());
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        t << QStringLiteral("texto=") + entre(l->text());
    } else if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        t << QStringLiteral("texto=") + entre(b->text());
        if (b->isCheckable())
            t << QStringLiteral("marcado=%1").arg(b->isChecked());
        if (!b->icon().isNull())
            t << QStringLiteral("icono=%1x%2")
                     .arg(b->iconSize().width())
                     .arg(b->iconSize().height());
    } else if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        t << QStringLiteral("texto=") + entre(e->text());
        if (e->maxLength() != 32767)
            t << QStringLiteral("max=%1").arg(e->maxLength());
        if (e->isReadOnly())
            t << QStringLiteral("solo-lectura");
        if (e->echoMode() != QLineEdit::Normal)
            t << QStringLiteral("eco=%1").arg(int(e->echoMode()));
        if (!e->placeholderText().isEmpty())
            t << QStringLiteral("guia=") + entre(e->placeholderText());
    } else if (auto *c = qobject_cast<const QComboBox *>(w)) {
        QStringList items;
        // This machine's own name, as the workstations' list offers it, is
        // the machine's, not the window's.
        for (int i = 0; i < c->count(); ++i)
            items << (c->itemText(i) == QSysInfo::machineHostName() ? QStringLiteral("<esta>")
                                                                    : c->itemText(i));
        t << QStringLiteral("actual=") + entre(c->currentText())
          << QStringLiteral("editable=%1").arg(c->isEditable())
          << QStringLiteral("lista=") + entre(items.join(QLatin1Char('|')));
        if (c->isEditable() && c->lineEdit() && !c->lineEdit()->placeholderText().isEmpty())
            t << QStringLiteral("guia=") + entre(c->lineEdit()->placeholderText());
    } else if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        t << QStringLiteral("titulo=") + entre(g->title());
    } else if (auto *p = qobject_cast<const QPlainTextEdit *>(w)) {
        t << QStringLiteral("texto=") + entre(p->toPlainText());
        if (p->isReadOnly())
            t << QStringLiteral("solo-lectura");
        if (!p->placeholderText().isEmpty())
            t << QStringLiteral("guia=") + entre(p->placeholderText());
    } else if (auto *x = qobject_cast<const QTextEdit *>(w)) {
        t << QStringLiteral("texto=") + entre(x->toPlainText());
        if (x->isReadOnly())
            t << QStringLiteral("solo-lectura");
        if (!x->placeholderText().isEmpty())
            t << QStringLiteral("guia=") + entre(x->placeholderText());
    } else if (auto *d = qobject_cast<const QDateTimeEdit *>(w)) {
        // The day and the hour it opens on are the clock's; its format is
        // the window's.
        t << QStringLiteral("formato=") + entre(d->displayFormat());
        if (d->isReadOnly())
            t << QStringLiteral("solo-lectura");
    } else if (auto *s = qobject_cast<const QAbstractSpinBox *>(w)) {
        t << QStringLiteral("texto=") + entre(s->text());
        if (s->isReadOnly())
            t << QStringLiteral("solo-lectura");
    } else if (auto *tab = qobject_cast<const QTabWidget *>(w)) {
        QStringList pestanas;
        for (int i = 0; i < tab->count(); ++i)
            pestanas << tab->tabText(i);
        t << QStringLiteral("pestanas=") + entre(pestanas.join(QLatin1Char('|')))
          << QStringLiteral("actual=%1").arg(tab->currentIndex());
    } else if (auto *lv = qobject_cast<const QListView *>(w)) {
        if (QAbstractItemModel *m = lv->model()) {
            QStringList entradas;
            for (int r = 0; r < m->rowCount(); ++r)
                entradas << m->index(r, lv->modelColumn()).data().toString();
            t << QStringLiteral("lista=") + entre(entradas.join(QLatin1Char('|')));
        }
    } else if (auto *v = qobject_cast<const QTableView *>(w)) {
        if (QAbstractItemModel *m = v->model()) {
            QStringList columnas;
            for (int c = 0; c < m->columnCount(); ++c)
                columnas << (v->isColumnHidden(c) ? QStringLiteral("(oculta)") : QString()) +
                                m->headerData(c, Qt::Horizontal).toString() +
                                QStringLiteral(":%1").arg(v->columnWidth(c));
            t << QStringLiteral("columnas=") + entre(columnas.join(QLatin1Char('|')))
              << QStringLiteral("filas=%1").arg(m->rowCount());
            // The first rows as the grid shows them, its shown columns only.
            for (int r = 0; r < std::min(m->rowCount(), 5); ++r) {
                QStringList celdas;
                for (int c = 0; c < m->columnCount(); ++c)
                    if (!v->isColumnHidden(c))
                        celdas << m->index(r, c).data().toString();
                t << QStringLiteral("fila%1=").arg(r + 1) + entre(celdas.join(QLatin1Char('|')));
            }
        }
    }
    return t;
}

void volcar(const QWidget *w, int nivel, QString &out)
{
    QStringList linea{QString(nivel * 2, QLatin1Char(' ')) + clase(w),
                      w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName(),
                      rect(w->geometry())};
    if (!w->isVisibleTo(w->window()))
        linea << QStringLiteral("oculto");
    if (!w->isEnabled())
        linea << QStringLiteral("inactivo");
    linea << textos(w);
    out += linea.join(QLatin1Char(' ')) + QLatin1Char('\n');
    // The inner parts of Qt's own controls (a combo's box, a grid's scroll
    // bars) are Qt's, not the window's.
    if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
        qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w) ||
        qobject_cast<const QPlainTextEdit *>(w))
        return;
    for (const QObject *o : w->children())
        if (auto *c = qobject_cast<const QWidget *>(o); c && !c->isWindow())
            volcar(c, nivel + 1, out);
}

// The name a control is known by in the focus order: its own, or its
// parent's with its kind.
QString nombreEnOrden(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QWidget *p = w->parentWidget();
    return (p ? nombreEnOrden(p) : QString()) + QLatin1Char('/') + clase(w);
}

// The controls the Tab key reaches, in its order, from the window on.
QString ordenDeFoco(QWidget *ventana)
{
    QStringList orden;
    QWidget *w = ventana->nextInFocusChain();
    for (int i = 0; w && w != ventana && i < 2000; ++i, w = w->nextInFocusChain())
        if (ventana->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisibleTo(ventana) && w->isEnabled())
            orden << nombreEnOrden(w);
    return QStringLiteral("  foco: ") + orden.join(QStringLiteral(" > ")) + QLatin1Char('\n');
}

// A few catalogue rows, so that the lists and grids a window fills when it
// opens show what they hold beside the installation's own: species and their
// breeds, a supplier, a product group with a category and a veterinarian.
void sembrar()
{
    TestDatabases::exec("insert into especies (idespeciepk, especie, descripcion) values "
                        "(1, 'Canino', 'Perros'), (2, 'Felino', 'Gatos')");
    TestDatabases::exec("insert into razas (idrazapk, raza, descripcion, idespeciepk) values "
                        "(1, 'Poodle', '', 1), (2, 'Siamés', '', 2)");
    TestDatabases::exec("insert into proveedores (id_proveedor, cod_proveedor, nombre_proveedor, "
                        "telefono1, direccion, rif) values "
                        "(1, 'P001', 'Droguería Central', '0212-5550101', 'Caracas', 'J-1')");
    TestDatabases::exec("insert into grupos (id_grupo, grupo) values (1, 'Medicinas')");
    TestDatabases::exec("insert into categoria (cod_categoria, categoria, id_grupo, porcentaje) "
                        "values (1, 'Antibióticos', 1, 30)");
    TestDatabases::exec("insert into usuarios (login, clave, cedula, nombre_usuario, profesion, "
                        "nivel) values ('mvargas', '-', 11222333, 'María Vargas', "
                        "'Médico Veterinario', 'Usuario')");
}

// The lines of the recorded and the fresh dump that differ, in order, as a
// diff shows them ("-" recorded, "+" now), with the window each belongs to;
// the first `tope` of them.
QString diferencias(const QStringList &antes, const QStringList &ahora, int tope)
{
    // The longest common run of lines over the whole record: a few thousand
    // lines, a table of a few million counts.
    const qsizetype n = antes.size(), m = ahora.size();
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            lcs[i][j] = antes[i] == ahora[j] ? lcs[i + 1][j + 1] + 1
                                             : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    QString out;
    QString ventana, contada;
    int dadas = 0;
    auto decir = [&](QChar signo, const QString &linea) {
        if (dadas++ >= tope)
            return;
        if (ventana != contada)
            out += ventana + QLatin1Char('\n');
        contada = ventana;
        out += signo + linea + QLatin1Char('\n');
    };
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && antes[i] == ahora[j]) {
            if (antes[i].startsWith(QStringLiteral("== ")))
                ventana = antes[i];
            ++i, ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            decir(QLatin1Char('-'), antes[i++]);
        } else {
            decir(QLatin1Char('+'), ahora[j++]);
        }
    }
    if (dadas > tope)
        out += QStringLiteral("... and %1 more lines\n").arg(dadas - tope);
    return out;
}

QString volcado(const QString &nombre, QWidget *w)
{
    QString out = QStringLiteral("== ") + nombre + QLatin1Char('\n');
    QWidget *marco = w;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        marco = sub;
    out += QStringLiteral("  ventana ") + entre(w->windowTitle()) + QLatin1Char(' ') +
           rect(marco->geometry()) + QLatin1Char('\n');
    volcar(w, 1, out);
    out += ordenDeFoco(w);
    return out;
}

} // namespace

class TstVolcadoVentanas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        // A fresh installation, whatever tests ran before it.
        QStringList nombres;
        for (const Tabla &t : tablas())
            nombres << t.nombre;
        TestDatabases::reset(nombres);
        // No other workstation announced by the tests before this one, nor a credit note, a
        // pedigree or a print kept for sending, and both databases at the program's version
        // (the tables the program's list leaves out).
        TestDatabases::reset({"estaciones", "notas_credito", "pedigri"});
        TestDatabases::exec("delete from temp_impresion_pendiente", false);
        const QString version =
            QStringLiteral("replace into version_esquema (base, version) values ('%1', %2)");
        TestDatabases::exec(
            version.arg("servidor").arg(VersionEsquema::requerida(VersionEsquema::Base::Servidor)));
        TestDatabases::exec(
            version.arg("estacion").arg(VersionEsquema::requerida(VersionEsquema::Base::Estacion)),
            false);
        sembrar();
        // The one font every machine has the same, at the program's size.
        QFont letra(QStringLiteral("DejaVu Sans"), 9);
        letra.setHintingPreference(QFont::PreferNoHinting);
        QVERIFY2(QFontInfo(letra).family() == QStringLiteral("DejaVu Sans"),
                 "the window record is made in DejaVu Sans (fonts-dejavu-core)");
        QApplication::setFont(letra);
        WorkstationSettings s = WorkstationSettings::load();
        s.messagePort = 0;
        QVERIFY(s.save());
        registerAllWindows();
        abrirConexion(Conexion, WorkstationSettings::load().server);
        abrirConexion(Conexion_Local, WorkstationSettings::load().local);
        Module_variable::limpiar();
        sesion().Nivel_Usuario = "Admin";
        sesion().Id_Usuario = 1;
        sesion().Nombre_Usuario = "Admin";
    }

    void everyWindowIsAsRecorded()
    {
        auto *main = qobject_cast<QMainWindow *>(WindowRegistry::show("MDI_ppal"));
        QVERIFY(main);
        main->setWindowState(Qt::WindowNoState);
        main->resize(1024, 720);
        settle();
        QStringList names = WindowRegistry::names();
        names.sort();
        QString dump;
        for (const QString &n : names) {
            if (sinAbrir.contains(n))
                continue;
            ScriptedBoxes boxes; // whatever opening asks is answered
            QWidget *w = WindowRegistry::show(n);
            settle();
            if (!w) {
                dump += QStringLiteral("== ") + n + QStringLiteral(" (no abre)\n");
                continue;
            }
            dump += volcado(n, w);
            for (const Mensajes::Caja &b : boxes.boxes())
                dump += QStringLiteral("  caja: ") + entre(b.prompt) + QLatin1Char('\n');
            WindowRegistry::unload(n);
            settle();
        }
        {
            ScriptedBoxes boxes;
            WindowRegistry::unloadAll();
            settle();
        }

        QFile registro(QStringLiteral(DOVRANA_VOLCADO));
        if (qEnvironmentVariableIsSet("DOVRANA_VOLCADO_ESCRIBIR")) {
            QVERIFY(registro.open(QIODevice::WriteOnly | QIODevice::Truncate));
            registro.write(dump.toUtf8());
            return;
        }
        QVERIFY2(registro.open(QIODevice::ReadOnly), qPrintable(registro.fileName()));
        const QString esperado = QString::fromUtf8(registro.readAll());
        if (dump == esperado)
            return;
        // The whole fresh dump beside the test program, for a diff by hand.
        QFile nuevo(QCoreApplication::applicationDirPath() +
                    QStringLiteral("/ventanas.volcado.nuevo"));
        if (nuevo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            nuevo.write(dump.toUtf8());
        QFAIL(qPrintable(QStringLiteral("the windows differ from %1 (now in full in %2):\n%3")
                             .arg(registro.fileName(), nuevo.fileName(),
                                  diferencias(esperado.split(QLatin1Char('\n')),
                                              dump.split(QLatin1Char('\n')), 60))));
    }
};

DOVRANA_TEST_MAIN(TstVolcadoVentanas)
#include "tst_volcado_ventanas.moc"
