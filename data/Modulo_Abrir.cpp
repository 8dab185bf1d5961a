#include "Modulo_Abrir.h"
#include "VersionEsquema.h"

#include "DbError.h"
#include "Reconnect.h"
#include "Settings.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>

namespace Modulo_Abrir {

namespace {

const QStringList &servidorLogin()
{
    static const QStringList names = {"usuarios",
                                      "propietarios",
                                      "mascotas",
                                      "razas",
                                      "especies",
                                      "fotos",
                                      "fotos_lab",
                                      "historias",
                                      "listas",
                                      "consultas",
                                      "recordatorios",
                                      "tipoconsultas",
                                      "productos",
                                      "tipo_producto",
                                      "vacunas",
                                      "pagos",
                                      "proveedores",
                                      "categoria",
                                      "precios",
                                      "ventas",
                                      "iva",
                                      "por_vendedor",
                                      "facturas",
                                      "nu_factura",
                                      "venta_productos",
                                      "nu_facturaporcobrar",
                                      "facturasporcobrar",
                                      "facturas_fpc",
                                      "cotizaciones",
                                      "cotizaciones_pc",
                                      "procedimientos",
                                      "procedimientos_pc",
                                      "nu_procedimiento",
                                      "procedimientos_temp",
                                      "servicios_proveedores",
                                      "compras",
                                      "compras_productos",
                                      "temp_compras",
                                      "configuracion",
                                      "presentaciones",
                                      "medicamentos",
                                      "tiempos",
                                      "inventario_fiscal"};
    return names;
}

const QStringList &localLogin()
{
    static const QStringList names = {"consulta_rep",
                                      "rpt_peluqueria",
                                      "rp_ventas",
                                      "rpt_vacunas",
                                      "RPT_venta_productos",
                                      "rpt_servicios_proveedores",
                                      "rpt_grafico",
                                      "rpt_formato_diagnositco",
                                      "rpt_libro_compras",
                                      "rpt_inventariofiscal",
                                      "rpt_inventario_real",
                                      "rpt_facturas",
                                      "temp_servicios_proveedores",
                                      "temp_pagos",
                                      "rpt_mascotas"};
    return names;
}

// The tables read by key or a page, never whole (Tabla::copia).
const QSet<QString> &sinCopia()
{
    static const QSet<QString> names = {"propietarios",      "mascotas",
                                        "productos",         "historias",
                                        "consultas",         "fotos",
                                        "fotos_lab",         "recordatorios",
                                        "facturas",          "ventas",
                                        "venta_productos",   "pagos",
                                        "facturas_fpc",      "facturasporcobrar",
                                        "cotizaciones",      "cotizaciones_pc",
                                        "procedimientos",    "procedimientos_pc",
                                        "inventario_fiscal", "servicios_proveedores"};
    return names;
}

// The staging tables of the listings whose viewers read the server (the
// animal list, the real inventory, the fiscal inventory): nothing writes or
// reads them, and a copy at login would carry the last listing an older
// version staged (Tabla::copia).
const QSet<QString> &sinUso()
{
    static const QSet<QString> names = {"rpt_mascotas", "rpt_inventario_real",
                                        "rpt_inventariofiscal"};
    return names;
}

std::vector<Tabla> buildTablas()
{
    const QHash<QString, QString> ordered = {
        {"razas", "select * from razas order by raza "},
        {"consultas", "select * from consultas order by fecha asc "},
        {"productos", "select * from productos order by nombre_producto"},
        {"listas", "select * from listas Order by codregistro "},
    };
    std::vector<Tabla> t;
    auto add = [&](const QString &n, Base b) {
        t.push_back({n, b, ordered.value(n, QStringLiteral("select * from ") + n),
                     !sinCopia().contains(n) && !sinUso().contains(n)});
    };
    for (const QString &n : servidorLogin())
        add(n, Base::Servidor);
    for (const QString &n : localLogin())
        add(n, n == QLatin1String("rp_ventas") ? Base::Servidor : Base::Local);
    for (const char *n : {"grupos", "recomendaciones", "libro_ventas", "tipo_transacciones",
                          "libro_compras", "ventas_categorias", "nu_cotizacion"})
        add(QString::fromLatin1(n), Base::Servidor);
    add(QStringLiteral("temp_venta"), Base::Local);
    return t;
}

QHash<QString, RecordsetPtr> &variables()
{
    static QHash<QString, RecordsetPtr> v;
    return v;
}

// The variables whose table is re-opened when next handed out.
QSet<QString> &porAbrir()
{
    static QSet<QString> v;
    return v;
}

} // namespace

void abrirConexion(const QString &name, const ConnectionSettings &c)
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.setHostName(c.host.isEmpty() ? QStringLiteral("localhost") : c.host);
    db.setPort(c.port);
    db.setDatabaseName(QString::fromLatin1(WorkstationSettings::databaseName));
    db.setUserName(c.account);
    db.setPassword(c.password);
    // Found rows, not changed rows: an update that writes the values a row
    // already has still counts as having found it.
    QString options = QStringLiteral("CLIENT_FOUND_ROWS=1");
    if (!c.socket.isEmpty())
        options += QStringLiteral(";UNIX_SOCKET=") + c.socket;
    if (c.compress)
        options += QStringLiteral(";CLIENT_COMPRESS=1");
    // A server that stops answering ends the statement after these seconds
    // rather than holding the program; opening waits less.
    options +=
        QStringLiteral(
            ";MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%2")
            .arg(std::max(1, c.connectTimeout))
            .arg(std::max(1, c.timeout));
    db.setConnectOptions(options);
    auto fail = [&](const DbError &e) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw e;
    };
    if (!db.open())
        fail(DbError::from(db.lastError()));
    try {
        Reconnect::opened(db, std::max(1, c.lockTimeout));
    } catch (const DbError &e) {
        fail(e);
    }
}

const std::vector<Tabla> &tablas()
{
    static const std::vector<Tabla> t = buildTablas();
    return t;
}

const Tabla *tabla(const QString &nombre)
{
    for (const Tabla &t : tablas())
        if (t.nombre == nombre)
            return &t;
    return nullptr;
}

bool tieneCopia(const QString &nombre)
{
    const Tabla *t = tabla(nombre);
    return t && t->copia;
}

QStringList ordenServidor()
{
    return servidorLogin();
}
QStringList ordenLocal()
{
    return localLogin();
}

RecordsetPtr nuevo(const QString &conexion)
{
    return Recordset::create(conexion);
}

RecordsetPtr ejecutar(const QString &conexion, const QString &sql, const QVariantList &valores)
{
    RecordsetPtr r = nuevo(conexion);
    r->open(sql, valores);
    return r;
}

RecordsetPtr &rs(const QString &variable)
{
    if (!porAbrir().isEmpty() && porAbrir().contains(variable))
        Abrir(variable.mid(3));
    RecordsetPtr &p = variables()[variable];
    if (!p) {
        p = Recordset::create(QString());
        p->setObjectName(variable);
    }
    return p;
}

void Abrir(const QString &nombre)
{
    const Tabla *t = tabla(nombre);
    if (!t || !t->copia)
        throw DbError(-1, QStringLiteral("No hay un recordset para la tabla %1").arg(nombre));
    // The new snapshot takes the variable's place only once it is whole: a
    // failure leaves the windows the rows they had.
    const QString variable = QStringLiteral("rs_") + t->nombre;
    RecordsetPtr fresh = nuevo(t->base == Base::Servidor ? Conexion : Conexion_Local);
    fresh->setObjectName(variable);
    fresh->open(t->sentencia);
    porAbrir().remove(variable);
    rs(variable) = fresh;
}

void abrirAlUsar(const QString &nombre)
{
    const Tabla *t = tabla(nombre);
    if (!t || !t->copia)
        throw DbError(-1, QStringLiteral("No hay un recordset para la tabla %1").arg(nombre));
    porAbrir().insert(QStringLiteral("rs_") + t->nombre);
}

void Abrir_Vacio() {}

namespace {

// The connection's tables with a shared copy are read when a window first
// asks for them, not at login: most windows read what they show by key, and a table read at
// login would be stale by the time a window showed it. Whatever any of them
// held before is read afresh. A table missing still ends the start-up, as
// its opener says: the names are looked up in one statement, and the opener
// of one that is not there is run for its error.
void abrirAlUsarTodas(const QString &conexion, const QStringList &nombres)
{
    QSet<QString> hay;
    RecordsetPtr r = ejecutar(conexion, QStringLiteral("select table_name from "
                                                       "information_schema.tables "
                                                       "where table_schema = database()"));
    for (; !r->eof(); r->moveNext())
        hay.insert(r->field(0).toString());
    for (const QString &n : nombres) {
        const Tabla *t = tabla(n);
        const bool local = t && t->base == Base::Local;
        if ((conexion == Conexion_Local) == local && !hay.contains(n)) {
            if (t && !t->copia) // no opener: a statement that reads no row says it
                ejecutar(conexion, QStringLiteral("select * from `%1` limit 0").arg(n));
            else
                Abrir(n);
        }
        if (!t || t->copia)
            abrirAlUsar(n);
    }
}

} // namespace

void Conectar_Servidor()
{
    Recordset::clearTableInfoCache();
    abrirConexion(Conexion, WorkstationSettings::load().server);
    // Before anything is read: the version says what a table that fails
    // later lacks.
    VersionEsquema::comprobar(VersionEsquema::Base::Servidor, Conexion);
    abrirAlUsarTodas(Conexion, servidorLogin());
}

void Conectar_Local()
{
    Recordset::clearTableInfoCache();
    abrirConexion(Conexion_Local, WorkstationSettings::load().local);
    VersionEsquema::comprobar(VersionEsquema::Base::Estacion, Conexion_Local);
    abrirAlUsarTodas(Conexion_Local, localLogin());
}

void cerrarTodo()
{
    VersionEsquema::olvidar();
    variables().clear();
    porAbrir().clear();
    Recordset::clearTableInfoCache();
    for (const QString &name : {Conexion, Conexion_Local}) {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

bool conexionAbierta(const QString &conexion)
{
    return QSqlDatabase::contains(conexion) && QSqlDatabase::database(conexion, false).isOpen();
}

void cerrarConexion(const QString &conexion)
{
    if (QSqlDatabase::contains(conexion))
        QSqlDatabase::database(conexion, false).close();
}

ConexionAparte::ConexionAparte(const QString &fuente, const QString &nombre) : m_nombre(nombre)
{
    bool abierta = false;
    QSqlError error;
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(fuente, nombre);
        abierta = db.open();
        if (!abierta)
            error = db.lastError();
    }
    if (!abierta) {
        QSqlDatabase::removeDatabase(nombre);
        throw DbError::from(error);
    }
}

ConexionAparte::~ConexionAparte()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_nombre, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nombre);
}

} // namespace Modulo_Abrir
