/*
 * Answers name and number lookups for the small catalogues that windows list. Each catalogue is a
 * constant object holding a function that returns its shared snapshot, its table's name and its
 * two column names. The lookups pass these to the Compartidos helpers, and releer opens the table
 * again by name. No rows are kept here, so a lookup sees the snapshot as it stands at that moment.
 */
#include "ListaCatalogo.h"
#include "Compartidos.h"

#include "Modulo_Abrir.h"

const ListaCatalogo ListaCatalogo::grupos(&Compartidos::categoria, "categoria", "categoria",
                                          "cod_categoria");
// The names cross: this one reads the table grupos, while the constant called grupos reads
// categoria.
const ListaCatalogo ListaCatalogo::clases(&Compartidos::grupos, "grupos", "grupo", "id_grupo");
const ListaCatalogo ListaCatalogo::proveedores(&Compartidos::proveedores, "proveedores",
                                               "nombre_proveedor", "id_proveedor");
const ListaCatalogo ListaCatalogo::tiposProducto(&Compartidos::tipoProducto, "tipo_producto",
                                                 "tipoproducto", "id_tipoproducto");
const ListaCatalogo ListaCatalogo::tiposTransaccion(&Compartidos::tipoTransacciones,
                                                    "tipo_transacciones", "tipo",
                                                    "id_tipo_transaccion");
const ListaCatalogo ListaCatalogo::usuarios(&Compartidos::usuarios, "usuarios", "nombre_usuario",
                                            "id_usuario");

// The snapshot function is stored, not called, so building these static objects reads no table.
ListaCatalogo::ListaCatalogo(RecordsetPtr &(*copia)(), const char *tabla, const char *columnaNombre,
                             const char *columnaNumero)
    : m_copia(copia), m_tabla(QString::fromLatin1(tabla)),
      m_columnaNombre(QString::fromLatin1(columnaNombre)),
      m_columnaNumero(QString::fromLatin1(columnaNumero))
{
}

QStringList ListaCatalogo::nombres() const
{
    return Compartidos::nombres(m_copia(), m_columnaNombre);
}

QVariant ListaCatalogo::numero(const QString &nombre) const
{
    return Compartidos::numeroDeNombre(m_copia(), m_columnaNombre, m_columnaNumero, nombre);
}

QString ListaCatalogo::nombre(const QVariant &numero) const
{
    return Compartidos::nombreDeNumero(m_copia(), m_columnaNumero, m_columnaNombre, numero);
}

void ListaCatalogo::releer() const
{
    Modulo_Abrir::Abrir(m_tabla);
}
