/*
 * Turns a consultation record into rows of named columns and stores them in the staging table the
 * report viewers read. The recipe and hoja functions assemble rows from the same blocks, a
 * heading, the clinical texts and the pending reminders, and both finish in escribir, which
 * replaces the table's contents. Whatever has to be looked up is read before escribir runs, so a
 * failed lookup leaves the rows staged earlier untouched. The grooming sheet skips all this and
 * goes straight to Historias.
 */
#include "PreparacionImpresion.h"

#include "Conversiones.h"
#include "FilaNueva.h"
#include "Historias.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Propietarios.h"
#include "Transaccion.h"
#include "Usuarios.h"

#include <QList>
#include <QPair>
#include <QVariant>

using Modulo_Abrir::Conexion_Local;

namespace {

using FilaNueva::Columnas;

// Columns 1 and 2, 4 and 5, and 11 to 19: what every row carries.
Columnas cabecera(const FichaConsulta &f)
{
    // The record holds both numbers as text, and they are turned into integers here for the key
    // columns.
    return {{QStringLiteral("idhistoria"), int(Conversiones::numeroAlInicio(f.historia))},
            {QStringLiteral("nroconsulta"), int(Conversiones::numeroAlInicio(f.consulta))},
            {QStringLiteral("fecha"), f.fecha},
            {QStringLiteral("hora"), f.hora},
            {QStringLiteral("nombre_v"), f.paciente},
            {QStringLiteral("chip_v"), f.chip},
            {QStringLiteral("sexo_v"), f.sexo},
            {QStringLiteral("cedula_v"), f.cedula},
            {QStringLiteral("raz_v"), f.raza},
            {QStringLiteral("espe_v"), f.especie},
            {QStringLiteral("nombre_c"), f.propietario},
            {QStringLiteral("tlf_c"), f.telefono},
            {QStringLiteral("nombre_usuario"), f.veterinario}};
}

// Columns 3 and 6 to 10: the consultation's type and texts.
Columnas clinica(const FichaConsulta &f)
{
    return {{QStringLiteral("tipoConsulta"),
             f.esConsulta ? QStringLiteral("Consulta") : QStringLiteral("emergecia")},
            {QStringLiteral("sintomas"), f.sintomas},
            {QStringLiteral("diagnostico"), f.diagnostico},
            {QStringLiteral("tratamiento"), f.tratamiento},
            {QStringLiteral("diagnostico2"), f.diagnostico2},
            {QStringLiteral("indicaciones"), f.indicaciones}};
}

// The history's pending reminders, in key order, with their dates as the
// staging table keeps them.
QList<Columnas> pendientes(int historia)
{
    // A missing date becomes a null of string type, so the column keeps one type whether or not
    // there is a date.
    auto fecha = [](const QDate &d) {
        return d.isValid() ? QVariant(Conversiones::fechaBarras(d))
                           : QVariant(QMetaType(QMetaType::QString));
    };
    QList<Columnas> lista;
    for (const Historias::Recordatorio &r : Historias::recordatoriosPendientes(historia))
        lista.append({{QStringLiteral("nombre_recordatorio"), r.nombre},
                      {QStringLiteral("descripcion_recordatorio"), r.descripcion},
                      {QStringLiteral("fecha_recordatorio"), fecha(r.fecha)},
                      {QStringLiteral("status_recordatorio"), r.status},
                      {QStringLiteral("nrorecordatorio"), r.nrorecordatorio},
                      {QStringLiteral("fecha2_recordatorio"), fecha(r.fecha2)}});
    return lista;
}

// Empties the staging table, adds the rows, and re-opens its shared recordset.
void escribir(const QList<Columnas> &filas)
{
    {
        // The inner block ends the transaction's scope before the recordset is opened again below,
        // so the reopening finds the committed rows.
        Transaccion t(Conexion_Local);
        Historias::vaciarConsultaRep();
        for (const Columnas &f : filas)
            Historias::agregarConsultaRep(f);
        // Reached only when the emptying and every insertion went through; an exception on the way
        // skips it.
        t.commit();
    }
    Modulo_Abrir::Abrir(QStringLiteral("consulta_rep"));
}

} // namespace

namespace PreparacionImpresion {

Veterinario veterinario(const QString &nombre)
{
    // The session already holds the logged-in user's details, so this case needs no query. The
    // names must match exactly, capitals included.
    if (nombre == sesion().Nombre_Usuario)
        return {sesion().Profesion_Usuario, sesion().Dato1_Usuario, sesion().Dato2_Usuario};
    if (const std::optional<Usuarios::Profesional> p = Usuarios::profesionalDeNombre(nombre))
        return {p->profesion, p->dato1, p->dato2};
    // A name that matches nobody is not an error: the three fields come back as empty strings.
    return {};
}

void recipe(const FichaConsulta &f)
{
    const QVariant domicilio = Propietarios::direccionHabitacion(f.cedula);
    const QList<Columnas> recordatorios = pendientes(int(Conversiones::numeroAlInicio(f.historia)));
    const Veterinario vet = veterinario(f.veterinario);

    // The row is put together piece by piece: heading, clinical texts, veterinarian, first
    // reminder if there is one, and then prescription, address and recommendations.
    Columnas fila = cabecera(f);
    fila << clinica(f);
    fila << Columnas{{QStringLiteral("profesion"), vet.profesion},
                     {QStringLiteral("dato1"), vet.dato1},
                     {QStringLiteral("dato2"), vet.dato2}};
    // first() may not be called on an empty list. Without reminders, the row simply lacks the
    // reminder columns.
    if (!recordatorios.isEmpty())
        fila << recordatorios.first();
    fila << Columnas{{QStringLiteral("recipe"), f.recipe},
                     {QStringLiteral("direccion"), domicilio},
                     {QStringLiteral("recomendacion"), f.recomendaciones}};
    escribir({fila});
}

void hoja(const FichaConsulta &f)
{
    const QList<Columnas> recordatorios = pendientes(int(Conversiones::numeroAlInicio(f.historia)));
    QList<Columnas> filas;
    // Without reminders the row carries no type, symptoms, diagnoses,
    // treatment or indications.
    if (recordatorios.isEmpty())
        filas.append(cabecera(f));
    // Heading and texts are repeated on each row and only the reminder differs, so three pending
    // reminders give three rows.
    for (const Columnas &r : recordatorios)
        filas.append(cabecera(f) + clinica(f) + r);
    escribir(filas);
}

void peluqueria(const Columnas &valores)
{
    // No transaction or reopening takes place here; the columns are passed on just as the caller
    // named them.
    Historias::escribirPeluqueria(valores);
}

} // namespace PreparacionImpresion
