#include "DbError.h"
#include "EscriturasFila.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QSqlQuery>
#include <QTest>

using namespace Modulo_Abrir;

namespace {

// The six writes of a registry window, each on the row named "B" (a new row
// "C" for the two that add): three through the table's shared recordset, three
// on the row read by its key.
enum class Escritura { Agregar, Escribir, Borrar, AgregarFila, EscribirFila, BorrarFila };

bool enCompartido(Escritura e)
{
    return e == Escritura::Agregar || e == Escritura::Escribir || e == Escritura::Borrar;
}

const QString tipos = QStringLiteral("tipoconsultas");

// The table's shared recordset, as a data module keeping a small catalogue
// whole hands it to these writes.
RecordsetPtr &compartido()
{
    return rs(QStringLiteral("rs_tipoconsultas"));
}

QVariant idDe(const QString &nombre)
{
    return TestDatabases::scalar(
        QString("select id from tipoconsultas where binary nombre = '%1'").arg(nombre));
}

// The names as the server holds them, in id order.
QString guardados()
{
    QStringList out;
    QSqlQuery q(TestDatabases::server());
    q.exec("select nombre from tipoconsultas order by id");
    while (q.next())
        out << q.value(0).toString();
    return out.join(' ');
}

// The names the shared recordset holds, in its order; it is left on its
// first row.
QString enCopia()
{
    Recordset &r = *compartido();
    QStringList out;
    for (r.moveFirst(); !r.eof(); r.moveNext())
        out << r.field("nombre").toString();
    r.moveFirst();
    return out.join(' ');
}

Resultado<void> escribir(Escritura e, const QVariant &id, const QString &nombre = "Z")
{
    const EscriturasFila::Campos campos{{"nombre", nombre}};
    switch (e) {
    case Escritura::Agregar:
        EscriturasFila::agregar(compartido(), {{"nombre", "C"}});
        return {};
    case Escritura::Escribir:
        return EscriturasFila::escribir(compartido(), "id", id, campos);
    case Escritura::Borrar:
        return EscriturasFila::borrar(compartido(), "id", id);
    case Escritura::AgregarFila: {
        const RecordsetPtr r = EscriturasFila::agregarFila(tipos, {{"nombre", "C"}});
        // The row as written, its number included.
        if (r->field("id") != idDe("C") || r->field("nombre").toString() != "C")
            return Rechazo{"the new row is not the one stored"};
        return {};
    }
    case Escritura::EscribirFila:
        return EscriturasFila::escribirFila(tipos, "id", id, campos);
    case Escritura::BorrarFila:
        return EscriturasFila::borrarFila(tipos, "id", id);
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Escritura)

class TstEscriturasFila : public QObject
{
    Q_OBJECT

    void todas()
    {
        QTest::addColumn<Escritura>("escritura");
        QTest::addColumn<QString>("despues"); // the names stored once it is done
        QTest::newRow("add to the shared recordset") << Escritura::Agregar << "A B C";
        QTest::newRow("change in the shared recordset") << Escritura::Escribir << "A Z";
        QTest::newRow("delete from the shared recordset") << Escritura::Borrar << "A";
        QTest::newRow("add a row") << Escritura::AgregarFila << "A B C";
        QTest::newRow("change the row of the key") << Escritura::EscribirFila << "A Z";
        QTest::newRow("delete the row of the key") << Escritura::BorrarFila << "A";
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Conectar_Servidor();
    }
    void init()
    {
        TestDatabases::reset({tipos});
        TestDatabases::exec("insert into tipoconsultas (nombre) values ('A'), ('B')");
        TestDatabases::exec("drop trigger if exists tipos_cerrados");
        Abrir(tipos);
    }
    void cleanupTestCase()
    {
        TestDatabases::exec("drop trigger if exists tipos_cerrados");
        cerrarTodo();
    }

    // Each write stores its row, and a shared recordset holds what the server
    // does.
    void eachWriteStoresItsRow_data() { todas(); }
    void eachWriteStoresItsRow()
    {
        QFETCH(Escritura, escritura);
        QFETCH(QString, despues);
        QVERIFY(!escribir(escritura, idDe("B")).rechazado());
        QCOMPARE(guardados(), despues);
        if (enCompartido(escritura))
            QCOMPARE(enCopia(), despues);
    }

    // A row deleted elsewhere after the shared recordset read it, or a key no
    // row holds, is refused in the words of a row gone, and nothing is
    // written.
    void aRowGoneIsRefused_data()
    {
        QTest::addColumn<Escritura>("escritura");
        QTest::addColumn<bool>("nula"); // a null key rather than a row deleted
        for (Escritura e : {Escritura::Escribir, Escritura::Borrar, Escritura::EscribirFila,
                            Escritura::BorrarFila}) {
            const QByteArray n = QByteArray::number(int(e));
            QTest::newRow("deleted elsewhere " + n) << e << false;
            QTest::newRow("null key " + n) << e << true;
        }
    }
    void aRowGoneIsRefused()
    {
        QFETCH(Escritura, escritura);
        QFETCH(bool, nula);
        const QVariant id = idDe("B");
        if (!nula)
            TestDatabases::exec("delete from tipoconsultas where nombre = 'B'");
        const Resultado<void> r = escribir(escritura, nula ? QVariant() : id);
        QVERIFY(r.rechazado());
        QCOMPARE(r.rechazo().texto, DbError::filaNoEncontrada().description());
        QCOMPARE(guardados(), QString(nula ? "A B" : "A"));
        if (enCompartido(escritura))
            QVERIFY(!compartido()->editing());
    }

    // The server refusing the write inside its transaction leaves the table
    // and the shared recordset as they were, with no pending row.
    void aFailureInsideTheTransactionLeavesNothing_data() { todas(); }
    void aFailureInsideTheTransactionLeavesNothing()
    {
        QFETCH(Escritura, escritura);
        const char *cuando =
            escritura == Escritura::Agregar || escritura == Escritura::AgregarFila ? "insert"
            : escritura == Escritura::Borrar || escritura == Escritura::BorrarFila ? "delete"
                                                                                   : "update";
        TestDatabases::exec(QString("create trigger tipos_cerrados before %1 on tipoconsultas for "
                                    "each row signal sqlstate '45000' set message_text = "
                                    "'tipos cerrados'")
                                .arg(cuando));
        bool fallo = false;
        try {
            escribir(escritura, idDe("B"));
        } catch (const DbError &e) {
            fallo = e.description().contains("tipos cerrados");
        }
        TestDatabases::exec("drop trigger tipos_cerrados");
        QVERIFY(fallo);
        QCOMPARE(guardados(), QString("A B"));
        if (enCompartido(escritura)) {
            QVERIFY(!compartido()->editing());
            QCOMPARE(enCopia(), QString("A B"));
            // And the next write through it goes through.
            QVERIFY(!escribir(escritura, idDe("B")).rechazado());
        }
    }
};

QTEST_GUILESS_MAIN(TstEscriturasFila)
#include "tst_escrituras_fila.moc"
