// The sale's state without a window: whether the sale in the buffers is
// stored, and the acceptance's input built from the buffers and the state.
#include "BuffersVenta.h"
#include "ConfiguracionVenta.h"
#include "EstadoVenta.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QSignalSpy>
#include <QTest>

class TstEstadoVenta : public QObject
{
    Q_OBJECT

    static BuffersVenta buffers() { return BuffersVenta(ConfiguracionVenta::documento().buffer); }

    // A line of the sales window's buffer, stamped with `guardado` (none: NULL).
    static void linea(const QString &codigo, const QString &guardado,
                      const QString &ventana = "Form_venta")
    {
        TestDatabases::exec(
            QString("insert into temp_venta (cod_producto, descripcion, precio, cantidad, iva_ind, "
                    "iva, categoria, ventana, guardado) values ('%1', 'Gasa', 10.5, 2, '12', 12, "
                    "'MATERIALES Y MEDICINAS', '%2', %3)")
                .arg(codigo, ventana, guardado.isEmpty() ? "null" : "'" + guardado + "'"),
            false);
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }
    void init()
    {
        TestDatabases::reset({"temp_venta", "temp_servicios_proveedores", "temp_pagos"});
    }

    // Stored once marked, or once a line of this window's carries a stamp; a
    // stamp of another window's buffer is not this sale's.
    void aSaleIsStoredByItsMarkOrItsStamp_data()
    {
        QTest::addColumn<bool>("marcada");
        QTest::addColumn<QString>("estampa"); // of this window's line; empty: none
        QTest::addColumn<QString>("otra");    // of another window's line; empty: none
        QTest::addColumn<bool>("guardada");
        QTest::newRow("a sale being built") << false << ""
                                            << "" << false;
        QTest::newRow("marked") << true << ""
                                << "" << true;
        QTest::newRow("an invoice's stamp") << false << "factura 7"
                                            << "" << true;
        QTest::newRow("a pending invoice's stamp") << false << "por cobrar 3"
                                                   << "" << true;
        QTest::newRow("another window's stamp") << false << ""
                                                << "factura 7" << false;
    }
    void aSaleIsStoredByItsMarkOrItsStamp()
    {
        QFETCH(bool, marcada);
        QFETCH(QString, estampa);
        QFETCH(QString, otra);
        QFETCH(bool, guardada);
        linea("P1", estampa);
        if (!otra.isEmpty())
            linea("P2", otra, "Form_cotizacion");
        EstadoVenta estado;
        estado.ponerGuardada(marcada);
        QCOMPARE(estado.guardadaYa(buffers()), guardada);
        QCOMPARE(estado.guardada(), guardada); // once known, kept
    }

    // The input carries the buffer's lines, the state's customer and
    // grouping, its document's level and rate, and the user given.
    void theAcceptanceTakesTheBuffersAndTheState()
    {
        linea("P1", "");
        EstadoVenta estado;
        estado.ponerCliente({"V-123", "Ana Pérez", "Calle 1", "0212"});
        estado.ponerAgrupar(true);
        estado.documento().ponerTipoPrecio(2);
        estado.documento().ponerPorIva(12);
        const AceptacionVenta::Entrada e = estado.entrada(buffers(), 5);
        QCOMPARE(e.lineas.size(), 1);
        QCOMPARE(e.lineas[0].cod_producto, QString("P1"));
        QCOMPARE(e.lineas[0].subtotal, 21.0);
        QCOMPARE(e.cliente.clave, QString("V-123"));
        QCOMPARE(e.cliente.nombre, QString("Ana Pérez"));
        QVERIFY(e.agrupar);
        QCOMPARE(e.idUsuario, 5);
        QCOMPARE(e.tipoPrecio, 2);
        QCOMPARE(e.porIva, 12.0);
    }

    // The window shows the number as it changes; a cheque entered is kept
    // until forgotten.
    void theNumberIsAnnouncedAndTheChequeForgotten()
    {
        EstadoVenta estado;
        QSignalSpy numero(&estado, &EstadoVenta::numeroCambiado);
        estado.ponerNumero(41);
        QCOMPARE(numero.size(), 1);
        QCOMPARE(numero[0][0].toLongLong(), 41);
        QCOMPARE(estado.numero(), 41);
        estado.ponerCheque("00123", "Banco Uno");
        QCOMPARE(estado.cheque().numero, QString("00123")); // leading zeros kept
        estado.olvidarCheque();
        QCOMPARE(estado.cheque().numero, QString("0"));
        QVERIFY(estado.cheque().banco.isEmpty());
    }
};

QTEST_MAIN(TstEstadoVenta)
#include "tst_estado_venta.moc"
