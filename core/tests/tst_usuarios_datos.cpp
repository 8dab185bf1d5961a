#include "Compartidos.h"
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

// Users of several levels, read into the users' shared snapshot: the
// consultation offers those of level "Medico" as veterinarians.
void sembrarVeterinarios()
{
    TestDatabases::reset({"usuarios"});
    TestDatabases::exec(
        "insert into usuarios (id_usuario, login, clave, nombre_usuario, nivel, dato1, dato2, "
        "profesion) values (1, 'ana', 'h1', 'Ana', 'Medico', 'MV-1', 'X', 'Veterinaria'), "
        "(2, 'luis', 'h2', 'Luis', 'Recepcion', null, null, null), "
        "(3, 'eva', 'h3', 'Eva', 'medico', null, null, null), "
        "(4, 'bea', 'h4', 'Bea', 'Medico', null, null, null), "
        "(5, 'sin', 'h5', null, 'Medico', null, null, null)");
    Modulo_Abrir::Abrir(QStringLiteral("usuarios"));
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

    // The staff registry refuses a user whose identity number or login another user has; the
    // user being changed does not count against himself.
    void aDuplicateIsAnotherUsersNumberOrLogin_data()
    {
        QTest::addColumn<qint64>("cedula");
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("excepto"); // 0: a new user
        QTest::addColumn<bool>("duplicado");
        QTest::newRow("another's number") << qint64(5000) << "nuevo" << 0 << true;
        QTest::newRow("another's login") << qint64(1) << "luis" << 0 << true;
        QTest::newRow("the login in other case") << qint64(1) << "LUIS" << 0 << false;
        QTest::newRow("his own number and login") << qint64(5000) << "ana" << ana << false;
        QTest::newRow("changed to another's login") << qint64(5000) << "luis" << ana << true;
        // Luis has no number: none is ever equal to it.
        QTest::newRow("a number nobody has") << qint64(0) << "nuevo" << 0 << false;
    }
    void aDuplicateIsAnotherUsersNumberOrLogin()
    {
        QFETCH(qint64, cedula);
        QFETCH(QString, login);
        QFETCH(int, excepto);
        QFETCH(bool, duplicado);
        TestDatabases::exec("update usuarios set cedula = 5000 where id_usuario = 101");
        QCOMPARE(UsuariosDatos::duplicado(cedula, login,
                                          excepto ? std::optional<int>(excepto) : std::nullopt),
                 duplicado);
    }

    // A user picked is read from the shared snapshot by number; a change or a deletion of a
    // user another workstation deleted since is refused, nothing written.
    void theUserPickedIsReadAndWrittenByNumber()
    {
        const std::optional<UsuariosDatos::Usuario> u = UsuariosDatos::usuario(ana);
        QVERIFY(u);
        QCOMPARE(u->id, ana);
        QCOMPARE(u->login.toString(), QString("ana"));
        QCOMPARE(u->nombre.toString(), QString("Ana"));
        QCOMPARE(u->nivel.toString(), QString("Admin"));
        QVERIFY(!UsuariosDatos::usuario(999));

        TestDatabases::exec("delete from usuarios where id_usuario = 102");
        QVERIFY(UsuariosDatos::borrar(luis).rechazado());
        QVERIFY(UsuariosDatos::escribir(luis, {{"nombre_usuario", "Otro"}}).rechazado());
        QCOMPARE(TestDatabases::scalar("select count(*) from usuarios").toInt(), 1);

        QVERIFY(!UsuariosDatos::escribir(ana, {{"nombre_usuario", "Ana María"}}).rechazado());
        QCOMPARE(TestDatabases::scalar("select nombre_usuario from usuarios where id_usuario = 101")
                     .toString(),
                 QString("Ana María"));
        UsuariosDatos::agregar({{"login", "eva"}, {"clave", "$hash$Eva"}, {"nivel", "Usuario"}});
        QCOMPARE(TestDatabases::scalar("select count(*) from usuarios where login = 'eva'").toInt(),
                 1);
        QVERIFY(!UsuariosDatos::borrar(ana).rechazado());
        QCOMPARE(storedClave(ana), QString());
    }

    // Only the level "Medico" as written, in the snapshot's order.
    void theVeterinariansAreTheUsersOfLevelMedico()
    {
        sembrarVeterinarios();
        QCOMPARE(UsuariosDatos::veterinarios(), QStringList({"Ana", "Bea", ""}));
    }

    // A user is found by his name letter for letter, with what the session
    // takes from him and the hash the password asked is checked against; the
    // snapshot is left on its first row.
    void aUserIsFoundByHisExactName_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("id"); // 0: none
        QTest::newRow("as stored") << "Ana" << 1;
        QTest::newRow("another level") << "Luis" << 2;
        QTest::newRow("other capitals") << "ana" << 0;
        QTest::newRow("trailing blank") << "Ana " << 0;
        QTest::newRow("unknown") << "Zoe" << 0;
        // The blank entry a user without a name leaves in the list is nobody's name.
        QTest::newRow("no name") << "" << 0;
    }
    void aUserIsFoundByHisExactName()
    {
        QFETCH(QString, nombre);
        QFETCH(int, id);
        sembrarVeterinarios();
        const std::optional<UsuariosDatos::ConClave> u = UsuariosDatos::conClave(nombre);
        QCOMPARE(u ? u->usuario.id : 0, id);
        if (id == 1) {
            QCOMPARE(u->usuario.nombre.toString(), QStringLiteral("Ana"));
            QCOMPARE(u->usuario.nivel.toString(), QStringLiteral("Medico"));
            QCOMPARE(u->usuario.dato1.toString(), QStringLiteral("MV-1"));
            QCOMPARE(u->usuario.dato2.toString(), QStringLiteral("X"));
            QCOMPARE(u->usuario.profesion.toString(), QStringLiteral("Veterinaria"));
            QCOMPARE(u->clave, QStringLiteral("h1"));
        }
        QCOMPARE(Compartidos::usuarios()->position(), 0);
    }
};

QTEST_GUILESS_MAIN(TstUsuariosDatos)
#include "tst_usuarios_datos.moc"
