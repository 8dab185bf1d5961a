#include "ClientesDatos.h"
#include "DbError.h"
#include "EscriturasFila.h"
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
