#include "BufferDocumento.h"
#include "LecturasDocumento.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QSqlQuery>
#include <QTest>

using namespace Modulo_Abrir;

namespace {

// The sale buffer as a document window keeps it: its own rows are those of
// its window's name.
BufferDocumento buffer(const QString &ventana = "w1")
{
    return BufferDocumento("temp_venta", Conexion_Local, "ventana", ventana, "id_temp_venta");
}

// A line: the window, its code, its rate and mark, its base and its VAT.
void linea(const QString &ventana, const QString &codigo, const QString &iva, const QString &ivaInd,
           const QString &base, const QString &ivaInd2)
{
    TestDatabases::exec(QString("insert into temp_venta (ventana, cod_producto, iva, iva_ind, "
                                "base, subtotal, iva_ind2) values ('%1', '%2', %3, %4, %5, %5, %6)")
                            .arg(ventana, codigo, iva, ivaInd, base, ivaInd2),
                        false);
}

// "code|rate|mark|VAT" of the buffer's lines, in the order added.
QStringList lineas()
{
    QStringList out;
    QSqlQuery q(TestDatabases::local());
    q.exec("select cod_producto, iva, iva_ind, iva_ind2 from temp_venta order by id_temp_venta");
    while (q.next())
        out << QString("%1|%2|%3|%4")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString());
    return out;
}

} // namespace

class TstLecturasDocumento : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Conectar_Servidor();
        Conectar_Local();
    }
    void cleanupTestCase() { cerrarTodo(); }

    // The own taxed lines at another rate, or at none, take the new one,
    // their VAT to the cent with halves up; exempt lines, lines already at
    // it and another window's lines stay as they were. A second pass finds
    // nothing to do.
    void aNewRateTaxesTheOwnLinesAgain()
    {
        TestDatabases::reset({"temp_venta"});
        linea("w1", "old", "12", "'12'", "100", "12");
        linea("w1", "half", "12", "'12'", "10.50", "1.26");
        linea("w1", "none", "null", "'12'", "20", "2.4");
        linea("w1", "exempt", "0", "'(E)'", "30", "0");
        linea("w1", "current", "15", "'15'", "40", "6");
        linea("w2", "other", "12", "'12'", "50", "6");

        QCOMPARE(LecturasDocumento::retasar(buffer(), 15), 3);
        QCOMPARE(lineas(), QStringList({"old|15|15|15", "half|15|15|1.58", "none|15|15|3",
                                        "exempt|0|(E)|0", "current|15|15|6", "other|12|12|6"}));
        QCOMPARE(LecturasDocumento::retasar(buffer(), 15), 0);
    }
};

QTEST_GUILESS_MAIN(TstLecturasDocumento)
#include "tst_lecturas_documento.moc"
