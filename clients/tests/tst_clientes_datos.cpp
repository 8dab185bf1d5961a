#include "ClientesDatos.h"
#include "DbError.h"
#include "EscriturasFila.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QTest>

namespace {

QString propietarios()
{
    return TestDatabases::scalar("select group_concat(cedulapk order by cedulapk separator ' ') "
                                 "from propietarios")
        .toString();
}

int mascotas()
{
    return TestDatabases::scalar("select count(*) from mascotas where cedulafk = 'V-1'").toInt();
}

// The first column of every row the grid's model holds, in its order.
QString filas(const QAbstractItemModel &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.data(m.index(r, 0)).toString();
    return out.join(' ');
}

} // namespace

class TstClientesDatos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        TestDatabases::reset({"propietarios", "mascotas"});
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, status) values "
                            "('V-1', 'Ana', 'activo'), ('V-2', 'Luis', 'activo')");
        TestDatabases::exec("insert into mascotas (nombre, cedulafk) values ('Toby', 'V-1')");
        TestDatabases::exec("drop trigger if exists propietarios_guardados");
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }

    // The owner of exactly that key goes, his animals stay; a key no owner
    // holds exactly (deleted elsewhere, or in other capitals) is refused in
    // the words of a row gone, and nothing is deleted.
    void theOwnerOfTheKeyIsDeleted_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("antes"); // what another workstation did first
        QTest::addColumn<QString>("quedan");
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("deleted") << "V-1"
                                 << ""
                                 << "V-2" << false;
        QTest::newRow("deleted elsewhere") << "V-1"
                                           << "delete from propietarios where cedulapk = 'V-1'"
                                           << "V-2" << true;
        QTest::newRow("other capitals") << "v-1"
                                        << ""
                                        << "V-1 V-2" << true;
    }
    void theOwnerOfTheKeyIsDeleted()
    {
        QFETCH(QString, clave);
        QFETCH(QString, antes);
        QFETCH(QString, quedan);
        QFETCH(bool, rechazado);
        if (!antes.isEmpty())
            TestDatabases::exec(antes);
        const Resultado<void> r = ClientesDatos::eliminarPropietario(clave);
        QCOMPARE(r.rechazado(), rechazado);
        if (rechazado)
            QCOMPARE(r.rechazo().texto, EscriturasFila::filaNoEncontrada().texto);
        QCOMPARE(propietarios(), quedan);
        QCOMPARE(mascotas(), 1);
    }

    // The owners' searches of the registry and of the general search: a key
    // contained anywhere, a name by its beginning, a surname by its beginning
    // in the registry and contained anywhere in the general search, each in
    // the order of the index looked through; the word's own % matched as
    // itself; a field neither offers reads nothing.
    void theOwnersSearchesMatchAndOrderByTheirField_data()
    {
        QTest::addColumn<bool>("general");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("filas");
        // general: the general search's; otherwise the registry's.
        const auto caso = [](const char *nombre, bool general, const char *campo,
                             const char *palabra, const char *filas) {
            QTest::newRow(nombre) << general << QString(campo) << QString(palabra)
                                  << QString(filas);
        };
        caso("key contained", true, "Cédula", "-1", "V-1 V-12");
        caso("key contained, registry", false, "Cédula", "2", "V-12 V-2");
        caso("key contained, three characters", true, "Cédula", "v-1", "V-1 V-12");
        caso("key contained, three characters, registry", false, "Cédula", "-12", "V-12");
        caso("name begins, by name", true, "Nombre", "an", "V-1 V-12");
        caso("name never contained", true, "Nombre", "na", "");
        caso("surname contained, by key", true, "Apellido", "ez", "V-1 V-12 V-2");
        caso("surname begins, registry", false, "Apellido", "L", "V-2");
        caso("surname contained, registry", false, "Apellido", "ez", "");
        caso("a % as itself", true, "Cédula", "%", "");
        caso("another field", true, "Nombre Mascota", "a", "");
    }
    void theOwnersSearchesMatchAndOrderByTheirField()
    {
        QFETCH(bool, general);
        QFETCH(QString, campo);
        QFETCH(QString, palabra);
        QFETCH(QString, filas);
        TestDatabases::exec("update propietarios set apellido = 'Pérez' where cedulapk = 'V-1'");
        TestDatabases::exec("update propietarios set apellido = 'Lopez' where cedulapk = 'V-2'");
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, status) "
                            "values ('V-12', 'Anabel', 'Mendez', 'activo')");
        ModeloPaginas m;
        if (general)
            ClientesDatos::buscarPropietariosEnGeneral(m, campo, palabra);
        else
            ClientesDatos::buscarPropietarios(m, campo, palabra);
        QCOMPARE(::filas(m), filas);
    }

    // The animals whose name contains the word, with their owner's names.
    void theAnimalsAreFoundByAWordInTheirName()
    {
        ModeloPaginas m;
        ClientesDatos::buscarMascotas(m, "ob");
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.data(m.index(0, 1)).toString(), QString("Toby"));
        QCOMPARE(m.data(m.index(0, 2)).toString(), QString("Ana"));
        ClientesDatos::buscarMascotas(m, "ab");
        QCOMPARE(m.rowCount(), 0);
    }

    // The server refusing the delete inside its transaction leaves the owner.
    void aFailedDeleteLeavesTheOwner()
    {
        TestDatabases::exec("create trigger propietarios_guardados before delete on propietarios "
                            "for each row signal sqlstate '45000' set message_text = 'guardados'");
        bool fallo = false;
        try {
            ClientesDatos::eliminarPropietario("V-1");
        } catch (const DbError &e) {
            fallo = e.description().contains("guardados");
        }
        TestDatabases::exec("drop trigger propietarios_guardados");
        QVERIFY(fallo);
        QCOMPARE(propietarios(), QString("V-1 V-2"));
    }
};

QTEST_GUILESS_MAIN(TstClientesDatos)
#include "tst_clientes_datos.moc"
