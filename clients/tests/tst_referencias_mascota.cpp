#include "ClientesDatos.h"
#include "EscriturasFila.h"
#include "ListaCatalogo.h"
#include "Modulo_Abrir.h"
#include "ReferenciasMascota.h"
#include "TestDatabases.h"

#include <QTest>

namespace {

QString razas()
{
    // A new breed's number is the server's: it shows as "n".
    return TestDatabases::scalar("select group_concat(concat(if(idrazapk < 4, idrazapk, 'n'), "
                                 "':', raza, ':', ifnull(idespeciepk, '-')) order by idrazapk "
                                 "separator ' ') from razas")
        .toString();
}

} // namespace

// The species and breeds as the registries and the animal window read them
// from their shared snapshots, and the breeds' writes through them.
class TstReferenciasMascota : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        TestDatabases::reset({"especies", "razas"});
        TestDatabases::exec("insert into especies (idespeciepk, especie, descripcion) values "
                            "(1, 'Perro', 'Canino'), (2, 'Gato', null)");
        // Breed 2's species is gone; breed 3 never had one.
        TestDatabases::exec("insert into razas (idrazapk, raza, descripcion, idespeciepk) values "
                            "(1, 'Poodle', 'Rizado', 1), (2, 'Mestizo', '', 9), "
                            "(3, 'Criollo', null, null)");
        Modulo_Abrir::Conectar_Servidor();
        ClientesDatos::releerEspecies();
        ClientesDatos::releerRazas();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }

    // A breed picked by its number comes with its species' name only where
    // that species is listed; a number no breed has gives none.
    void aBreedIsReadByItsNumber_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("especie"); // "-": none
        QTest::newRow("with its species") << 1 << true << "Poodle"
                                          << "Rizado"
                                          << "Perro";
        QTest::newRow("species not listed") << 2 << true << "Mestizo"
                                            << ""
                                            << "-";
        QTest::newRow("no species") << 3 << true << "Criollo"
                                    << ""
                                    << "-";
        QTest::newRow("unknown number") << 99 << false << ""
                                        << ""
                                        << "-";
    }
    void aBreedIsReadByItsNumber()
    {
        QFETCH(int, numero);
        QFETCH(bool, hay);
        QFETCH(QString, nombre);
        QFETCH(QString, descripcion);
        QFETCH(QString, especie);
        const std::optional<ReferenciasMascota::Raza> r = ReferenciasMascota::raza(numero);
        QCOMPARE(r.has_value(), hay);
        if (!r)
            return;
        QCOMPARE(r->nombre, nombre);
        QCOMPARE(r->descripcion, descripcion);
        QCOMPARE(r->especie.value_or(QStringLiteral("-")), especie);
    }

    // Names are looked up as stored, letter for letter, though the server's
    // comparison would take other capitals or a trailing blank for the same.
    void namesAreLookedUpExactly_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("raza");
        QTest::addColumn<QString>("especie"); // the species of that name's number, "-": none
        QTest::newRow("as stored") << "Poodle" << true << "-";
        QTest::newRow("other capitals") << "poodle" << false << "-";
        QTest::newRow("trailing blank") << "Poodle " << false << "-";
        QTest::newRow("a species") << "Gato" << false << "2";
        QTest::newRow("a species in capitals") << "GATO" << false << "-";
        QTest::newRow("empty") << "" << false << "-";
    }
    void namesAreLookedUpExactly()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, raza);
        QFETCH(QString, especie);
        QCOMPARE(ListaCatalogo::razas.filaDeNombre(nombre).has_value(), raza);
        const std::optional<int> n = ReferenciasMascota::numeroEspecie(nombre);
        QCOMPARE(n ? QString::number(*n) : QStringLiteral("-"), especie);
        // The lookups leave the snapshots on their first rows for the next reader.
        QCOMPARE(ListaCatalogo::especies.descrita(2)->nombre, QStringLiteral("Gato"));
        QCOMPARE(ListaCatalogo::especies.nombre(1), QStringLiteral("Perro"));
        QCOMPARE(ListaCatalogo::razas.nombre(QVariant()), QString());
    }

    // The breed's change and deletion reach the row of its number; a breed
    // another workstation deleted since the snapshot was read is refused in
    // the words of a row gone, and nothing is written.
    void theBreedsWritesReachTheirRow()
    {
        ClientesDatos::agregarRaza(QStringLiteral("Beagle"), QStringLiteral("Sabueso"), 1);
        QCOMPARE(razas(), QStringLiteral("1:Poodle:1 2:Mestizo:9 3:Criollo:- n:Beagle:1"));
        QVERIFY(!ClientesDatos::modificarRaza(2, QStringLiteral("Mestiza"), {}, 2).rechazado());
        QVERIFY(!ClientesDatos::eliminarRaza(3).rechazado());
        QCOMPARE(razas(), QStringLiteral("1:Poodle:1 2:Mestiza:2 n:Beagle:1"));

        TestDatabases::exec("delete from razas where idrazapk = 1");
        for (const Resultado<void> &r :
             {ClientesDatos::modificarRaza(1, QStringLiteral("Caniche"), {}, 1),
              ClientesDatos::eliminarRaza(1)}) {
            QVERIFY(r.rechazado());
            QCOMPARE(r.rechazo().texto, EscriturasFila::filaNoEncontrada().texto);
        }
        QCOMPARE(razas(), QStringLiteral("2:Mestiza:2 n:Beagle:1"));
    }
};

QTEST_GUILESS_MAIN(TstReferenciasMascota)
#include "tst_referencias_mascota.moc"
