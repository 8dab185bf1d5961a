// The grouped line of materials and medicines, as an invoice's and a credit
// note's buffers take it in place of the lines it groups.
#include "LineaAgrupada.h"

#include <QTest>

// Builds a single line from a document's data and one group's amount, then checks it field by
// field. The test body runs once per data row, taxed and exempt, with the same document both
// times, so only the tax fields may differ.
class TstLineaAgrupada : public QObject
{
    Q_OBJECT
private slots:
    void aGroupIsOneLineOfItsAmount_data()
    {
        QTest::addColumn<bool>("gravado");
        QTest::addColumn<QString>("ivaInd");
        QTest::addColumn<double>("ivaInd2");
        QTest::addColumn<double>("exento");
        QTest::addColumn<double>("base");
        // Taxed: the 30 is the base, and 12 % of it gives the 3.6.
        QTest::newRow("taxed") << true << "12" << 3.6 << 0.0 << 30.0;
        // Exempt: the same 30 moves to exento, leaving base and tax at zero.
        QTest::newRow("exempt") << false << "(E)" << 0.0 << 30.0 << 0.0;
    }
    void aGroupIsOneLineOfItsAmount()
    {
        QFETCH(bool, gravado);
        QFETCH(QString, ivaInd);
        QFETCH(double, ivaInd2);
        QFETCH(double, exento);
        QFETCH(double, base);
        const LineaAgrupada::Documento d{7,         "V-1",     "Ana", "Calle 1", "0212", "Efectivo",
                                         "VACUNAS", "6 meses", 12,    33.6,      3.6};
        // The 3.6 is passed for the exempt group too, so that row also proves the line drops it.
        const Linea_Documento l = LineaAgrupada::linea(d, {gravado, 30, 3.6});
        QCOMPARE(l.cod_producto.toString(), QString("4"));
        QCOMPARE(l.descripcion.toString(), QString("MATERIALES Y MEDICINAS"));
        QCOMPARE(l.nombre_producto.toString(), QString("MATERIALES Y MEDICINAS"));
        QCOMPARE(l.nu_factura.toInt(), 7);
        QCOMPARE(l.cedula.toString(), QString("V-1"));
        QCOMPARE(l.modo_pago.toString(), QString("Efectivo"));
        QCOMPARE(l.categoria.toString(), QString("VACUNAS")); // the document's last line's
        QCOMPARE(l.garantia.toString(), QString("6 meses"));
        QCOMPARE(l.precio.toDouble(), 30.0);
        QCOMPARE(l.subtotal.toDouble(), 30.0);
        QCOMPARE(l.cantidad.toDouble(), 1.0);
        QCOMPARE(l.costo.toDouble(), 0.0);
        // The document's rate stays 12 even on an exempt line; only iva_ind turns to "(E)".
        QCOMPARE(l.iva.toDouble(), 12.0);
        QCOMPARE(l.iva_ind.toString(), ivaInd);
        QCOMPARE(l.iva_ind2.toDouble(), ivaInd2);
        QCOMPARE(l.exento.toDouble(), exento);
        QCOMPARE(l.base.toDouble(), base);
        QCOMPARE(l.sub_final.toDouble(), 33.6);
        QCOMPARE(l.iva_final.toDouble(), 3.6);
        // A null variant also converts to an empty string, so this comparison alone would let NULL
        // through.
        QCOMPARE(l.mascota.toString(), QString(""));
        QVERIFY(!l.mascota.isNull()); // an empty name, not NULL
    }
};

QTEST_MAIN(TstLineaAgrupada)
#include "tst_linea_agrupada.moc"
