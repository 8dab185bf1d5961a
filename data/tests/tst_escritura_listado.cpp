#include "DbError.h"
#include "EscrituraListado.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

const QStringList columnas{"monto", "categoria", "fecha_inicio", "fecha_final"};

// What the staging holds as the other connections see it: its rows'
// categories in the order they were written.
QStringList staged()
{
    QSqlQuery q(TestDatabases::local());
    q.exec("select categoria from rpt_grafico order by monto");
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QVariantList fila(int n, const QString &categoria = {})
{
    return {n, categoria.isEmpty() ? QString("C%1").arg(n) : categoria, "2024-01-01", "2024-12-31"};
}

// The bytes the workstation database has sent the program's connection to it.
qint64 enviados()
{
    RecordsetPtr r =
        Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion_Local,
                               "select variable_value from information_schema.session_status "
                               "where variable_name = 'BYTES_SENT'");
    return r->field(0).toLongLong();
}

QStringList categorias(int desde, int hasta)
{
    QStringList out;
    for (int n = desde; n <= hasta; ++n)
        out << QString("C%1").arg(n);
    return out;
}

} // namespace

class TstEscrituraListado : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        TestDatabases::reset({"rpt_grafico"});
        TestDatabases::exec("insert into rpt_grafico (monto, categoria) values (0, 'anterior')",
                            false);
        Modulo_Abrir::Conectar_Local();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }

    // Every row goes in, a statement for each full batch and one for the
    // rest; nobody else sees any of them, nor the table emptied, before the
    // end.
    void theTableIsReplacedWhole_data()
    {
        QTest::addColumn<int>("filas");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("a full statement") << EscrituraListado::filasPorSentencia;
        QTest::newRow("two and a part") << 2 * EscrituraListado::filasPorSentencia + 1;
    }
    void theTableIsReplacedWhole()
    {
        QFETCH(int, filas);
        EscrituraListado e("rpt_grafico", columnas);
        QList<int> llenas;
        for (int n = 1; n <= filas; ++n)
            if (e.agregar(fila(n)))
                llenas << n;
        QList<int> esperadas;
        for (int n = EscrituraListado::filasPorSentencia; n <= filas;
             n += EscrituraListado::filasPorSentencia)
            esperadas << n;
        QCOMPARE(llenas, esperadas);
        QCOMPARE(staged(), QStringList{"anterior"});
        QCOMPARE(e.terminar(), filas);
        QCOMPARE(staged(), categorias(1, filas));
    }

    // A full statement is prepared once for the whole staging: the server
    // describes its 2,000 placeholders (some 50 KB) once, not for each
    // statement of rows.
    void aFullStatementIsDescribedOnce()
    {
        QList<qint64> bytes;
        for (int statements : {1, 4}) {
            const qint64 antes = enviados();
            EscrituraListado e("rpt_grafico", columnas);
            for (int n = 1; n <= statements * EscrituraListado::filasPorSentencia; ++n)
                e.agregar(fila(n));
            QCOMPARE(e.terminar(), statements * EscrituraListado::filasPorSentencia);
            bytes << enviados() - antes;
        }
        QVERIFY2(bytes[0] > 20000, qPrintable(QString::number(bytes[0])));
        QVERIFY2(bytes[1] - bytes[0] < 2000,
                 qPrintable(QString("%1 then %2").arg(bytes[0]).arg(bytes[1])));
        QCOMPARE(staged(), categorias(1, 4 * EscrituraListado::filasPorSentencia));
    }

    // Given up before its end, or refused by the database in a later
    // statement, the staging leaves the table as it was.
    void anUnfinishedStagingLeavesTheTableAsItWas()
    {
        {
            EscrituraListado e("rpt_grafico", columnas);
            for (int n = 1; n <= EscrituraListado::filasPorSentencia + 10; ++n)
                e.agregar(fila(n));
        }
        QCOMPARE(staged(), QStringList{"anterior"});

        auto e = std::make_unique<EscrituraListado>("rpt_grafico", columnas);
        bool refused = false;
        try {
            for (int n = 1; n <= EscrituraListado::filasPorSentencia; ++n)
                e->agregar(fila(n));
            e->agregar(fila(0, QString(300, 'x'))); // longer than the column
            e->terminar();
        } catch (const DbError &) {
            refused = true;
        }
        e.reset();
        QVERIFY(refused);
        QCOMPARE(staged(), QStringList{"anterior"});
    }
};

QTEST_GUILESS_MAIN(TstEscrituraListado)
#include "tst_escritura_listado.moc"
