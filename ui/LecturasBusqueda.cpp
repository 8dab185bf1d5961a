#include "LecturasBusqueda.h"

#include "Cajas.h"
#include "Compartidos.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

namespace LecturasBusqueda {

void abrirEnGeneral(RecordsetModel &modelo, const QString &sentencia, const QVariantList &valores)
{
    modelo.abrir(Compartidos::general(), Modulo_Abrir::Conexion, sentencia, valores);
}

void productosDelGrupo(RecordsetModel &modelo, const QString &grupo)
{
    modelo.abrir(
        Compartidos::aux1(), Modulo_Abrir::Conexion,
        QStringLiteral("select p.cod_producto,p.descripcion,p.precio from productos p "
                       "inner join categoria c on c.cod_categoria=p.cod_categoria "
                       "where c.categoria like ? escape '!' order by p.nombre_producto asc"),
        {Cajas::escaparLike(grupo)});
}

void productosPorDescripcion(RecordsetModel &modelo, const QString &patron,
                             const QString &patronMayusculas)
{
    modelo.abrir(
        Compartidos::aux1(), Modulo_Abrir::Conexion,
        QStringLiteral("select cod_producto,descripcion,precio from productos "
                       "where descripcion like ? escape '!' or descripcion like ? escape '!' "
                       "order by descripcion asc"),
        {patron, patronMayusculas});
}

void procedimientos(ModeloPaginas &modelo, const QString &columnas, Procedimientos cuales,
                    const QString &patron)
{
    QString donde;
    QVariantList valores;
    switch (cuales) {
    case Procedimientos::Todos:
        break;
    case Procedimientos::PorNombre:
        donde = QStringLiteral(" where procedimiento like ? escape '!'");
        valores << patron;
        break;
    case Procedimientos::PorNumero:
        donde = QStringLiteral(" where cast(nu_procedimiento as char) like ? escape '!'");
        valores << patron;
        break;
    }
    modelo.abrir({QStringLiteral("SELECT %1 from procedimientos_pc%2").arg(columnas, donde),
                  valores,
                  {QStringLiteral("nu_procedimiento")}});
}

} // namespace LecturasBusqueda
