// A clinic that ran the release just before this one (schema version 1 on
// both sides, its files kept in esquema-version-1/) installs this one: the
// command scripts/run runs on every start brings both databases to this
// program's version, every row kept, a document still pending print left
// pending, and the indexes this version reads by in place.
#include "BaseAnterior.h"
#include "ClavesPropietarios.h"
#include "ConsultaPaginas.h"
#include "Modulo_Abrir.h"
#include "TestMain.h"
#include "VersionEsquema.h"

#include <QMap>
#include <QTest>

#include <algorithm>
#include <tuple>

namespace {

const QString previa = QStringLiteral(DOVRANA_SOURCE_DIR "/app/tests/esquema-version-1/");

// That release's rows: two owners, a product, an invoice with its line, and
// the invoice's commands kept while it printed.
const char *filasPrevias[] = {
    "insert into propietarios (cedulapk, nombre, apellido, tipo_precio, status) "
    "values ('V-1', 'Ana', 'Pérez', 1, 1)",
    "insert into propietarios (cedulapk, nombre, apellido, tipo_precio, status) "
    "values ('E-2034567', 'Luis', 'Mora', 1, 1)",
    "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, exento, "
    "precio, preciofinal, id_tipoproducto) values ('P1', 'Collar', 'Collar', 10, 20, 'SI', 29, "
    "29, 1)",
    "insert into facturas (nu_factura, fecha, cedula, id_usuario, modo_pago, subtotal, iva, total) "
    "values (1, curdate(), 'V-1', 1, 'Efectivo', 29, 0, 29)",
    "insert into ventas (nu_factura, precio, cod_producto, descripcion, nombre_producto, cantidad, "
    "subtotal, costo) values (1, 29, 'P1', 'Collar', 'Collar', 1, 29, 10)",
    "insert into temp_impresion_pendiente (tipo, numero, id_usuario, cedula, total, comandos) "
    "values ('factura', 1, 1, 'V-1', 29, 'iS*Ana Pérez')",
    // Three stock movements of one day, written one after another.
    "insert into inventario_fiscal (cod_producto, entrada, salida, cantidad, total, fecha) "
    "values ('P1', 'X', '', 3, 23, curdate())",
    "insert into inventario_fiscal (cod_producto, entrada, salida, cantidad, total, fecha) "
    "values ('P1', '', 'X', 1, 22, curdate())",
    "insert into inventario_fiscal (cod_producto, entrada, salida, cantidad, total, fecha) "
    "values ('P1', 'X', '', 2, 24, curdate())",
};

} // namespace

class TstActualizacionPrevia : public QObject
{
    Q_OBJECT
    BaseAnterior m_base;
    QMap<QString, qlonglong> m_antes;
    QString m_salida;

    QVariant valor(const QString &sql) { return m_base.valor(sql); }
    // The fragments the database holds for the key, sorted.
    QStringList fragmentos(const QString &clave)
    {
        QStringList f = m_base.filas(
            QStringLiteral("select fragmento from propietarios_fragmentos where cedulapk = '%1'")
                .arg(clave));
        std::sort(f.begin(), f.end());
        return f;
    }
    static QStringList esperados(const QString &clave)
    {
        QStringList f = ClavesPropietarios::fragmentos(clave);
        std::sort(f.begin(), f.end());
        return f;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_base.iniciar(previa, QStringLiteral("previa")), qPrintable(m_base.fallo()));
        QVERIFY2(m_base.escribir(filasPrevias), qPrintable(m_base.fallo()));
        m_antes = m_base.filasPorTabla();

        QVERIFY(m_base.servirALaEstacion());
        const BaseAnterior::Salida a = m_base.actualizar();
        m_salida = a.salida;
        QVERIFY2(a.ok, qPrintable(a.fallo));
    }
    void cleanupTestCase() { m_base.terminar(); }

    // Both sides say they went from 1 to this program's version, and the
    // database records it.
    void bothDatabasesReachTheProgramsVersion()
    {
        for (const auto &[nombre, base, etiqueta] :
             {std::tuple{"del servidor", VersionEsquema::Base::Servidor, "servidor"},
              std::tuple{"de la estación", VersionEsquema::Base::Estacion, "estacion"}}) {
            const int v = VersionEsquema::requerida(base);
            QVERIFY2(m_salida.contains(QStringLiteral("base de datos %1: versión del esquema 1, "
                                                      "ahora %2 (se conservan todas las filas)")
                                           .arg(QString::fromUtf8(nombre))
                                           .arg(v)),
                     qPrintable(m_salida));
            QCOMPARE(valor(QStringLiteral("select version from version_esquema where base = '%1'")
                               .arg(QLatin1String(etiqueta)))
                         .toInt(),
                     v);
        }
    }

    // Every table holds the rows it held; the kept commands are still the
    // one pending document, not carried a second time.
    void everyRowIsKept()
    {
        const QString cambio = m_base.filasCambiadas(m_antes);
        QVERIFY2(cambio.isEmpty(), qPrintable(cambio));
        QCOMPARE(valor("select count(*) from temp_impresion_pendiente where tipo = 'factura' and "
                       "numero = 1 and previo is null and incierto = 0")
                     .toInt(),
                 1);
        // Wide enough for the mark of a sale whose commit's outcome is not known.
        QCOMPARE(valor("select character_maximum_length from information_schema.columns where "
                       "table_schema = database() and table_name = 'temp_venta' and "
                       "column_name = 'guardado'")
                     .toInt(),
                 120);
        // The journal's movements are numbered in the order they were
        // written: a day's movements keep the order the fiscal inventory
        // printed them in.
        QCOMPARE(valor("select group_concat(cast(cantidad as int) order by id_movimiento) from "
                       "inventario_fiscal")
                     .toString(),
                 QString("3,1,2"));
    }

    // The indexes this version's first pages read by are there.
    void theNewIndexesExist()
    {
        for (const auto &[tabla, indice] :
             {std::pair{"productos", "ix_productos_tipo_categoria_nombre"},
              std::pair{"productos", "ix_productos_categoria_nombre"},
              std::pair{"inventario_fiscal", "PRIMARY"},
              std::pair{"propietarios", "ix_propietarios_status_apellido_nombre"},
              std::pair{"propietarios", "ix_propietarios_cedula"},
              std::pair{"servicios_proveedores", "ix_servicios_proveedores_usuario_fecha"},
              std::pair{"rpt_inventario_real", "ix_rpt_inventario_real_categoria_nombre"},
              std::pair{"RPT_venta_productos", "ix_rpt_venta_productos_categoria_nombre"}})
            QVERIFY2(valor(QStringLiteral("select count(*) from information_schema.statistics "
                                          "where table_schema = database() and table_name = "
                                          "'%1' and index_name = '%2'")
                               .arg(QLatin1String(tabla), QLatin1String(indice)))
                             .toInt() > 0,
                     indice);
    }

    // The owners that release held are found by their keys' fragments, and
    // the program's account writing with a plain statement, as that
    // release's workstations still do, keeps them in step.
    void theOwnersKeysFragmentsAreFilledAndKept()
    {
        for (const char *clave : {"V-1", "E-2034567"})
            QCOMPARE(fragmentos(clave), esperados(clave));
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                               "update propietarios set cedulapk = 'E-2034568' where cedulapk = "
                               "'E-2034567'");
        QCOMPARE(fragmentos("E-2034567"), QStringList());
        QCOMPARE(fragmentos("E-2034568"), esperados("E-2034568"));
        const RecordsetPtr r = leerPagina(ClavesPropietarios::contienen("2034568"), {}, 100);
        QCOMPARE(r->recordCount(), 1);
        QCOMPARE(r->value(0, 0).toString(), QString("E-2034568"));
        Modulo_Abrir::cerrarTodo();
    }
};

DOVRANA_TEST_MAIN(TstActualizacionPrevia)
#include "tst_actualizacion_previa.moc"
