// The sales window's reads without a window: the lists of a customer's stored documents and
// the animal search, each by its criteria, a grid's list that fails to be read, and the
// service provider a line's commission is for.
#include "Compartidos.h"
#include "DbError.h"
#include "LecturasVenta.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"
#include "TestDatabases.h"

#include <QTest>

// Lets the enum be kept in a QVariant, which is how addColumn and QFETCH carry it from the data
// slot to the test. It has to stand at global scope and before the first use of the type.
Q_DECLARE_METATYPE(LecturasVenta::Documentos)

namespace {

// The first column of every row, in order.
QString primeras(const RecordsetPtr &r)
{
    QStringList out;
    for (; r && !r->eof(); r->moveNext())
        out << r->field(0).toString();
    return out.join(' ');
}

} // namespace

// One set of rows is inserted at the start and the tests only read it, so the expected lists all
// come from the inserts in initTestCase(). There is no reset between tests: a row added there can
// change the result of several cases, and a test that alters shared state has to put it back.
class TstLecturasVenta : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        TestDatabases::reset({"propietarios", "mascotas", "razas", "especies", "facturas_fpc",
                              "cotizaciones_pc", "usuarios"});
        // V-999 is left out on purpose, since documents below carry that key to show that those
        // without an owner are not listed. The names are chosen so that fragments tell them apart:
        // "os" is only in Rosa, and "ar" is only in the surname Parra.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('V-100', 'Ana', 'Rojas'), ('V-200', 'Luis', 'Parra'), "
                            "('E-3100', 'Rosa', 'Anaya')");
        // Pending invoices: two on one day (then by number), one of no registered owner.
        TestDatabases::exec("insert into facturas_fpc (nu_factura, fecha, cedula, subtotal, iva, "
                            "total) values (4, '2026-03-02', 'V-100', 10, 1.2, 11.2), "
                            "(9, '2026-03-01', 'V-200', 20, 2.4, 22.4), "
                            "(7, '2026-03-02', 'E-3100', 5, 0, 5), "
                            "(8, '2026-03-05', 'V-999', 1, 0, 1)");
        // Quotation 12 has the highest number and the earliest date, so the list's order shows
        // which of the two it goes by.
        TestDatabases::exec("insert into cotizaciones_pc (nu_cotizacion, fecha, cedula, subtotal, "
                            "iva, total) values (3, '2026-03-09', 'V-200', 1, 0, 1), "
                            "(12, '2026-01-01', 'V-100', 1, 0, 1), "
                            "(5, '2026-02-01', 'V-999', 1, 0, 1)");
        TestDatabases::exec("insert into especies (idespeciepk, especie) values (1, 'Canino')");
        TestDatabases::exec(
            "insert into razas (idrazapk, raza, idespeciepk) values (1, 'Mestizo', 1)");
        // Animal 3 has a breed of no row: found by the search, not invoiced for.
        TestDatabases::exec("insert into mascotas (idmascota, nombre, chip, cedulafk, idrazafk, "
                            "idespeciefk) values (1, 'Toby', 'C-55', 'V-100', 1, 1), "
                            "(2, 'Nala', 'C-56', 'V-200', 1, 1), "
                            "(3, 'Kira', null, 'V-100', 9, 1)");
        // Two users share a name: the first by number is the provider.
        TestDatabases::exec("insert into usuarios (id_usuario, login, clave, nombre_usuario, tipo, "
                            "pfijo) values (4, 'ana', 'x', 'Ana Rojas', 'FIJO', 12.5), "
                            "(7, 'luis', 'x', 'Luis Parra', null, null), "
                            "(9, 'ana2', 'x', 'Ana Rojas', 'B', null)");
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    // Newest first, registered owners only; a criterion matches its column anywhere, the
    // key that of the documents' own header.
    void aCustomersDocuments_data()
    {
        QTest::addColumn<LecturasVenta::Documentos>("lista");
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("numeros");
        using D = LecturasVenta::Documentos;
        QTest::newRow("every pending invoice") << D::PorCobrar << ""
                                               << ""
                                               << "7 4 9";
        // A criterion with an empty word does not filter, and gives the same list as no criterion.
        QTest::newRow("every surname") << D::PorCobrar << "Apellido"
                                       << ""
                                       << "7 4 9";
        // "10" is inside both V-100 and E-3100, so the match is not tied to the start of the key.
        QTest::newRow("key anywhere") << D::PorCobrar << "Cédula"
                                      << "10"
                                      << "7 4";
        QTest::newRow("name anywhere") << D::PorCobrar << "Nombre"
                                       << "os"
                                       << "7";
        QTest::newRow("surname anywhere") << D::PorCobrar << "Apellido"
                                          << "ar"
                                          << "9";
        // The % typed is searched for as a character. No name holds one, so the list is empty;
        // taken as a wildcard it would bring back every invoice.
        QTest::newRow("a wildcard is a letter") << D::PorCobrar << "Nombre"
                                                << "%"
                                                << "";
        QTest::newRow("every quotation") << D::Cotizaciones << ""
                                         << ""
                                         << "12 3";
        QTest::newRow("a quotation by key") << D::Cotizaciones << "Cédula"
                                            << "V-2"
                                            << "3";
    }
    void aCustomersDocuments()
    {
        QFETCH(LecturasVenta::Documentos, lista);
        QFETCH(QString, criterio);
        QFETCH(QString, palabra);
        QFETCH(QString, numeros);
        const RecordsetPtr r = LecturasVenta::documentosCliente(lista, criterio, palabra);
        QCOMPARE(primeras(r), numeros);
    }

    void theColumnsAListShows()
    {
        // "V-1" matches V-100 alone, so the list has one row and the end must follow it.
        const RecordsetPtr r =
            LecturasVenta::documentosCliente(LecturasVenta::Documentos::PorCobrar, "Cédula", "V-1");
        QVERIFY(!r->eof());
        QStringList fila;
        // The first five columns are compared as text and the rest as numbers, so that 11.20 and
        // 11.2 count as equal. The second loop runs to the last column, and one added to the list
        // would fail the comparison.
        for (int c = 0; c < 5; ++c)
            fila << r->field(c).toString();
        for (int c = 5; c < r->columnCount(); ++c)
            fila << QString::number(r->field(c).toDouble());
        QCOMPARE(fila,
                 QStringList({"4", "2026-03-02", "Ana", "Rojas", "V-100", "10", "1.2", "11.2"}));
        r->moveNext();
        QVERIFY(r->eof());
    }

    // Toby has no "a" in his name, and Kira has no chip, so each search leaves somebody out. The
    // word "roj" finds Rojas, so case does not matter here, unlike in the search for a provider by
    // name.
    void theAnimalSearch_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("ids");
        QTest::newRow("owner's key") << "Cédula Propietario"
                                     << "100"
                                     << "1 3";
        QTest::newRow("animal's name") << "Nombre Mascota"
                                       << "a"
                                       << "2 3";
        QTest::newRow("chip") << "Chip"
                              << "56"
                              << "2";
        QTest::newRow("owner's name") << "Nombre Propietario"
                                      << "Luis"
                                      << "2";
        QTest::newRow("owner's surname") << "Apellido Propietario"
                                         << "roj"
                                         << "1 3";
        // An unknown criterion gives an empty list, neither an error nor every animal.
        QTest::newRow("no such criterion") << "Raza"
                                           << "a"
                                           << "";
    }
    void theAnimalSearch()
    {
        QFETCH(QString, criterio);
        QFETCH(QString, palabra);
        QFETCH(QString, ids);
        const RecordsetPtr r = LecturasVenta::mascotas(criterio, palabra);
        QStringList found = primeras(r).split(' ', Qt::SkipEmptyParts);
        // The order of the animals is not what is tested, so the ids are sorted before comparing.
        // They are sorted as text, which equals the order by number while they have one digit.
        found.sort();
        QCOMPARE(found.join(' '), ids);
    }

    // The animal a sale is invoiced for needs its breed, species and owner rows.
    void anAnimalInvoicedFor()
    {
        const RecordsetPtr toby = LecturasVenta::mascotaFacturada(1);
        QVERIFY(!toby->eof());
        QCOMPARE(toby->field(0).toString(), QString("V-100"));
        QCOMPARE(toby->field(1).toString(), QString("Toby"));
        // Kira's breed number, 9, has no row in razas. The read for the invoice finds nothing,
        // while the plain read of the animal still does.
        QVERIFY(LecturasVenta::mascotaFacturada(3)->eof());
        QVERIFY(!LecturasVenta::mascota(3)->eof());
    }

    // A failed read leaves neither the grid nor the shared recordset with the rows of before.
    void aListThatFailsShowsNothing()
    {
        RecordsetModel grid;
        RecordsetPtr compartido;
        LecturasVenta::mostrar(grid, compartido, [] {
            return LecturasVenta::documentosCliente(LecturasVenta::Documentos::PorCobrar, {}, {});
        });
        QCOMPARE(grid.rowCount(), 3);
        // Keeping the old recordset alive makes the later comparison sound, as its address cannot
        // be reused for the new one.
        const RecordsetPtr antes = compartido;
        bool raised = false;
        try {
            LecturasVenta::mostrar(grid, compartido, [] {
                return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, "select * from no_hay");
            });
        } catch (const DbError &) {
            raised = true;
        }
        // mostrar() does not swallow the error: it empties the grid and still lets the DbError
        // reach its caller.
        QVERIFY(raised);
        QCOMPARE(grid.rowCount(), 0);
        // The shared pointer is not left null but holds a new, closed recordset, the same one the
        // grid has, so both sides agree that there is nothing to show.
        QVERIFY(compartido && compartido != antes && !compartido->isOpen());
        QCOMPARE(grid.recordset(), compartido);
    }

    // The provider of a name exactly as chosen, from the users' snapshot; a search of the
    // providers' frame leaves its list in the grid and every user in the snapshot again.
    void theProviderOfAName_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("id"); // 0: none
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<double>("pfijo");
        QTest::newRow("the first of a shared name") << "Ana Rojas" << 4 << "FIJO" << 12.5;
        QTest::newRow("no type, no percentage") << "Luis Parra" << 7 << "" << 0.0;
        QTest::newRow("another case") << "ana rojas" << 0 << "" << 0.0;
        QTest::newRow("a trailing blank") << "Luis Parra " << 0 << "" << 0.0;
        QTest::newRow("nobody") << "" << 0 << "" << 0.0;
    }
    void theProviderOfAName()
    {
        QFETCH(QString, nombre);
        QFETCH(int, id);
        QFETCH(QString, tipo);
        QFETCH(double, pfijo);
        RecordsetModel grid;
        // The search for "Luis" runs before every lookup, so a filter left on the shared snapshot
        // would show: Ana Rojas could not be found, and the count below would be 1 and not 3.
        LecturasVenta::mostrarProveedores(grid, "Luis");
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(Compartidos::usuarios()->recordCount(), 3);
        const std::optional<LecturasVenta::Proveedor> p = LecturasVenta::proveedorDeNombre(nombre);
        // An absent provider is turned into 0, which no inserted user has as a number, so one
        // comparison covers both outcomes.
        QCOMPARE(p ? p->idUsuario : 0, id);
        if (p) {
            QCOMPARE(p->tipo, tipo);
            QCOMPARE(p->pfijo, pfijo);
        }
    }
    // Puts an unopened recordset in the place of the shared one and asks for a name that exists,
    // so the empty answer is due to the closed snapshot. The snapshot of before is then put back,
    // as it is shared by the whole process.
    void noProviderWhileTheSnapshotIsClosed()
    {
        const RecordsetPtr antes = Compartidos::usuarios();
        Compartidos::usuarios() = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        QVERIFY(!LecturasVenta::proveedorDeNombre("Ana Rojas"));
        Compartidos::usuarios() = antes;
    }
};

// The guiless main creates no GUI application, which is enough because the grid here is only a
// model with no view on it.
QTEST_GUILESS_MAIN(TstLecturasVenta)
#include "tst_lecturas_venta.moc"
