#include "AccessCheck.h"
#include "Consultation.h"
#include "Historia.h"
#include "ModeloPaginas.h"
#include "RegistroPrueba.h"
#include "ScriptedBoxes.h"
#include "SearchWindows.h"
#include "ToolbarFlag.h"

#include <QPushButton>
#include <QSqlQuery>

using namespace Prueba;

// Taken from the model so that expectations follow a change of page size. The paging data needs it
// to stay below 125, since 250 matches must be more than two pages.
constexpr int pagina = ModeloPaginas::filasPorPagina;

namespace {

QStringList g_log; // what the stand-in windows saw, in order

// A stand-in for a window that comes later: it notes when it loads, with the
// hand-off values it finds then.
QString standInLog(const QString &name)
{
    // The three owner strings go in with one arg() call, so a marker inside one of them is not
    // filled by the next. The last value prints as 1 or 0, and a search window that is not loaded
    // gives 0 just as a hidden one does.
    return QString("load %1 Id_Mascota=%2 Cedula=%3 Nombre=%4 Apellido=%5 busquedaVisible=%6")
        .arg(name)
        .arg(sesion().Id_Mascota)
        .arg(sesion().Cedula_Propietario, sesion().Nombre_Propietario,
             sesion().Apellido_Propietario)
        .arg(WindowRegistry::find("Busqueda_general") &&
             WindowRegistry::find("Busqueda_general")->isVisible());
}

// Logs before the widget is created, so the entry holds the session as the opener left it.
QWidget *standIn(const QString &name)
{
    g_log << standInLog(name);
    return new QWidget;
}

QTableView *reja(QWidget *w, const QString &name)
{
    return ctl<QTableView>(w, name);
}

// Clicks through the viewport, as a user would. A failed QVERIFY here leaves this helper alone and
// the calling test runs on, so callers check the outcome themselves.
void clickIn(QWidget *w, const QString &grid, int row, int column)
{
    QTableView *g = reja(w, grid);
    const QModelIndex i = g->model()->index(row, column);
    QVERIFY(i.isValid());
    // A cell scrolled out of sight has its rectangle outside the viewport, and a click there would
    // miss it. Rows of later pages depend on this.
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
}

// Sorted as text, so a test can compare contents without relying on the grid's order; expected
// lists must be written sorted too. inOrder() is the one to use where order matters.
QStringList column(QWidget *w, const QString &grid, int c)
{
    QStringList out;
    QAbstractItemModel *m = reja(w, grid)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    out.sort();
    return out;
}

// Goes through a real key press, so the box emits textEdited as it does for a user, which
// setText() would not.
void erase(QWidget *w, const QString &name)
{
    auto *e = ctl<QLineEdit>(w, name);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
}

// The grid's first column in the grid's own order.
QStringList inOrder(QWidget *w, const QString &grid)
{
    QStringList out;
    QAbstractItemModel *m = reja(w, grid)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

// Gives the expected rows straight from the server, without the grid's model. A failing statement
// ends the whole program, because QVERIFY cannot be used in a function that returns a value.
QStringList firstColumn(const QString &sql)
{
    QSqlQuery q(TestDatabases::server());
    if (!q.exec(sql))
        qFatal("%s", qPrintable(sql));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Scrolls the grid to its end as a person does (Ctrl+End in it) until it
// holds `filas` rows.
void scrollToEnd(QWidget *w, const QString &grid, int filas)
{
    QTableView *g = reja(w, grid);
    g->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(g, Qt::Key_Home); // the grid's first key only makes a cell current
    // The limit of twenty rounds ends the loop even when rows stay missing; the exact count after
    // it then fails, as it also does when rows arrive twice.
    for (int vuelta = 0; vuelta < 20 && g->model()->rowCount() < filas; ++vuelta) {
        // Read before the key press, so growth is seen whether the page arrives during the key
        // event or later, while the wait below runs the event loop.
        const int antes = g->model()->rowCount();
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(g->model()->rowCount() > antes, 10000);
    }
    QCOMPARE(g->model()->rowCount(), filas);
}

// The inserts leave idmascota to the server, so tests look the number up by name. This relies on
// the fixture giving no two animals the same name.
int idOf(const QString &nombre)
{
    return TestDatabases::scalar(
               QString("select idmascota from mascotas where nombre='%1'").arg(nombre))
        .toInt();
}

} // namespace

// Qt runs init() and cleanup() around each row of a data-driven test as well, so rows don't see
// one another's changes. m_loaded is kept as a member so that cleanup() can undo the connection
// init() made.
class TstBusquedaGeneral : public QObject
{
    Q_OBJECT
    QMetaObject::Connection m_loaded;
private slots:
    // Runs once. The search windows stay registered for the whole run, unlike Consulta and
    // Add_Mascota, which are registered per test because one test takes Consulta away.
    void initTestCase()
    {
        TestDatabases::setUp();
        registerSearchWindows();
    }
    void init()
    {
        TestDatabases::reset({"propietarios", "mascotas", "especies", "razas", "historias",
                              "consultas", "fotos", "fotos_lab", "recordatorios", "rpt_vacunas"});
        TestDatabases::exec("insert into especies (idespeciepk, especie) values (1, 'Perro')");
        TestDatabases::exec(
            "insert into razas (idrazapk, raza, idespeciepk) values (1, 'Poodle', 1)");
        // E-91's key is part of E-912's; two surnames differ only where one has "_".
        TestDatabases::exec(
            "insert into propietarios (cedulapk, nombre, apellido, status) values "
            "('E-91', 'Ana', 'Rojas', 'activo'), ('E-912', 'Juana', 'Perez_Diaz', 'activo'), "
            "('V-100', 'Carlos', 'PerezXDiaz', 'activo')");
        // Toby is inactive, and Sin raza points to breed 9, which razas doesn't hold. Both belong
        // to E-91 beside Max, so a search by name and a list by owner can be told apart.
        TestDatabases::exec(
            "insert into mascotas (nombre, idrazafk, idespeciefk, cedulafk, pedigri, status, sexo) "
            "values ('Max', 1, 1, 'E-91', 1, 'activo', 'M'), ('Toby', 1, 1, 'E-91', 2, 'inactivo', "
            "'M'), "
            "('Luna', 1, 1, 'E-912', 2, 'activo', 'H'), ('Nala', 1, 1, 'V-100', 1, 'activo', 'H'), "
            "('Sin raza', 9, 1, 'E-91', 1, 'activo', 'M')");
        registerConsultationWindows();
        // What the search shows when the consultation window loads.
        m_loaded = connect(&WindowRegistry::instance(), &WindowRegistry::windowLoaded, this,
                           [](const QString &name) {
                               // Other names are passed over: Add_Mascota already logs itself in
                               // its factory, and a second entry would upset the tests that
                               // compare the whole log or its size.
                               if (name == "Consulta")
                                   g_log << standInLog("Consulta");
                           });
        WindowRegistry::registerWindow("Add_Mascota", [] { return standIn("Add_Mascota"); });
        g_log.clear();
        login();
    }
    // The listener goes first, so nothing is logged while windows close. Consulta may already be
    // unregistered by the test itself, so unregistering it twice has to be harmless.
    void cleanup()
    {
        disconnect(m_loaded);
        closeAll();
        WindowRegistry::unregisterWindow("Consulta");
        WindowRegistry::unregisterWindow("Add_Mascota");
    }

    void ownerSearchMatchRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("key contains") << "Cédula"
                                      << "91" << QStringList{"E-91", "E-912"};
        QTest::newRow("key contains, whole key") << "Cédula"
                                                 << "E-912" << QStringList{"E-912"};
        // Juana contains "an" as well, so a match anywhere in the name would wrongly add E-912.
        QTest::newRow("name begins") << "Nombre"
                                     << "An" << QStringList{"E-91"};
        QTest::newRow("name inside is not a beginning") << "Nombre"
                                                        << "uana" << QStringList{};
        QTest::newRow("surname contains") << "Apellido"
                                          << "oja" << QStringList{"E-91"};
        // As a LIKE wildcard "_" would stand for the X of PerezXDiaz too, and V-100 would be
        // listed beside E-912.
        QTest::newRow("underscore is itself") << "Apellido"
                                              << "z_D" << QStringList{"E-912"};
        // Taken as a wildcard, "%" would list the three owners; as itself it is in no surname.
        QTest::newRow("percent is itself") << "Apellido"
                                           << "%" << QStringList{};
    }
    void ownerSearchMatchRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, word);
        QFETCH(QStringList, keys);
        QWidget *w = open("Busqueda_general");
        QCOMPARE(ctl<QComboBox>(w, "BuscarPor")->currentText(), QString("Cédula"));
        choose(w, "BuscarPor", field);
        typeIn(w, "Palabra", word);
        QCOMPARE(column(w, "RejaConsulta", 0), keys);
        // Checked for the rows without matches too, so an empty result must keep its nine columns
        // and their headings.
        QCOMPARE(reja(w, "RejaConsulta")->model()->columnCount(), 9);
        QCOMPARE(reja(w, "RejaConsulta")->model()->headerData(5, Qt::Horizontal).toString(),
                 QString("TELF_CASA"));
    }

    void animalSearchAnyStatusAndEmptyWordEmpties()
    {
        QWidget *w = open("Busqueda_general");
        QCOMPARE(ctl<QComboBox>(w, "BuscarPor1")->currentText(), QString("Nombre Mascota"));
        typeIn(w, "Palabra1", "o");
        QCOMPARE(column(w, "RejaConsulta2", 1), QStringList{"Toby"}); // inactive, still found
        // Contains; the animal whose breed is missing is listed too (only the
        // owner is joined here).
        typeIn(w, "Palabra1", "a");
        QCOMPARE(column(w, "RejaConsulta2", 1), (QStringList{"Luna", "Max", "Nala", "Sin raza"}));
        QAbstractItemModel *m = reja(w, "RejaConsulta2")->model();
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("PROPIETARIO"));
        // m is used again after the word is erased, so the grid must empty the model it has, not
        // swap it for another.
        erase(w, "Palabra1");
        // Every name contains the empty word, so a plain "contains" search would list all the
        // animals here. An empty word has to be handled apart.
        QCOMPARE(m->rowCount(), 0);

        typeIn(w, "Palabra", "E");
        QCOMPARE(reja(w, "RejaConsulta")->model()->rowCount(), 2);
        erase(w, "Palabra");
        QCOMPARE(reja(w, "RejaConsulta")->model()->rowCount(), 0);
    }

    void ownerPickListsExactlyThatOwnersActiveAnimals()
    {
        QWidget *w = open("Busqueda_general");
        typeIn(w, "Palabra", "E-91");
        QCOMPARE(column(w, "RejaConsulta", 0), (QStringList{"E-91", "E-912"}));
        // Both owners match "E-91", so the row is looked up by its key and no order is assumed.
        const int row = reja(w, "RejaConsulta")->model()->index(0, 0).data() == "E-91" ? 0 : 1;
        for (int col : {0, 1}) { // the key cell or the name cell: the row's key decides
            clickIn(w, "RejaConsulta", row, col);
            // Toby is left out as inactive. Sin raza is active but missing here too, although the
            // search by name lists it: this list leaves out an animal whose breed is not found.
            QCOMPARE(column(w, "RejaConsulta2", 1), QStringList{"Max"});
            QAbstractItemModel *m = reja(w, "RejaConsulta2")->model();
            QCOMPARE(m->columnCount(), 12);
            QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), QString("PEDRIGI"));
            QCOMPARE(m->index(0, 4).data().toString(), QString("SI"));
            QCOMPARE(m->index(0, 9).data().toString(), QString("E-91"));
        }
    }

    void animalPickHandsOverAndOpensTheConsultation()
    {
        // Cleared first, so that the check for a visible toolbar at the end can only pass if
        // opening the consultation sets it.
        ToolbarFlag::set(false);
        sesion().Id_Mascota = 99;
        QWidget *w = open("Busqueda_general");
        typeIn(w, "Palabra1", "Luna");
        QCOMPARE(column(w, "RejaConsulta2", 1), QStringList{"Luna"});
        clickIn(w, "RejaConsulta2", 0, 2); // the owner's name cell: the row's ID decides
        QCOMPARE(sesion().Id_Mascota, idOf("Luna"));
        QCOMPARE(g_log.size(), 1);
        // The entry was written while Consulta loaded, so the ID must be in the session before the
        // window opens. The space after the number keeps an ID such as 3 from matching 30.
        QVERIFY2(g_log[0].startsWith(QString("load Consulta Id_Mascota=%1 ").arg(idOf("Luna"))),
                 qPrintable(g_log[0]));
        QVERIFY2(g_log[0].endsWith("busquedaVisible=0"), qPrintable(g_log[0])); // closed before
        QWidget *consulta = WindowRegistry::find("Consulta");
        QVERIFY(consulta->isVisible());
        QCOMPARE(ctl<QComboBox>(consulta, "TextPaciente")->currentText(), QString("Luna"));
        QCOMPARE(ctl<QLineEdit>(consulta, "TextCedula")->text(), QString("E-912"));
        QVERIFY(ToolbarFlag::visible());
        // Deferred deletions wait for an event loop that this test doesn't return to, so they are
        // delivered by hand before asking whether the search is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find("Busqueda_general"));
    }

    void animalPickRefused_data()
    {
        QTest::addColumn<QString>("level");
        QTest::newRow("reception") << "Recepcion";
        // Differs from the row above by its capital alone. A level that isn't recognised, or an
        // empty one, is refused like reception and not let through.
        QTest::newRow("unknown level") << "recepcion";
        QTest::newRow("empty level") << "";
    }
    void animalPickRefused()
    {
        QFETCH(QString, level);
        sesion().Nivel_Usuario = level;
        sesion().Id_Mascota = 99;
        ScriptedBoxes boxes;
        QWidget *w = open("Busqueda_general");
        typeIn(w, "Palabra1", "Max");
        clickIn(w, "RejaConsulta2", 0, 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, AccessCheck::refusalText);
        QCOMPARE(boxes.last().titulo, AccessCheck::refusalTitle);
        QCOMPARE(boxes.last().estilo, 64);
        // The 99 set beforehand must survive: access is checked before anything is handed over, so
        // a refusal leaves the session as it was.
        QCOMPARE(sesion().Id_Mascota, 99);
        QVERIFY(g_log.isEmpty());
        QVERIFY(!WindowRegistry::find("Consulta"));
        QVERIFY(w->isVisible());
        QCOMPARE(column(w, "RejaConsulta2", 1), QStringList{"Max"});
    }

    void animalPickWithoutConsultationWindow()
    {
        // Done before the search opens. The pick must find the window missing before it touches
        // the session or closes the search, or the user would be left with neither window.
        WindowRegistry::unregisterWindow("Consulta");
        sesion().Id_Mascota = 99;
        ScriptedBoxes boxes;
        QWidget *w = open("Busqueda_general");
        typeIn(w, "Palabra1", "Max");
        clickIn(w, "RejaConsulta2", 0, 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("La ventana de consulta aún no está disponible"));
        QCOMPARE(sesion().Id_Mascota, 99);
        QVERIFY(w->isVisible());
    }

    // Opening the search sends as much for a short history as for a long
    // one: it lists nothing until a word is typed.
    void openingReadsTheSameForAnyHistory()
    {
        ScriptedBoxes boxes;
        const QList<Historia::Envio> envios = Historia::porTamano(
            [] { QVERIFY(open("Busqueda_general")->isVisible()); },
            [] {
                // Unloading and delivering the deletions makes the next opening build the window
                // anew, so both measurements cover the same work.
                WindowRegistry::unloadAll();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        // Equal amounts could both be large, so a fixed ceiling is checked as well.
        QVERIFY2(envios[0].bytes < 100000, qPrintable(QString::number(envios[0].bytes)));
    }

    // A search shows a page of its matches and reads the next ones as its
    // grid is scrolled to the end: together the matches of the whole
    // statement, in the order of the column searched, ties broken by key.
    void scrollingReadsTheRestInOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("order");
        // The expected statements select the key, because inOrder() compares it with the grid's
        // first column.
        const QString owners = "select cedulapk from propietarios where ";
        QTest::newRow("key contains")
            << "Cédula"
            << "Palabra"
            << "L-"
            << "RejaConsulta" << owners + "cedulapk like '%L-%' order by cedulapk";
        QTest::newRow("name begins, equal names") << "Nombre"
                                                  << "Palabra"
                                                  << "Luisa"
                                                  << "RejaConsulta"
                                                  << owners + "nombre like 'Luisa%' order by "
                                                              "nombre, cedulapk";
        // The 250 surnames are all the same, so the key alone decides the order.
        QTest::newRow("surname contains")
            << "Apellido"
            << "Palabra"
            << "ómez"
            << "RejaConsulta" << owners + "apellido like '%ómez%' order by cedulapk";
        // An empty field leaves the owners' selector untouched. The fixture's Luna matches along
        // with Luna 1 to Luna 250, which makes 251 rows.
        QTest::newRow("animal's name") << QString() << "Palabra1"
                                       << "una"
                                       << "RejaConsulta2"
                                       << "select m.idmascota from mascotas m join propietarios p "
                                          "on m.cedulafk = p.cedulapk where m.nombre like '%una%' "
                                          "order by m.idmascota";
    }
    void scrollingReadsTheRestInOrder()
    {
        QFETCH(QString, field);
        QFETCH(QString, box);
        QFETCH(QString, word);
        QFETCH(QString, grid);
        QFETCH(QString, order);
        // 250 owners whose keys sort as text (L-1, L-10, L-100 ...), forty
        // names shared by six or seven each; an animal each.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, status) "
                            "select concat('L-', seq), concat('Luisa ', seq % 40), 'Gómez', "
                            "'activo' from seq_1_to_250");
        TestDatabases::exec("insert into mascotas (nombre, idrazafk, idespeciefk, cedulafk, "
                            "pedigri, status, sexo) select concat('Luna ', seq), 1, 1, "
                            "concat('L-', seq), 1, 'activo', 'H' from seq_1_to_250");
        const QStringList all = firstColumn(order);
        // Guards the test itself: with more than two pages, scrolling has to fetch at least twice
        // after the first page.
        QVERIFY(all.size() > 2 * pagina);

        ScriptedBoxes boxes;
        QWidget *w = open("Busqueda_general");
        if (!field.isEmpty())
            choose(w, "BuscarPor", field);
        typeIn(w, box, word);
        QCOMPARE(inOrder(w, grid), all.mid(0, pagina));
        scrollToEnd(w, grid, all.size());
        QCOMPARE(inOrder(w, grid), all);
        QCOMPARE(boxes.count(), 0);

        // A row of a later page is picked by its key like any other.
        clickIn(w, grid, all.size() - 1, 1);
        if (grid == "RejaConsulta") {
            // Each of these owners has one animal, so the owner key in column 9 proves which row
            // was picked. Sorted as text the last key is L-99, not L-250.
            QCOMPARE(column(w, "RejaConsulta2", 9), QStringList{all.last()});
            // A further key starts over: one page of the new matches.
            auto *e = ctl<QLineEdit>(w, box);
            // Picking a row took the focus to the grid; the click and End bring the cursor back
            // behind the word, so the "1" is appended.
            Gui::mouseClick(e);
            QTest::keyClick(e, Qt::Key_End);
            QTest::keyClicks(e, "1");
            // The same change is made in the statement: "L-" becomes "L-1", matching L-1, L-10 to
            // L-19 and L-100 to L-199, 111 keys. "Luisa1" and "ómez1" match nobody, so the grid
            // must empty.
            QCOMPARE(inOrder(w, grid),
                     firstColumn(QString(order).replace(word, word + "1")).mid(0, pagina));
        } else {
            QCOMPARE(sesion().Id_Mascota, all.last().toInt());
        }
    }

    // Typing a word key by key, each key's search reads one page: the same
    // statements and bytes for a short history as for a long one.
    void searchesReadTheSameForAnyHistory()
    {
        ScriptedBoxes boxes;
        QList<Historia::Envio> envios;
        QList<int> filas;
        for (int n : {200, 2000}) {
            // n animals "Mascota …" (Historia) and n owners named "María",
            // their keys in the same order whatever n is.
            Historia::llenar(n);
            // Padding keeps the first page the same for both sizes: M-00001, M-00002 and so on.
            // Unpadded, M-1000 would sort among the first keys of the long history and change the
            // bytes sent.
            TestDatabases::exec(QString("insert into propietarios (cedulapk, nombre, apellido) "
                                        "select concat('M-', lpad(seq, 5, '0')), 'María', "
                                        "'Pérez' from seq_1_to_%1")
                                    .arg(n));
            Modulo_Abrir::Conectar_Servidor();
            QWidget *w = open("Busqueda_general");
            const Historia::Envio primera = Historia::enviado();
            // Two readings in a row: their difference is what one reading costs, and it is
            // subtracted below so that the searches alone are counted.
            const Historia::Envio antes = Historia::enviado();
            typeIn(w, "Palabra1", "Mascota");
            choose(w, "BuscarPor", "Nombre");
            typeIn(w, "Palabra", "María");
            envios << Historia::enviado() - antes - (antes - primera);
            filas << reja(w, "RejaConsulta2")->model()->rowCount()
                  << reja(w, "RejaConsulta")->model()->rowCount();
            WindowRegistry::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(filas, (QList<int>{pagina, pagina, pagina, pagina}));
        // Seven keys for "Mascota" and five for "María" make 12. Choosing the field while its word
        // is still empty adds no statement.
        QCOMPARE(envios[0].sentencias, 12); // a statement per key, the counters' reading
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        QVERIFY2(envios[0].bytes < 200000, qPrintable(QString::number(envios[0].bytes)));
    }

    void ownerHandOffToTheAnimalRegistry()
    {
        QWidget *w = open("Busqueda_general");
        typeIn(w, "Palabra", "91");
        const int row = reja(w, "RejaConsulta")->model()->index(0, 0).data() == "E-91" ? 0 : 1;
        clickIn(w, "RejaConsulta", row, 2); // the surname cell of E-91
        Prueba::press(w, "Image14");
        // Clicking the surname cell still hands over the row's key, name and surname, with no
        // animal. Unlike a pick of an animal, this leaves the search open while the next window
        // loads.
        QCOMPARE(g_log,
                 QStringList{"load Add_Mascota Id_Mascota=0 Cedula=E-91 Nombre=Ana Apellido=Rojas "
                             "busquedaVisible=1"});
        QVERIFY(w->isVisible());
        QCOMPARE(column(w, "RejaConsulta", 0), (QStringList{"E-91", "E-912"}));
    }
};

// Widgets need the QApplication this macro creates. The .moc include after it is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstBusquedaGeneral)
#include "tst_busqueda_general.moc"
