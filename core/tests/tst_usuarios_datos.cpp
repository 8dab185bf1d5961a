#include "DbError.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"
#include "UsuariosDatos.h"

#include <QTest>

namespace {

// Empty when the user's row is gone.
QString storedClave(int id)
{
    return TestDatabases::scalar(
               QString("select ifnull((select clave from usuarios where id_usuario = %1), '')")
                   .arg(id))
        .toString();
}

} // namespace

class TstUsuariosDatos : public QObject
{
    Q_OBJECT
    // The stored hash is only a text here: the change compares it, never
    // verifies it.
    const int ana = 101, luis = 102;

private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        TestDatabases::reset({"usuarios"});
        TestDatabases::exec(
            "insert into usuarios (id_usuario, login, clave, nombre_usuario, nivel) "
            "values (101, 'ana', '$hash$Ana-1', 'Ana', 'Admin'), "
            "(102, 'luis', '$hash$Luis-1', 'Luis', 'Admin')");
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }
    void cleanupTestCase() { TestDatabases::reset({"usuarios"}); }

    // The password changes only over the hash that was read: one changed
    // meanwhile on another workstation (even in case only), or a user
    // deleted, is not written over and is said as a row not found.
    void thePasswordChangesOverTheHashRead_data()
    {
        QTest::addColumn<QString>("meanwhile"); // run on another connection after the read
        QTest::addColumn<QString>("expected");  // ana's hash after; empty: her row is gone
        QTest::addColumn<bool>("written");
        QTest::newRow("as read") << ""
                                 << "$hash$Nuevo" << true;
        QTest::newRow("changed since")
            << "update usuarios set clave = '$hash$Otro' where login = 'ana'"
            << "$hash$Otro" << false;
        QTest::newRow("changed in case only")
            << "update usuarios set clave = '$HASH$ANA-1' where login = 'ana'"
            << "$HASH$ANA-1" << false;
        QTest::newRow("deleted since") << "delete from usuarios where login = 'ana'"
                                       << "" << false;
    }
    void thePasswordChangesOverTheHashRead()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, expected);
        QFETCH(bool, written);
        const std::optional<QString> leida = UsuariosDatos::clave(ana);
        QCOMPARE(leida, std::optional<QString>("$hash$Ana-1"));
        if (!meanwhile.isEmpty())
            TestDatabases::exec(meanwhile);
        bool noEncontrada = false;
        try {
            UsuariosDatos::cambiarClave(ana, *leida, "$hash$Nuevo");
        } catch (const DbError &e) {
            noEncontrada = e.esFilaNoEncontrada();
        }
        QCOMPARE(noEncontrada, !written);
        QCOMPARE(storedClave(ana), expected);
        QCOMPARE(UsuariosDatos::clave(ana).value_or(QString()), expected);
        QCOMPARE(storedClave(luis), QString("$hash$Luis-1"));
    }
};

QTEST_GUILESS_MAIN(TstUsuariosDatos)
#include "tst_usuarios_datos.moc"
