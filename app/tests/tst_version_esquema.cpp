// A database behind the program: the start-up says so once, naming the
// database and what to run; the user logs in and works, and the document
// windows stay closed (the same box again) rather than failing inside.
#include "Claves.h"
#include "DbError.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Programa.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "TestMain.h"
#include "Ventanas.h"
#include "VersionEsquema.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

using VersionEsquema::Base;

namespace {

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The database's version set back by `atras` for the life of the fixture.
struct VersionAtras
{
    bool servidor;
    int atras;
    VersionAtras(bool s, int a) : servidor(s), atras(a) { poner(-atras); }
    ~VersionAtras() { poner(atras); }
    void poner(int d)
    {
        if (d != 0)
            TestDatabases::exec(
                QStringLiteral("update version_esquema set version = version + %1").arg(d),
                servidor);
    }
};

} // namespace

class TstVersionEsquema : public QObject
{
    Q_OBJECT
    QList<int> ended;

    // Opens the login window as the program does, then logs in as a person.
    QWidget *entrar(ScriptedBoxes &boxes, int cajasAlCargar)
    {
        QWidget *w = WindowRegistry::show(QStringLiteral("Form_Login"));
        if (!w || !QTest::qWaitForWindowActive(w))
            return nullptr;
        if (boxes.count() != cajasAlCargar)
            return nullptr;
        QPointer<QWidget> login = w;
        auto *usuario = w->findChild<QLineEdit *>(QStringLiteral("Text_Datos_0"));
        auto *clave = w->findChild<QLineEdit *>(QStringLiteral("Text_Datos_1"));
        QTest::mouseClick(usuario, Qt::LeftButton);
        QTest::keyClicks(usuario, QStringLiteral("ana"));
        QTest::keyClick(usuario, Qt::Key_Return);
        QTest::keyClicks(clave, QStringLiteral("Secreto-1"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        settle();
        if (login)
            return nullptr;
        return WindowRegistry::find(QStringLiteral("MDI_ppal"));
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        WorkstationSettings s = WorkstationSettings::load();
        s.messagePort = 0; // any free port for the main window's listener
        QVERIFY(s.save());
        registerAllWindows();
        Programa::instalarTerminador([this](int code) { ended << code; });
        TestDatabases::reset({"usuarios", "configuracion"});
        QSqlQuery q(TestDatabases::server());
        q.prepare("insert into usuarios (login, clave, cedula, nombre_usuario, nivel) values "
                  "('ana', ?, 7, 'Ana', 'Admin')");
        q.addBindValue(Claves::cifrar(QStringLiteral("Secreto-1")));
        QVERIFY(q.exec());
    }
    void cleanupTestCase()
    {
        Programa::quitarTerminador();
        TestDatabases::reset({"usuarios"});
    }
    void cleanup()
    {
        ScriptedBoxes boxes; // the main window asks whether to leave: yes
        WindowRegistry::unloadAll();
        settle();
        Modulo_Abrir::cerrarTodo();
        Module_variable::limpiar();
        ended.clear();
    }

    void aDatabaseBehindOpensNoDocumentWindow_data()
    {
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<int>("atras");
        QTest::addColumn<QString>("dice");
        const int estacion = VersionEsquema::requerida(Base::Estacion);
        const int servidor = VersionEsquema::requerida(Base::Servidor);
        QTest::newRow("workstation one version behind")
            << false << 1
            << QStringLiteral("La base de datos de esta estación tiene la versión %1 del esquema y "
                              "este programa necesita la %2.")
                   .arg(estacion - 1)
                   .arg(estacion);
        QTest::newRow("server one version behind")
            << true << 1
            << QStringLiteral("La base de datos del servidor tiene la versión %1 del esquema y "
                              "este programa necesita la %2.")
                   .arg(servidor - 1)
                   .arg(servidor);
    }
    void aDatabaseBehindOpensNoDocumentWindow()
    {
        QFETCH(bool, servidor);
        QFETCH(int, atras);
        QFETCH(QString, dice);
        VersionAtras version(servidor, atras);
        ScriptedBoxes boxes;
        auto *mdi = qobject_cast<QMainWindow *>(entrar(boxes, 1));
        QVERIFY(mdi);
        QVERIFY(ended.isEmpty());
        QCOMPARE(boxes.count(), 1);
        const Mensajes::Caja caja = boxes.last();
        QVERIFY2(caja.prompt.startsWith(dice), qPrintable(caja.prompt));
        QVERIFY(caja.prompt.contains(QStringLiteral("«dovrana-admin upgrade»")));
        QCOMPARE(caja.estilo, int(Mensajes::vbExclamation));

        // Each document window, from its toolbar button or menu entry: the
        // same box, and no window.
        struct Entrada
        {
            const char *control, *ventana;
        };
        for (const Entrada &e :
             {Entrada{"Toolbar1_1", "Form_venta"}, Entrada{"cotizacion_menu", "Form_cotizacion"},
              Entrada{"nc_menu", "Form_NotaCredito"},
              Entrada{"Procedimientos_Menu", "Form_Procedimientos"},
              Entrada{"compras_menu", "Form_compras"}}) {
            boxes.clear();
            if (auto *b = mdi->findChild<QAbstractButton *>(QLatin1String(e.control)))
                QTest::mouseClick(b, Qt::LeftButton);
            else if (auto *a = mdi->findChild<QAction *>(QLatin1String(e.control)))
                a->trigger();
            else
                QFAIL(e.control);
            settle();
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, caja.prompt);
            QVERIFY2(!WindowRegistry::find(QLatin1String(e.ventana)), e.ventana);
        }
        // A window that is no document opens as usual.
        boxes.clear();
        mdi->findChild<QAction *>(QStringLiteral("acerca_menu"))->trigger();
        settle();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(WindowRegistry::find(QStringLiteral("frmAbout")));
    }

    // A server behind the program lacks the stock journal's movement
    // numbers: the product window still lists a range's movements, by date,
    // and the fiscal inventory's print says what to run, once, rather than
    // meeting the server's error.
    void aJournalBehindListsItsMovementsButIsNotPrinted()
    {
        TestDatabases::reset({"inventario_fiscal", "productos"});
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto) values "
                            "('P1', 'Gasa')");
        TestDatabases::exec("insert into inventario_fiscal (cod_producto, entrada, salida, "
                            "cantidad, total, fecha) values ('P1', 'X', '', 2, 2, curdate()), "
                            "('P1', '', 'X', 1, 1, curdate())");
        struct SinNumero
        {
            SinNumero() { TestDatabases::exec("alter table inventario_fiscal drop id_movimiento"); }
            ~SinNumero()
            {
                TestDatabases::exec("alter table inventario_fiscal add column if not exists "
                                    "id_movimiento bigint not null auto_increment primary key");
            }
        } sinNumero;
        VersionAtras version(true, 1);
        ScriptedBoxes boxes;
        QVERIFY(entrar(boxes, 1));
        const QString aviso = boxes.last().prompt;
        QWidget *w = WindowRegistry::show(QStringLiteral("Form_Productos"));
        QVERIFY(w);
        boxes.clear();
        w->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Boton_procesar")),
                          Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        auto *grid = w->findChild<QAbstractItemView *>(QStringLiteral("DataGrid2"));
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->columnCount(), 7);
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QString("1"));
        auto *imprimir = w->findChild<QAbstractButton *>(QStringLiteral("boton_Impresion"));
        QVERIFY(imprimir->isVisible());
        QTest::mouseClick(imprimir, Qt::LeftButton);
        settle();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, aviso);
        QVERIFY(!WindowRegistry::find(QStringLiteral("RPT_Inventario_Fiscal")));
    }

    // A check that fails forgets what the one before it read: the document windows are not
    // kept shut on a version read before the database was brought up to date.
    void aFailedCheckForgetsTheVersionReadBefore()
    {
        Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, WorkstationSettings::load().server);
        {
            VersionAtras version(true, 1);
            VersionEsquema::comprobar(Base::Servidor, Modulo_Abrir::Conexion);
            QVERIFY(!VersionEsquema::alDia());
        }
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 VersionEsquema::comprobar(Base::Servidor, "ConexionSinAbrir"));
        QVERIFY(VersionEsquema::alDia());
    }

    // At the program's version nothing is said.
    void aDatabaseUpToDateIsNotMentioned()
    {
        ScriptedBoxes boxes;
        QVERIFY(entrar(boxes, 0));
        QCOMPARE(boxes.count(), 0);
        QVERIFY(VersionEsquema::alDia());
    }
};

DOVRANA_TEST_MAIN(TstVersionEsquema)
#include "tst_version_esquema.moc"
