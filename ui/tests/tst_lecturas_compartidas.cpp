#include "Compartidos.h"
#include "LecturasCompartidas.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QTest>

// The users that the consultation and the diagnosis sheet offer as
// veterinarians, read from the users' shared snapshot.
class TstLecturasCompartidas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        TestDatabases::reset({"usuarios"});
        TestDatabases::exec(
            "insert into usuarios (id_usuario, login, clave, nombre_usuario, nivel, dato1, dato2, "
            "profesion) values (1, 'ana', 'h1', 'Ana', 'Medico', 'MV-1', 'X', 'Veterinaria'), "
            "(2, 'luis', 'h2', 'Luis', 'Recepcion', null, null, null), "
            "(3, 'eva', 'h3', 'Eva', 'medico', null, null, null), "
            "(4, 'bea', 'h4', 'Bea', 'Medico', null, null, null)");
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Abrir(QStringLiteral("usuarios"));
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }

    // Only the level "Medico" as written, in the snapshot's order.
    void theVeterinariansAreTheUsersOfLevelMedico()
    {
        QCOMPARE(LecturasCompartidas::veterinarios(), QStringList({"Ana", "Bea"}));
    }

    // A user is found by his name letter for letter, with what the session
    // takes from him; the snapshot is left on its first row.
    void aUserIsFoundByHisExactName_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("id"); // 0: none
        QTest::newRow("as stored") << "Ana" << 1;
        QTest::newRow("another level") << "Luis" << 2;
        QTest::newRow("other capitals") << "ana" << 0;
        QTest::newRow("trailing blank") << "Ana " << 0;
        QTest::newRow("unknown") << "Zoe" << 0;
    }
    void aUserIsFoundByHisExactName()
    {
        QFETCH(QString, nombre);
        QFETCH(int, id);
        const std::optional<LecturasCompartidas::Usuario> u = LecturasCompartidas::usuario(nombre);
        QCOMPARE(u ? u->id : 0, id);
        if (id == 1) {
            QCOMPARE(u->nombre, QStringLiteral("Ana"));
            QCOMPARE(u->nivel, QStringLiteral("Medico"));
            QCOMPARE(u->dato1, QStringLiteral("MV-1"));
            QCOMPARE(u->dato2, QStringLiteral("X"));
            QCOMPARE(u->profesion, QStringLiteral("Veterinaria"));
            QCOMPARE(u->clave, QStringLiteral("h1"));
        }
        QCOMPARE(Compartidos::usuarios()->position(), 0);
    }
};

QTEST_GUILESS_MAIN(TstLecturasCompartidas)
#include "tst_lecturas_compartidas.moc"
