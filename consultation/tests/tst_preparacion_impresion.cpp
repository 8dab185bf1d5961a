#include "DbError.h"
#include "Historia.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "PreparacionImpresion.h"
#include "TestDatabases.h"

#include <QTest>

namespace {

FichaConsulta ficha(const QString &sintomas)
{
    FichaConsulta f;
    f.historia = QStringLiteral("40");
    f.consulta = QStringLiteral("3");
    f.fecha = QDate(2025, 4, 2);
    f.hora = QTime(10, 30);
    f.sintomas = sintomas;
    f.paciente = QStringLiteral("Max");
    f.veterinario = QStringLiteral("Dr. Soto");
    return f;
}

// The staged rows, reminder and symptoms of each, by reminder number.
QStringList staged()
{
    return TestDatabases::scalar("select group_concat(concat(nombre_recordatorio, '/', sintomas) "
                                 "order by nrorecordatorio separator '|') from consulta_rep",
                                 false)
        .toString()
        .split('|', Qt::SkipEmptyParts);
}

} // namespace

class TstPreparacionImpresion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        TestDatabases::reset({"recordatorios", "usuarios", "consulta_rep"});
        // Two pending reminders of history 40, whatever the case of their
        // status; one applied, one of another history.
        TestDatabases::exec(
            "insert into recordatorios (idrecordatorio, nombre, fecha, fecha2, status, "
            "idhistoria, nrorecordatorio) values "
            "(11, 'ANTIRRABICA', '2025-01-10', '2026-01-10', 'Por aplicar', 40, 1), "
            "(12, 'PARVOVIRUS', '2025-02-01', '2025-03-03', 'POR APLICAR', 40, 2), "
            "(13, 'MOQUILLO', '2024-02-01', '2024-03-03', 'aplicado', 40, 3), "
            "(14, 'TOS DE LAS PERRERAS', '2025-02-01', '2025-03-03', 'Por aplicar', 41, 1)");
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
    }
    void cleanup()
    {
        TestDatabases::exec("drop trigger if exists recordatorio_rechazado", false);
        Modulo_Abrir::cerrarTodo();
    }

    // The sheet is emptied and filled in one transaction: a row refused
    // half-way leaves the sheet staged before, whole.
    void aRowRefusedHalfWayKeepsTheSheetStagedBefore()
    {
        PreparacionImpresion::hoja(ficha(QStringLiteral("Tos")));
        const QStringList antes{"ANTIRRABICA/Tos", "PARVOVIRUS/Tos"};
        QCOMPARE(staged(), antes);

        TestDatabases::exec("create trigger recordatorio_rechazado before insert on consulta_rep "
                            "for each row begin if new.nombre_recordatorio = 'PARVOVIRUS' then "
                            "signal sqlstate '45000' set message_text = 'fila rechazada'; end if; "
                            "end",
                            false);
        QString fallo;
        try {
            PreparacionImpresion::hoja(ficha(QStringLiteral("Fiebre")));
        } catch (const DbError &e) {
            fallo = e.description();
        }
        QVERIFY2(fallo.contains("fila rechazada"), qPrintable(fallo));
        QCOMPARE(staged(), antes);
    }

    // Users' names compare without case on the server; the one printed has
    // exactly the name shown, the first of them by number.
    void theVeterinarianIsTheUserOfThatExactName_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("datos");
        QTest::newRow("the user logged in")
            << "Dr. Soto" << QStringList{"Médico Veterinario", "CMV-1", "MSAS-1"};
        QTest::newRow("another user, first of that name")
            << "dra. ruiz" << QStringList{"Médica Veterinaria", "CMV-3", "MSAS-3"};
        QTest::newRow("only in another case") << "DR. NADIE" << QStringList{"", "", ""};
        QTest::newRow("no such user") << "Dr. Otro" << QStringList{"", "", ""};
    }
    void theVeterinarianIsTheUserOfThatExactName()
    {
        QFETCH(QString, nombre);
        QFETCH(QStringList, datos);
        TestDatabases::exec(
            "insert into usuarios (id_usuario, login, clave, nombre_usuario, profesion, dato1, "
            "dato2) values "
            "(2, 'ruiz1', 'x', 'DRA. RUIZ', 'Bioanalista', 'CMV-2', 'MSAS-2'), "
            "(3, 'ruiz2', 'x', 'dra. ruiz', 'Médica Veterinaria', 'CMV-3', 'MSAS-3'), "
            "(4, 'ruiz3', 'x', 'dra. ruiz', 'Pasante', 'CMV-4', 'MSAS-4'), "
            "(5, 'nadie', 'x', 'Dr. Nadie', 'Médico Veterinario', 'CMV-5', 'MSAS-5'), "
            "(6, 'soto', 'x', 'Dr. Soto', 'Otra', 'CMV-6', 'MSAS-6')");
        Module_variable &s = sesion();
        s.Nombre_Usuario = QStringLiteral("Dr. Soto");
        s.Profesion_Usuario = QStringLiteral("Médico Veterinario");
        s.Dato1_Usuario = QStringLiteral("CMV-1");
        s.Dato2_Usuario = QStringLiteral("MSAS-1");
        const PreparacionImpresion::Veterinario v = PreparacionImpresion::veterinario(nombre);
        QCOMPARE((QStringList{v.profesion, v.dato1, v.dato2}), datos);
    }

    // The prescription carries its owner's home address, read by his key:
    // as many rows and bytes among 2,000 owners as among 200.
    void theOwnersAddressIsReadByHisKey()
    {
        FichaConsulta f = ficha(QStringLiteral("Tos"));
        f.cedula = QStringLiteral("V-100007");
        QList<qint64> leidas;
        const QList<Historia::Envio> envios = Historia::porTamano(
            [&] {
                const qint64 antes = Historia::filasLeidas();
                PreparacionImpresion::recipe(f);
                leidas << Historia::filasLeidas() - antes;
            },
            [] {}, {200, 2000}, Historia::llenarClientes);
        // A walk of the owners would read some 1,800 rows more among 2,000; a
        // row or two either way is the server's own bookkeeping.
        QVERIFY2(qAbs(leidas[1] - leidas[0]) <= 5 && leidas[1] < 200,
                 qPrintable(QStringLiteral("%1 then %2 rows").arg(leidas[0]).arg(leidas[1])));
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        QCOMPARE(TestDatabases::scalar("select direccion from consulta_rep", false).toString(),
                 QString("Calle larga de la ciudad"));
    }
};

QTEST_GUILESS_MAIN(TstPreparacionImpresion)
#include "tst_preparacion_impresion.moc"
