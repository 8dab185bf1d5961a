/*
 * Wraps the database and scripts/db calls the soak needs, and builds on them the seeded clinic and
 * the workstations' folders. abrir registers a connection under a name and sql looks it up by that
 * name, so the connection called raiz has to be open before sembrar runs. Failures go through
 * fallar, which throws, so a later step can rely on the earlier ones having succeeded. For the
 * workstations, printers and database folders come first; schema, account and settings follow in a
 * second pass.
 */
#include "Instalacion.h"

#include "Clinica.h"
#include "Settings.h"
#include "VirtualFiscalPrinter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace Instalacion {

namespace {

// Programs the fiscal printer of a workstation's data folder with the
// clinic's VAT as its general rate, through the printer's own command.
void programarImpresora(const QString &datos, double iva)
{
    // The folder reaches the printer through XDG_DATA_HOME of this very process, so the variable
    // is set before the printer is built and put back afterwards; otherwise whatever reads it
    // later in the process would land in this workstation's folder.
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", datos.toLocal8Bit());
    VirtualFiscalPrinter impresora;
    qint32 status = 0, error = 0;
    impresora.OpenFpctrl("COM1");
    // The rate goes as four digits in hundredths, padded with zeros: an iva of 16 gives 1600 and
    // the command PT160008002200, while 8 gives 0800. qRound absorbs what the floating-point
    // product leaves over.
    const QByteArray comando =
        "PT" + QByteArray::number(qRound(iva * 100)).rightJustified(4, '0') + "08002200";
    const bool ok = impresora.SendCmd(status, error, comando) != 0;
    // The printer is closed and the environment restored before the result is judged, because
    // fallar throws and would skip both.
    impresora.CloseFpctrl();
    qputenv("XDG_DATA_HOME", antes);
    if (!ok)
        fallar(QStringLiteral("the fiscal printer of %1 refused %2 (error %3)")
                   .arg(datos, QString::fromLatin1(comando))
                   .arg(error));
}

} // namespace

[[noreturn]] void fallar(const QString &que)
{
    throw std::runtime_error(que.toStdString());
}

// The values are bound in order to the question marks of the statement. The query comes back
// already executed and placed before its first row, so a caller that reads results calls next()
// first. A failure to prepare or to execute throws with the statement and the database's message.
QSqlQuery sql(const QString &conexion, const QString &sentencia, const QVariantList &valores)
{
    QSqlQuery q(QSqlDatabase::database(conexion));
    if (!q.prepare(sentencia))
        fallar(sentencia + QStringLiteral(": ") + q.lastError().text());
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        fallar(sentencia + QStringLiteral(": ") + q.lastError().text());
    return q;
}

QString scriptsDb()
{
    return QStringLiteral(DOVRANA_SOURCE_DIR "/scripts/db");
}

// scripts/db with its arguments; a failure ends the soak.
void db(const QStringList &args, const QString &entrada)
{
    QProcess p;
    if (!entrada.isEmpty())
        p.setStandardInputFile(entrada);
    p.start(QStringLiteral("bash"), QStringList{scriptsDb()} + args);
    // waitForFinished is false when bash could not be started as well as after three minutes. A
    // script ended by a signal or with a non-zero code fails too, and its error output goes into
    // the message.
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fallar(QStringLiteral("scripts/db %1: %2")
                   .arg(args.join(' '), QString::fromUtf8(p.readAllStandardError())));
}

void abrir(const QString &nombre, const QString &socket, const QString &cuenta,
           const QString &clave)
{
    // Qt keeps the connection registered under nombre after d goes out of scope, which is how sql
    // finds it later.
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nombre);
    d.setHostName(QStringLiteral("localhost"));
    d.setDatabaseName(QString::fromLatin1(WorkstationSettings::databaseName));
    d.setUserName(cuenta);
    d.setPassword(clave);
    d.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
    if (!d.open())
        fallar(QStringLiteral("cannot open %1: %2").arg(socket, d.lastError().text()));
}

QStringList cuenta(const QString &dir)
{
    QFile f(dir + QStringLiteral("/account"));
    if (!f.open(QIODevice::ReadOnly))
        fallar(QStringLiteral("no account file in ") + dir);
    // The account is on the first line and the password on the second; further lines are ignored,
    // and trimming drops stray spaces or a carriage return.
    const QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (l.size() < 2)
        fallar(QStringLiteral("account file of ") + dir + QStringLiteral(" is incomplete"));
    return {l[0].trimmed(), l[1].trimmed()};
}

void sembrar(int estaciones, double iva)
{
    for (const char *t : {"facturas", "ventas", "venta_productos", "pagos", "servicios_proveedores",
                          "inventario_fiscal", "libro_ventas", "facturas_fpc", "facturasporcobrar",
                          "notas_credito", "productos", "categoria", "propietarios", "mascotas"})
        sql(raiz, QStringLiteral("delete from %1").arg(QLatin1String(t)));
    // Only ids from 900 up go, so users with lower ids stay in the database.
    sql(raiz, QStringLiteral("delete from usuarios where id_usuario >= 900"));
    // Emptied and then given one row, so the invoice counter holds a single number to start from.
    sql(raiz, QStringLiteral("delete from nu_factura"));
    sql(raiz, QStringLiteral("insert into nu_factura (numero) values (?)"),
        {Clinica::primeraFactura});
    sql(raiz, QStringLiteral("update iva set por_iva=?"), {iva});
    sql(raiz, QStringLiteral("update configuracion set fiscal=1, nu_notacredito=0"));
    sql(raiz,
        QStringLiteral("insert into categoria (cod_categoria, categoria, porcentaje) values "
                       "(1, 'VACUNAS', 0), (2, 'SERVICIOS', 0), (6, 'MATERIALES Y MEDICINAS', 0)"));
    auto producto = [](const QString &c, const QString &d, double precio, bool exento, int cat,
                       int tipo) {
        // Products of type 1 start with Clinica::existenciaInicial in stock, the others with none.
        // The description also serves as the name, and the four price columns get the same price.
        sql(raiz,
            QStringLiteral("insert into productos (cod_producto, nombre_producto, descripcion, "
                           "costo, cantidad, "
                           "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, "
                           "id_tipoproducto, porcentaje, porcentajeb, porcentajec) values "
                           "(?,?,?,1,?,?,?,?,?,?,?,'',?,20,30,40)"),
            {c, d, d, tipo == 1 ? Clinica::existenciaInicial : 0.0, exento ? "SI" : "NO", precio,
             precio, precio, precio, cat, tipo});
    };
    for (const Clinica::Producto &p : Clinica::productos())
        producto(p.codigo, p.descripcion, p.precio, p.exento, p.categoria, p.tipo);
    // A label of its own for each workstation: the stock fault in Fallas.cpp locks the row of this
    // product, so the sale it holds up is that workstation's.
    for (int i = 1; i <= estaciones; ++i)
        producto(Clinica::productoPropio(i), QStringLiteral("ETIQUETA %1").arg(i), 1.25, false, 1,
                 1);
    sql(raiz,
        QStringLiteral(
            "insert into usuarios (id_usuario, login, clave, nombre_usuario, nivel, tipo, pfijo) "
            "values (901, 'soak_ana', 'x', 'Ana Fijo', 'Medico', 'FIJO', 10), "
            "(902, 'soak_beto', 'x', 'Beto B', 'Medico', 'B', 0)"));
    // One user per workstation. Credit notes look for invoices by the session's user id, so a
    // shared user would let one workstation return another's sales.
    for (int i = 1; i <= estaciones; ++i)
        sql(raiz,
            QStringLiteral("insert into usuarios (id_usuario, login, clave, nombre_usuario, nivel) "
                           "values (?, ?, 'x', ?, 'Admin')"),
            {Clinica::usuarioBase + i, QStringLiteral("soak_caja_%1").arg(i),
             QStringLiteral("Caja %1").arg(i)});
    for (int i = 0; i < Clinica::clientesExistentes; ++i) {
        // The dash matters: a credit note types only what follows it into the customer field. The
        // same key ties the animal below to its owner.
        const QString clave = QStringLiteral("V-%1").arg(Clinica::primerCliente + i);
        sql(raiz,
            QStringLiteral(
                "insert into propietarios (cedulapk, nombre, apellido, direccionh, tlfcasa, "
                "status, tipo_precio) values (?, ?, 'Cliente', 'Calle', '555', 'activo', 1)"),
            {clave, QStringLiteral("Dueño %1").arg(i)});
        sql(raiz,
            QStringLiteral("insert into mascotas (idmascota, nombre, cedulafk) values (?, ?, ?)"),
            {i + 1, QStringLiteral("Mascota %1").arg(i + 1), clave});
    }
}

QString carpeta(const QString &trabajo, int i)
{
    return trabajo + QStringLiteral("/ws%1").arg(i);
}

void prepararEstaciones(const QString &trabajo, int estaciones, const QString &socket,
                        const QString &usuario, const QString &clave, double iva,
                        const std::function<void()> &siInterrumpido, const QList<quint16> &puertos)
{
    const int K = estaciones;
    // One after the other: installations at the same time clash in the
    // temporary folder.
    for (int i = 1; i <= K; ++i) {
        const QString d = carpeta(trabajo, i);
        // Data left by an earlier run would carry over into the new printer, so the folder is
        // removed and made again before the printer is programmed in it.
        QDir(d + QStringLiteral("/data")).removeRecursively();
        QDir().mkpath(d + QStringLiteral("/data"));
        programarImpresora(d + QStringLiteral("/data"), iva);
        siInterrumpido();
        QDir().mkpath(d + QStringLiteral("/config/dovrana"));
        db({QStringLiteral("init"), d + QStringLiteral("/db"), QStringLiteral("--buffer-pool"),
            QStringLiteral("32M")});
    }
    for (int i = 1; i <= K; ++i) {
        const QString d = carpeta(trabajo, i);
        db({QStringLiteral("sql"), d + QStringLiteral("/db"),
            QString::fromLatin1(WorkstationSettings::databaseName)},
           QStringLiteral(DOVRANA_SOURCE_DIR "/db/workstation.sql"));
        // The workstation's own database has its own account, read from its folder; usuario and
        // clave are for the server.
        const QStringList local = cuenta(d + QStringLiteral("/db"));
        WorkstationSettings s;
        s.server = {QStringLiteral("localhost"), 3306, socket, usuario, clave, false};
        if (const quint16 puerto = puertos.value(i - 1); puerto > 0)
            s.server = {QStringLiteral("127.0.0.1"), puerto, QString(), usuario, clave, false};
        s.local = {QStringLiteral("localhost"),
                   3306,
                   d + QStringLiteral("/db/mysqld.sock"),
                   local[0],
                   local[1],
                   false};
        // The workstations wait for a held lock as briefly as the
        // server's default set above: the lock-wait faults end soon.
        s.server.lockTimeout = 2;
        const QString archivo = d + QStringLiteral("/config/dovrana/dovrana.conf");
        if (const Resultado<void> hecho = s.save(archivo); !hecho)
            fallar(hecho.rechazo().texto);
        // Added to the file just saved, as soak-1 for workstation 1; QSettings leaves the keys it
        // is not given as they are. The temporary object writes the file out when it is destroyed
        // at the end of the statement.
        QSettings(archivo, QSettings::IniFormat)
            .setValue(QStringLiteral("estacion/id"), QStringLiteral("soak-%1").arg(i));
    }
}

} // namespace Instalacion
