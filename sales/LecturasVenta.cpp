#include "LecturasVenta.h"

#include "Cajas.h"
#include "Compartidos.h"
#include "CriteriosCliente.h"
#include "DbError.h"
#include "ListaCatalogo.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

#include <QList>
#include <QPair>

using Modulo_Abrir::Conexion;

namespace LecturasVenta {

namespace {

// The animal search's criteria and the column each names.
const QList<QPair<QString, QString>> &columnasMascota()
{
    static const QList<QPair<QString, QString>> columnas{
        {QStringLiteral("Cédula Propietario"), QStringLiteral("mascotas.cedulafk")},
        {QStringLiteral("Nombre Mascota"), QStringLiteral("mascotas.nombre")},
        {QStringLiteral("Chip"), QStringLiteral("mascotas.chip")},
        {QStringLiteral("Nombre Propietario"), QStringLiteral("propietarios.nombre")},
        {QStringLiteral("Apellido Propietario"), QStringLiteral("propietarios.apellido")}};
    return columnas;
}

struct Lista
{
    QString tabla, columnaNumero, orden;
};

const Lista &lista(Documentos d)
{
    static const Lista porCobrar{QStringLiteral("facturas_fpc"), QStringLiteral("nu_factura"),
                                 QStringLiteral("facturas_fpc.fecha desc, "
                                                "facturas_fpc.nu_factura desc")};
    static const Lista cotizaciones{QStringLiteral("cotizaciones_pc"),
                                    QStringLiteral("nu_cotizacion"),
                                    QStringLiteral("cotizaciones_pc.nu_cotizacion desc")};
    return d == Documentos::PorCobrar ? porCobrar : cotizaciones;
}

} // namespace

void mostrar(RecordsetModel &grid, RecordsetPtr &destino, const std::function<RecordsetPtr()> &leer)
{
    try {
        destino = leer();
    } catch (const DbError &) {
        destino = Modulo_Abrir::nuevo(Conexion);
        grid.bind(destino);
        throw;
    }
    grid.bind(destino);
}

QStringList criteriosMascota()
{
    QStringList c;
    for (const auto &[criterio, columna] : columnasMascota())
        c << criterio;
    return c;
}

RecordsetPtr mascotas(const QString &criterio, const QString &palabra)
{
    for (const auto &[c, columna] : columnasMascota())
        if (c == criterio)
            return Modulo_Abrir::ejecutar(
                Conexion,
                QStringLiteral("select mascotas.idmascota AS ID, mascotas.nombre AS MASCOTA, "
                               "propietarios.nombre AS PROPIETARIO, propietarios.apellido AS "
                               "APELLIDO from propietarios inner join mascotas on "
                               "propietarios.cedulapk=mascotas.cedulafk where ") +
                    columna + QStringLiteral(" like ? escape '!'"),
                {Cajas::patronContiene(palabra)});
    return nullptr;
}

RecordsetPtr mascotaFacturada(int idMascota)
{
    return Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select mascotas.cedulafk,mascotas.nombre from mascotas "
                       "inner join razas on mascotas.idrazafk=razas.idrazapk "
                       "inner join especies on mascotas.idespeciefk=especies.idespeciepk "
                       "inner join propietarios on propietarios.cedulapk=mascotas.cedulafk "
                       "where mascotas.idmascota=?"),
        {idMascota});
}

RecordsetPtr mascota(int idMascota)
{
    return Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select nombre,cedulafk from mascotas where idmascota=?"),
        {idMascota});
}

RecordsetPtr proveedores()
{
    return Modulo_Abrir::ejecutar(Conexion, QStringLiteral("SELECT nombre_usuario from usuarios "));
}

RecordsetPtr proveedores(const QString &palabra)
{
    return Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral(
            "SELECT nombre_usuario from usuarios where nombre_usuario like ? escape '!'"),
        {Cajas::patronContiene(palabra)});
}

RecordsetPtr proveedoresConId()
{
    return Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("SELECT id_usuario,nombre_usuario from usuarios "));
}

RecordsetPtr proveedor(qint64 idUsuario)
{
    return Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select tipo, pfijo from usuarios where id_usuario=?"),
        {idUsuario});
}

RecordsetPtr documentosCliente(Documentos d, const QString &criterio, const QString &palabra)
{
    const Lista &l = lista(d);
    // Every name here is the list's own, never a typed text: the word is bound.
    QString sql =
        QStringLiteral("select %1.%2, %1.fecha AS FECHA, propietarios.nombre AS NOMBRE, "
                       "propietarios.apellido AS APELLIDO, %1.cedula, "
                       "%1.subtotal AS SUBTOTAL, %1.iva AS IVA, %1.total AS TOTAL "
                       "from %1 inner join propietarios on propietarios.cedulapk=%1.cedula")
            .arg(l.tabla, l.columnaNumero);
    QVariantList valores;
    if (const QString columna = CriteriosCliente::columnaDocumento(criterio, l.tabla);
        !columna.isEmpty()) {
        sql += QStringLiteral(" where ") + columna + QStringLiteral(" like ? escape '!'");
        valores << Cajas::patronContiene(palabra);
    }
    sql += QStringLiteral(" order by ") + l.orden;
    return Modulo_Abrir::ejecutar(Conexion, sql, valores);
}

void mostrarMascotas(RecordsetModel &grid, const QString &criterio, const QString &palabra)
{
    mostrar(grid, Compartidos::general(), [&] { return mascotas(criterio, palabra); });
}

void mostrarProveedores(RecordsetModel &grid)
{
    mostrar(grid, Compartidos::usuarios(), [] { return proveedores(); });
    Modulo_Abrir::Abrir(QStringLiteral("usuarios"));
}

void mostrarProveedores(RecordsetModel &grid, const QString &palabra)
{
    mostrar(grid, Compartidos::usuarios(), [&] { return proveedores(palabra); });
    Modulo_Abrir::Abrir(QStringLiteral("usuarios"));
}

void mostrarProveedoresConId(RecordsetModel &grid)
{
    mostrar(grid, Compartidos::usuarios(), [] { return proveedoresConId(); });
    Modulo_Abrir::Abrir(QStringLiteral("usuarios"));
}

std::optional<Proveedor> proveedorDeNombre(const QString &nombre)
{
    const std::optional<ListaCatalogo::Fila> f = ListaCatalogo::usuarios.filaDeNombre(nombre);
    if (!f)
        return std::nullopt;
    const QVariant tipo = f->valor("tipo");
    return Proveedor{f->numero.toInt(), tipo.isNull() ? QString() : tipo.toString(),
                     f->valor("pfijo").toDouble()};
}

void mostrarDocumentosCliente(RecordsetModel &grid, Documentos d, const QString &criterio,
                              const QString &palabra)
{
    mostrar(grid, Compartidos::general(), [&] { return documentosCliente(d, criterio, palabra); });
}

} // namespace LecturasVenta
