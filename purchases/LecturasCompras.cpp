/*
 * Passes the reads of the purchase window and the VAT books on to Productos, Compras, Libros and
 * Modulo_Abrir, and keeps no state between calls. What it adds is small: typed search text becomes
 * a pattern, and table names are chosen for the shared copies to be read again.
 */
#include "LecturasCompras.h"

#include "Cajas.h"
#include "Compras.h"
#include "Libros.h"
#include "Modulo_Abrir.h"
#include "Productos.h"

namespace LecturasCompras {

// ---- products ---------------------------------------------------------------

void productosConPalabra(RecordsetModel &grid, const QString &palabra)
{
    // The pattern goes twice, as typed and in capitals, so "tornillo" also looks for "TORNILLO".
    Productos::abrirPorDescripcion(grid, Cajas::patronContiene(palabra),
                                   Cajas::patronContiene(palabra.toUpper()));
}

void productosDelGrupo(RecordsetModel &grid, const QString &grupo)
{
    Productos::abrirPorGrupo(grid, grupo);
}

std::optional<QString> descripcionProducto(const QString &codigo)
{
    return Productos::descripcionDeCodigo(codigo);
}

// ---- stored purchases -------------------------------------------------------

void compras(ModeloPaginas &modelo)
{
    modelo.abrir(Compras::listaCompras());
}

void comprasBuscadas(ModeloPaginas &modelo, const QDate &desde, const QDate &hasta,
                     const QString &proveedor, const QString &condicion)
{
    auto patron = [](const QString &texto) {
        // An empty filter stays an empty string instead of becoming a pattern around nothing, so
        // that it can stand for no filter.
        return texto.isEmpty() ? QString() : Cajas::patronContiene(texto);
    };
    modelo.abrir(Compras::comprasBuscadas(desde, hasta, patron(proveedor), patron(condicion)));
}

RecordsetPtr compra(const QVariant &clave)
{
    return Compras::compra(clave);
}

void releerComprasAlUsar(bool conLineas)
{
    // Form_compras passes false after a save and true after a delete, when the lines' copy is to
    // be read again as well.
    Modulo_Abrir::abrirAlUsar(QStringLiteral("compras"));
    if (conLineas)
        Modulo_Abrir::abrirAlUsar(QStringLiteral("compras_productos"));
}

// ---- the VAT books ----------------------------------------------------------

QString tablaLibro(Libro libro)
{
    return Libros::tabla(libro);
}

QString columnaIdLibro(Libro libro)
{
    return Libros::columnaId(libro);
}

void releerLibroAlUsar(Libro libro)
{
    Modulo_Abrir::abrirAlUsar(tablaLibro(libro));
}

RecordsetPtr filaNuevaLibro(Libro libro)
{
    return Libros::filaNueva(libro);
}

RecordsetPtr filaLibro(Libro libro, const QVariant &id)
{
    return Libros::fila(libro, id);
}

void abrirListado(RecordsetModel &grid, Libro libro, const QDate &desde, const QDate &hasta)
{
    Libros::abrirListado(grid, libro, desde, hasta);
}

bool otraVentaConOperacion(qlonglong numero, const QVariant &propia)
{
    return Libros::otraVentaConOperacion(numero, propia);
}

} // namespace LecturasCompras
