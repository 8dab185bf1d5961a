#include "DbError.h"
#include "EscrituraRegistro.h"
#include "LecturasRegistro.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QSqlQuery>
#include <QTest>

using namespace Modulo_Abrir;

namespace {

const QString bloqueo = QStringLiteral("prueba_tipoconsultas");

// A record of the consultation types: a name (the key) and a description.
DescripcionRegistro tipos(bool conBloqueo = false)
{
    return {.tabla = "tipoconsultas",
            .columnaClave = "nombre",
            .columnasIdentidad = {"id"},
            .mensajeDuplicado = "El tipo ya existe",
            .revisarAlModificar = true,
            .revisarDuplicadoAlModificar = true,
            .bloqueoEscritura = conBloqueo ? bloqueo : QString()};
}

// The table as the server holds it now, "nombre|descripcion" by id.
QStringList filas()
{
    QStringList out;
    QSqlQuery q(TestDatabases::server());
    q.exec("select nombre, descripcion from tipoconsultas order by id");
    while (q.next())
        out << q.value(0).toString() + "|" + q.value(1).toString();
    return out;
}

// Seeds the table ("nombre|descripcion" each).
void sembrar(const QStringList &seed)
{
    TestDatabases::reset({"tipoconsultas"});
    for (const QString &s : seed) {
        const QStringList p = s.split('|');
        TestDatabases::exec(
            QString("insert into tipoconsultas (nombre, descripcion) values ('%1', '%2')")
                .arg(p[0], p[1]));
    }
}

// Where a save adds its row, as a record window gives it.
RecordsetPtr alta()
{
    return LecturasRegistro::paraAlta("tipoconsultas");
}

// The row of that id as the server holds it now, as a record window reads
// the row it shows; null when gone.
RecordsetPtr fila(const QVariant &id)
{
    return LecturasRegistro::fila("tipoconsultas", "id", id);
}

QVariant idDe(const QString &nombre)
{
    return TestDatabases::scalar(
        QString("select id from tipoconsultas where binary nombre = '%1'").arg(nombre));
}

bool bloqueoLibre()
{
    return TestDatabases::scalar(QString("select is_free_lock('%1')").arg(bloqueo)).toInt() == 1;
}

// The columns of a row as the window's boxes would set them.
std::function<void(Recordset &)> llenar(const QString &nombre, const QString &descripcion)
{
    return [=](Recordset &r) {
        r.setField("nombre", nombre);
        r.setField("descripcion", descripcion);
    };
}

} // namespace

class TstEscrituraRegistro : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Conectar_Servidor();
    }
    void cleanupTestCase() { cerrarTodo(); }

    // A save stores the row; under a lock the checks run while the lock is held, and it is free
    // once the save is done.
    void aSaveStoresTheRow_data()
    {
        QTest::addColumn<bool>("conBloqueo");
        QTest::newRow("without a lock") << false;
        QTest::newRow("under the lock") << true;
    }
    void aSaveStoresTheRow()
    {
        QFETCH(bool, conBloqueo);
        sembrar({"Control|Revision"});
        EscrituraRegistro e(tipos(conBloqueo));
        bool retenido = false;
        const Resultado<void> r = e.guardar({.clave = "Vacuna",
                                             .completo =
                                                 [&] {
                                                     retenido = !bloqueoLibre();
                                                     return true;
                                                 }},
                                            *alta(), llenar("Vacuna", "Anual"));
        QVERIFY(r);
        QCOMPARE(filas(), QStringList({"Control|Revision", "Vacuna|Anual"}));
        QCOMPARE(retenido, conBloqueo);
        QVERIFY(bloqueoLibre());
    }

    // The key is compared exactly, on the server as it stands: a row another
    // workstation stored meanwhile counts. A refused save says the window's
    // message and writes nothing.
    void aDuplicateKeyIsRefused_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("otraEstacion"); // "Control" stored by another workstation
        QTest::addColumn<bool>("rechazada");
        QTest::newRow("the same key") << "Control" << false << true;
        QTest::newRow("other case") << "control" << false << false;
        QTest::newRow("a trailing blank") << "Control " << false << false;
        QTest::newRow("stored elsewhere meanwhile") << "Control" << true << true;
    }
    void aDuplicateKeyIsRefused()
    {
        QFETCH(QString, clave);
        QFETCH(bool, otraEstacion);
        QFETCH(bool, rechazada);
        sembrar(otraEstacion ? QStringList() : QStringList{"Control|Revision"});
        if (otraEstacion)
            TestDatabases::exec("insert into tipoconsultas (nombre, descripcion) values "
                                "('Control', 'Revision')");
        EscrituraRegistro e(tipos());
        QStringList pasos;
        const Resultado<void> r = e.guardar({.clave = clave,
                                             .referencias = [&] { pasos << "referencias"; },
                                             .completo =
                                                 [&] {
                                                     pasos << "completo";
                                                     return true;
                                                 }},
                                            *alta(), llenar(clave, "Otra"));
        QCOMPARE(r.rechazado(), rechazada);
        if (rechazada) {
            QCOMPARE(r.rechazo().texto, QString("El tipo ya existe"));
            QCOMPARE(filas(), QStringList({"Control|Revision"}));
            QVERIFY(pasos.isEmpty()); // refused before the lookups and the required check
        } else {
            QCOMPARE(filas(), QStringList({"Control|Revision", clave + "|Otra"}));
            QCOMPARE(pasos, QStringList({"referencias", "completo"}));
        }
    }

    // A change writes the row of the identity shown, read by its key; its
    // own key is not another row's, another row's is.
    void aChangeWritesTheRowOfItsIdentity_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("rechazada");
        QTest::newRow("its own key") << "B" << false;
        QTest::newRow("a new key") << "C" << false;
        QTest::newRow("another row's key") << "A" << true;
    }
    void aChangeWritesTheRowOfItsIdentity()
    {
        QFETCH(QString, clave);
        QFETCH(bool, rechazada);
        sembrar({"A|1", "B|2"});
        EscrituraRegistro e(tipos());
        const QVariantList b{idDe("B")};
        const Resultado<void> r = e.modificar({.clave = clave, .identidad = b}, [&] {
            EscrituraRegistro::escribir(fila(b[0]), llenar(clave, "dos"));
        });
        QCOMPARE(r.rechazado(), rechazada);
        if (rechazada) {
            QCOMPARE(r.rechazo().texto, QString("El tipo ya existe"));
            QCOMPARE(filas(), QStringList({"A|1", "B|2"}));
        } else {
            QCOMPARE(filas(), QStringList({"A|1", clave + "|dos"}));
        }
    }

    // The required check of a save, and of a change where the description
    // asks for it, refuses after the lookups, with nothing written.
    void theRequiredCheckComesAfterTheLookups_data()
    {
        QTest::addColumn<bool>("alModificar");
        QTest::addColumn<bool>("revisarAlModificar");
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<bool>("rechazada");
        QTest::newRow("save") << false << false << QStringList{"referencias", "completo"} << true;
        QTest::newRow("change, checked")
            << true << true << QStringList{"referencias", "completo"} << true;
        QTest::newRow("change, not checked")
            << true << false << QStringList{"referencias", "escribir"} << false;
    }
    void theRequiredCheckComesAfterTheLookups()
    {
        QFETCH(bool, alModificar);
        QFETCH(bool, revisarAlModificar);
        QFETCH(QStringList, pasos);
        QFETCH(bool, rechazada);
        sembrar({"A|1"});
        DescripcionRegistro d = tipos();
        d.revisarAlModificar = revisarAlModificar;
        EscrituraRegistro e(d);
        QStringList hechos;
        const QVariantList a{idDe("A")};
        const EscrituraRegistro::Pasos p{.clave = "A2",
                                         .identidad = alModificar ? a : QVariantList(),
                                         .referencias = [&] { hechos << "referencias"; },
                                         .completo =
                                             [&] {
                                                 hechos << "completo";
                                                 return false;
                                             }};
        const Resultado<void> r =
            alModificar ? e.modificar(p,
                                      [&] {
                                          hechos << "escribir";
                                          EscrituraRegistro::escribir(fila(a[0]), llenar("A2", ""));
                                      })
                        : e.guardar(p, *alta(), llenar("A2", ""));
        QCOMPARE(hechos, pasos);
        QCOMPARE(r.rechazado(), rechazada);
        if (rechazada) {
            QCOMPARE(r.rechazo().texto, EscrituraRegistro::mensajeRequeridos);
            QCOMPARE(filas(), QStringList({"A|1"}));
        } else {
            QCOMPARE(filas(), QStringList({"A2|"}));
        }
    }

    // A delete removes the row of its identity; one gone meanwhile, or never
    // there, is a failure that deletes nothing.
    void aDeleteRemovesTheRowOfItsIdentity()
    {
        sembrar({"A|1", "B|2"});
        EscrituraRegistro::eliminar(fila(idDe("A")));
        QCOMPARE(filas(), QStringList({"B|2"}));

        const QVariant b = idDe("B");
        TestDatabases::exec("delete from tipoconsultas");
        TestDatabases::exec("insert into tipoconsultas (nombre, descripcion) values ('C', '3')");
        for (const QVariant &id : {b, QVariant(999)})
            QVERIFY_THROWS_EXCEPTION(DbError, EscrituraRegistro::eliminar(fila(id)));
        QCOMPARE(filas(), QStringList({"C|3"}));
    }

    // A failure of the database after the checks leaves nothing half done:
    // no row, the lock free, the new row's recordset not left holding a row
    // being added, so the next save through it stores exactly its own row.
    void aFailureMidwayLeavesNothingHalfDone_data()
    {
        QTest::addColumn<bool>("alModificar");
        QTest::newRow("a save whose row the table refuses") << false;
        QTest::newRow("a change whose second statement fails") << true;
    }
    void aFailureMidwayLeavesNothingHalfDone()
    {
        QFETCH(bool, alModificar);
        sembrar({"A|1"});
        EscrituraRegistro e(tipos(true));
        const QVariantList a{idDe("A")};
        const RecordsetPtr nueva = alta();
        if (alModificar) {
            // The row is changed, then a second write fails: the change goes with it.
            QVERIFY_THROWS_EXCEPTION(DbError, e.modificar({.clave = "A", .identidad = a}, [&] {
                EscrituraRegistro::escribir(fila(a[0]), llenar("A", "cambiado"));
                ejecutar(Conexion, "insert into tipoconsultas (id) values (?)", {a[0]});
            }));
        } else {
            QVERIFY_THROWS_EXCEPTION(DbError, e.guardar({.clave = "B"}, *nueva,
                                                        llenar("B", QString(46, 'x')))); // too long
            QVERIFY(!nueva->editing());
            QCOMPARE(nueva->recordCount(), 0);
        }
        QCOMPARE(filas(), QStringList({"A|1"}));
        QVERIFY(bloqueoLibre());

        QVERIFY(e.guardar({.clave = "B"}, *nueva, llenar("B", "2")));
        QCOMPARE(filas(), QStringList({"A|1", "B|2"}));
    }

    // A record named elsewhere is not deleted: the data module's count
    // refuses with the message given.
    void referencesRefuseADelete()
    {
        sembrar({"A|1", "B|2"});
        const EscrituraRegistro::Referencias contar = [](const QVariant &id) {
            return TestDatabases::scalar(
                       QString("select count(*) from tipoconsultas where id = %1 and nombre = 'A'")
                           .arg(id.toLongLong()))
                .toLongLong();
        };
        const Resultado<void> a =
            EscrituraRegistro::sinReferencias(contar, "Tiene consultas", idDe("A"));
        QVERIFY(a.rechazado());
        QCOMPARE(a.rechazo().texto, QString("Tiene consultas"));
        QVERIFY(EscrituraRegistro::sinReferencias(contar, "Tiene consultas", idDe("B")));
    }
};

QTEST_GUILESS_MAIN(TstEscrituraRegistro)
#include "tst_escritura_registro.moc"
