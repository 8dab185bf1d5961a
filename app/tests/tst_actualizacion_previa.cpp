// A clinic that ran the release just before this one (schema version 1 on
// both sides, its files kept in esquema-version-1/) installs this one: the
// command scripts/run runs on every start brings both databases to this
// program's version, every row kept, a document still pending print left
// pending, and the indexes this version reads by in place.
#include "Modulo_Abrir.h"
#include "ServidorPrivado.h"
#include "Settings.h"
#include "TestMain.h"
#include "VersionEsquema.h"

#include <QMap>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <tuple>

namespace {

const QString previa = QStringLiteral(DOVRANA_SOURCE_DIR "/app/tests/esquema-version-1/");

// That release's rows: an owner, a product, an invoice with its line, and the
// invoice's commands kept while it printed.
const char *filasPrevias[] = {
    "insert into propietarios (cedulapk, nombre, apellido, tipo_precio, status) "
    "values ('V-1', 'Ana', 'Pérez', 1, 1)",
    "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, exento, "
    "precio, preciofinal, id_tipoproducto) values ('P1', 'Collar', 'Collar', 10, 20, 'SI', 29, "
    "29, 1)",
    "insert into facturas (nu_factura, fecha, cedula, id_usuario, modo_pago, subtotal, iva, total) "
    "values (1, curdate(), 'V-1', 1, 'Efectivo', 29, 0, 29)",
    "insert into ventas (nu_factura, precio, cod_producto, descripcion, nombre_producto, cantidad, "
    "subtotal, costo) values (1, 29, 'P1', 'Collar', 'Collar', 1, 29, 10)",
    "insert into temp_impresion_pendiente (tipo, numero, id_usuario, cedula, total, comandos) "
    "values ('factura', 1, 1, 'V-1', 29, 'iS*Ana Pérez')",
};

} // namespace

class TstActualizacionPrevia : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    std::unique_ptr<ServidorPrivado> m_servidor;
    QMap<QString, qlonglong> m_antes;
    QString m_salida;

    QSqlDatabase admin() { return QSqlDatabase::database(QStringLiteral("previa")); }
    QVariant valor(const QString &sql)
    {
        QSqlQuery q(admin());
        if (!q.exec(sql) || !q.next()) {
            QTest::qFail(qPrintable(sql + ": " + q.lastError().text()), __FILE__, __LINE__);
            return {};
        }
        return q.value(0);
    }
    QMap<QString, qlonglong> filas()
    {
        QMap<QString, qlonglong> m;
        QSqlQuery t(admin());
        t.exec(QStringLiteral("select table_name from information_schema.tables where "
                              "table_schema = database()"));
        while (t.next()) {
            const QString tabla = t.value(0).toString();
            m.insert(tabla, valor("select count(*) from `" + tabla + "`").toLongLong());
        }
        return m;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
        m_servidor = std::make_unique<ServidorPrivado>();
        QVERIFY2(m_servidor->ok(), qPrintable(m_servidor->fallo()));
        QVERIFY(m_servidor->cargar(previa + "server.sql"));
        QVERIFY(m_servidor->cargar(previa + "workstation.sql"));
        const ConnectionSettings a = m_servidor->conexion(true);
        Modulo_Abrir::abrirConexion(QStringLiteral("previa"), a);
        for (const char *s : filasPrevias) {
            QSqlQuery q(admin());
            QVERIFY2(q.exec(QString::fromUtf8(s)), qPrintable(q.lastError().text()));
        }
        m_antes = filas();

        WorkstationSettings s;
        s.server = s.local = m_servidor->conexion();
        s.messagePort = 0;
        QVERIFY(s.save());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DOVRANA_DB_DIR"), QStringLiteral(DOVRANA_SOURCE_DIR "/db"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(DOVRANA_ADMIN), {"upgrade", "--account", a.account});
        p.write(a.password.toUtf8() + '\n');
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        m_salida = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(p.exitCode() == 0, qPrintable(p.readAllStandardError()));
    }
    void cleanupTestCase()
    {
        QSqlDatabase::database(QStringLiteral("previa")).close();
        m_servidor.reset();
    }

    // Both sides say they went from 1 to this program's version, and the
    // database records it.
    void bothDatabasesReachTheProgramsVersion()
    {
        for (const auto &[nombre, base, etiqueta] :
             {std::tuple{"server", VersionEsquema::Base::Servidor, "servidor"},
              std::tuple{"workstation", VersionEsquema::Base::Estacion, "estacion"}}) {
            const int v = VersionEsquema::requerida(base);
            QVERIFY2(m_salida.contains(
                         QStringLiteral("%1 database: schema version 1, now %2 (every row kept)")
                             .arg(QLatin1String(nombre))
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
        const QMap<QString, qlonglong> ahora = filas();
        for (auto it = m_antes.cbegin(); it != m_antes.cend(); ++it)
            QVERIFY2(ahora.value(it.key(), -1) == it.value(),
                     qPrintable(QStringLiteral("%1: %2 rows before, %3 after")
                                    .arg(it.key())
                                    .arg(it.value())
                                    .arg(ahora.value(it.key(), -1))));
        QCOMPARE(valor("select count(*) from temp_impresion_pendiente where tipo = 'factura' and "
                       "numero = 1 and previo is null")
                     .toInt(),
                 1);
    }

    // The indexes this version's first pages read by are there.
    void theNewIndexesExist()
    {
        for (const auto &[tabla, indice] :
             {std::pair{"productos", "ix_productos_tipo_categoria_nombre"},
              std::pair{"propietarios", "ix_propietarios_status_apellido_nombre"}})
            QVERIFY2(valor(QStringLiteral("select count(*) from information_schema.statistics "
                                          "where table_schema = database() and table_name = "
                                          "'%1' and index_name = '%2'")
                               .arg(QLatin1String(tabla), QLatin1String(indice)))
                             .toInt() > 0,
                     indice);
    }
};

DOVRANA_TEST_MAIN(TstActualizacionPrevia)
#include "tst_actualizacion_previa.moc"
