/*
 * Gathers the window's reads in one place and forwards them to the modules for animals, histories
 * and catalogues. What it adds itself is small: grid captions, search patterns, the order flag and
 * the refresh of shared tables.
 */
#include "LecturaConsulta.h"

#include "Cajas.h"
#include "Catalogos.h"
#include "Historias.h"
#include "ListaCatalogo.h"
#include "Mascotas.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"

namespace LecturaConsulta {

std::optional<Cabecera> cabecera(int idMascota)
{
    return Mascotas::cabeceraConsulta(idMascota);
}

RecordsetPtr consultas(int idMascota, Orden orden)
{
    // The order becomes a yes or no: PorNumero passes true and PorFecha false.
    return Historias::consultasDeMascota(idMascota, orden == Orden::PorNumero);
}

QList<QPair<QVariant, QString>> mascotasActivas(const QString &cedula)
{
    return Mascotas::activasDePropietario(cedula);
}

void abrirResumen(ModeloGrid &modelo, const QVariant &historia)
{
    Historias::abrirResumen(modelo, historia);
    // The captions follow the order of the query's columns, so a change there must be matched here
    // and in the loop's count of 6.
    const char *const titulos[] = {
        "Nº de Consulta",         "Fecha",      "Hora", "Diagnostico Presuntivo",
        "Diagnostico Definitivo", "Tratamiento"};
    for (int i = 0; i < 6; ++i)
        modelo.setColumna(i, QString::fromUtf8(titulos[i]));
}

RecordsetPtr imagenes(const EscrituraImagenes::Tabla &tabla, int mascota)
{
    return Historias::imagenes(tabla, mascota);
}

void buscarMedicamentos(ModeloGrid &modelo, const QString &palabra)
{
    // The typed word is turned into a "contains" pattern before it reaches the catalogue query.
    Catalogos::buscarMedicamentos(modelo, Cajas::patronContiene(palabra));
}

void buscarRecomendaciones(ModeloGrid &modelo, const QString &palabra)
{
    Catalogos::buscarRecomendaciones(modelo, Cajas::patronContiene(palabra));
}

std::optional<Medicamento> medicamento(int clave)
{
    return Catalogos::medicamento(clave);
}

std::optional<Recomendacion> recomendacion(int clave)
{
    return Catalogos::recomendacion(clave);
}

void releerRazasYEspecies()
{
    for (const char *t : {"razas", "especies"})
        Modulo_Abrir::Abrir(QString::fromLatin1(t));
}

void releerRecomendaciones()
{
    Modulo_Abrir::Abrir(QStringLiteral("recomendaciones"));
}

QString indicacionDeTiempo(const QString &codigo)
{
    const std::optional<ListaCatalogo::Fila> t = ListaCatalogo::tiempos.filaDeNombre(codigo);
    // An unknown code gives an empty text, so the caller needs no separate check.
    return t ? t->valor("indicacion").toString() : QString();
}

} // namespace LecturaConsulta
