/*
 * Gives the inventory windows their reads and writes, mostly by passing the call on to Productos,
 * Compras, Configuracion or InventarioFiscal after turning typed text into search patterns. The
 * two saves do more: each runs its own transaction, returns a Rechazo when the row cannot be
 * stored into and lets DbError through when the server fails. They also keep the shared recordsets
 * in step with the server by calling abrirAlUsar.
 */
#include "InventarioDatos.h"

#include "Cajas.h"
#include "Compras.h"
#include "Configuracion.h"
#include "DbError.h"
#include "InventarioFiscal.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "Productos.h"
#include "RecordsetModel.h"
#include "Transaccion.h"

using namespace Modulo_Abrir;

namespace InventarioDatos {

// No class and an empty class differ: the first passes nullopt, the second is still made into a
// pattern.
void listarGrupos(RecordsetModel &grid, const std::optional<QString> &clase)
{
    Productos::listarGrupos(grid, clase ? std::optional<QString>(Cajas::patronEmpieza(*clase))
                                        : std::nullopt);
}

qint64 contarProductosDelGrupo(const QVariant &codCategoria)
{
    return Productos::contarDelGrupo(codCategoria);
}

qint64 contarProductosDelProveedor(const QVariant &idProveedor)
{
    return Productos::contarDelProveedor(idProveedor);
}

qint64 contarComprasDelProveedor(const QVariant &idProveedor)
{
    return Compras::contarComprasDelProveedor(idProveedor);
}

RecordsetPtr consultaDePrecio(const QString &codigo)
{
    return Productos::consultaDePrecio(codigo);
}

const QString noModificado = QStringLiteral(
    " No se puede modificar el registro en este momento sino realiza ningún cambio ");

std::optional<double> leerIva()
{
    return Configuracion::releerIva();
}

Resultado<void> guardarIva(double porcentaje)
{
    if (!Configuracion::ivaLeido())
        return Rechazo{noModificado};
    // A refusal below returns without a commit, so that nothing is written rests on Transaccion
    // undoing its work when destroyed.
    Transaccion t(Conexion);
    if (!Configuracion::guardarIva(porcentaje))
        return Rechazo{noModificado};
    // Only the commit is guarded, because by then the shared copy already has the new rate. If 16
    // was changed to 12 and the commit fails, the copy says 12 while the server may still hold 16.
    try {
        t.commit();
    } catch (const DbError &) {
        // The copy holds a rate the server may not: it is read again.
        abrirAlUsar(QStringLiteral("iva"));
        throw;
    }
    return {};
}

RecordsetPtr leerPrecios()
{
    return Productos::leerPrecios();
}

std::optional<NombresPrecios> nombresPrecios()
{
    const RecordsetPtr precios = leerPrecios();
    if (precios->eof())
        return std::nullopt;
    NombresPrecios p;
    for (int i = 0; i < 3; ++i)
        p.nombres[size_t(i)] =
            RecordsetModel::cellText(precios->field(QStringLiteral("nombre%1").arg(i + 1)));
    // A NULL option becomes 0. The range is not checked here, so the caller must do it before
    // using the value as an index.
    p.opcion = precios->field(QStringLiteral("opcion")).toInt();
    return p;
}

Resultado<void> guardarPrecios(const std::array<QString, 3> &nombres, int opcion)
{
    {
        // The inner block ends the transaction before the shared copy is marked for reading again.
        // A refusal or an exception skips that step.
        Transaccion t(Conexion);
        if (!Productos::guardarPrecios(nombres, opcion))
            return Rechazo{noModificado};
        t.commit();
    }
    // Whoever reads the shared copy next reads what was stored.
    abrirAlUsar(QStringLiteral("precios"));
    return {};
}

void listaProductos(ModeloPaginas &modelo, Productos::Columnas columnas, Productos::Orden orden)
{
    modelo.abrir(Productos::lista(columnas, orden));
}

void listaDelGrupo(ModeloPaginas &modelo, Productos::Columnas columnas, const QString &grupo)
{
    modelo.abrir(Productos::listaDelGrupo(columnas, Cajas::escaparLike(grupo)));
}

// Typing "caja" looks for "caja" and "CAJA", while typing "CAJA" gives the same pattern twice. The
// word is not trimmed, so a single blank is searched for and does not count as empty.
void listaConPalabra(ModeloPaginas &modelo, Productos::Columnas columnas, const QString &palabra,
                     bool vacioEsTodo)
{
    if (palabra.isEmpty() && vacioEsTodo)
        modelo.abrir(Productos::lista(columnas, Productos::Orden::Descripcion));
    else
        modelo.abrir(Productos::listaPorDescripcion(columnas, Cajas::patronContiene(palabra),
                                                    Cajas::patronContiene(palabra.toUpper())));
}

void movimientos(ModeloPaginas &modelo, const QDate &desde, const QDate &hasta)
{
    modelo.abrir(InventarioFiscal::movimientos(desde, hasta));
}

} // namespace InventarioDatos
