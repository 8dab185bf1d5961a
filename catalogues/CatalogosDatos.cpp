#include "CatalogosDatos.h"

#include "Cajas.h"
#include "DbError.h"
#include "LecturasBusqueda.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

using Modulo_Abrir::Conexion;

namespace CatalogosDatos {

namespace {

// The row found by its original values byte for byte: the table's collation
// would also take "8H" for "8h", or "8h " for "8h", which are other codes.
const QString mismaFila =
    QStringLiteral("where binary tiempo <=> binary ? and binary indicacion <=> binary ? limit 1");

void exigirFila(const Recordset &r)
{
    if (r.rowsAffected() < 1)
        throw DbError::filaNoEncontrada();
}

} // namespace

void medicamentos(RecordsetModel &modelo, const QString &palabra)
{
    if (palabra.isEmpty()) {
        LecturasBusqueda::abrirEnGeneral(
            modelo,
            QStringLiteral(
                "SELECT m.id_medicamento,m.medicamento,m.indicacion,p.presentacion,m.cantidad "
                "FROM medicamentos m,presentaciones p Where  "
                "p.id_presentacion=m.id_presentacion  order by m.medicamento asc   "),
            {});
        return;
    }
    LecturasBusqueda::abrirEnGeneral(
        modelo,
        QStringLiteral(
            "SELECT m.id_medicamento,m.medicamento,m.indicacion,p.presentacion,m.cantidad "
            "FROM medicamentos m,presentaciones p Where  p.id_presentacion=m.id_presentacion "
            "and m.medicamento like ? escape '!' order by m.medicamento asc   "),
        {Cajas::patronEmpieza(palabra)});
}

void recomendaciones(RecordsetModel &modelo, const QString &palabra)
{
    if (palabra.isEmpty()) {
        LecturasBusqueda::abrirEnGeneral(
            modelo, QStringLiteral("SELECT * FROM recomendaciones  order by recomendacion asc   "),
            {});
        return;
    }
    LecturasBusqueda::abrirEnGeneral(
        modelo,
        QStringLiteral("SELECT * FROM recomendaciones where recomendacion like ? escape '!' "
                       "or recomendacion like ? escape '!' order by recomendacion asc   "),
        {Cajas::patronEmpieza(palabra), Cajas::patronEmpieza(palabra.toUpper())});
}

void vacunas(ModeloPaginas &modelo)
{
    modelo.abrir(Catalogos::vacunas());
}

void releerMedicamentos()
{
    Modulo_Abrir::Abrir(QStringLiteral("medicamentos"));
}

void releerRecomendaciones()
{
    Modulo_Abrir::Abrir(QStringLiteral("recomendaciones"));
}

void releerTiempos()
{
    Modulo_Abrir::Abrir(QStringLiteral("tiempos"));
}

void tiposConsulta(ModeloPaginas &modelo)
{
    modelo.abrir(
        {QStringLiteral(
             "SELECT id as Id,nombre as Nombre,descripcion as Descripcion FROM tipoconsultas"),
         {},
         {}});
}

QList<Catalogos::Nombrada> tiposConsultaDelRegistro()
{
    return Catalogos::tiposConsulta();
}

void modificarTiempo(const QVariantList &original, const QString &tiempo, const QString &indicacion)
{
    exigirFila(*Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("update tiempos set tiempo = ?, indicacion = ? ") + mismaFila,
        {tiempo, indicacion, original.value(0), original.value(1)}));
}

void eliminarTiempo(const QVariantList &original)
{
    exigirFila(*Modulo_Abrir::ejecutar(Conexion, QStringLiteral("delete from tiempos ") + mismaFila,
                                       {original.value(0), original.value(1)}));
}

} // namespace CatalogosDatos
