#include "PreparacionImpresion.h"
#include "Compartidos.h"

#include "Conversiones.h"
#include "DbError.h"
#include "FilaNueva.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

#include <QList>
#include <QPair>
#include <QVariant>

using Modulo_Abrir::Conexion;
using Modulo_Abrir::Conexion_Local;

namespace {

using FilaNueva::Columnas;

// Columns 1 and 2, 4 and 5, and 11 to 19: what every row carries.
Columnas cabecera(const FichaConsulta &f)
{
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
    RecordsetPtr &r = Compartidos::general();
    r = Modulo_Abrir::nuevo(Conexion);
    r->open(
        QStringLiteral(
            "select nombre, descripcion, fecha, status, nrorecordatorio, fecha2 from recordatorios "
            "where idhistoria=? and lower(status)='por aplicar' order by idrecordatorio"),
        {historia});
    QList<Columnas> lista;
    auto fecha = [&r](const char *c) {
        const QDate d = r->field(QString::fromLatin1(c)).toDate();
        return d.isValid() ? QVariant(Conversiones::fechaBarras(d))
                           : QVariant(QMetaType(QMetaType::QString));
    };
    for (r->moveFirst(); !r->eof(); r->moveNext())
        lista.append(
            {{QStringLiteral("nombre_recordatorio"), r->field(QStringLiteral("nombre"))},
             {QStringLiteral("descripcion_recordatorio"), r->field(QStringLiteral("descripcion"))},
             {QStringLiteral("fecha_recordatorio"), fecha("fecha")},
             {QStringLiteral("status_recordatorio"), r->field(QStringLiteral("status"))},
             {QStringLiteral("nrorecordatorio"), r->field(QStringLiteral("nrorecordatorio"))},
             {QStringLiteral("fecha2_recordatorio"), fecha("fecha2")}});
    r->moveFirst();
    return lista;
}

// Empties the staging table, adds the rows, and re-opens its shared recordset.
void escribir(const QList<Columnas> &filas)
{
    {
        Transaccion t(Conexion_Local);
        Modulo_Abrir::ejecutar(Conexion_Local, QStringLiteral("delete from consulta_rep"));
        for (const Columnas &f : filas)
            FilaNueva::insertar(Conexion_Local, QStringLiteral("consulta_rep"), f);
        t.commit();
    }
    Modulo_Abrir::Abrir(QStringLiteral("consulta_rep"));
}

// The owner's home address, read by his key; none when no owner has that
// number. The key column's collation may ignore case and trailing blanks, so
// the number must be the same.
QVariant direccion(const QString &cedula)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select cedulapk, direccionh from propietarios where cedulapk = ?"),
        {cedula});
    for (; !r->eof(); r->moveNext())
        if (r->field(QStringLiteral("cedulapk")).toString() == cedula)
            return r->field(QStringLiteral("direccionh"));
    return QVariant(QMetaType(QMetaType::QString));
}

} // namespace

namespace PreparacionImpresion {

Veterinario veterinario(const QString &nombre)
{
    if (nombre == sesion().Nombre_Usuario)
        return {sesion().Profesion_Usuario, sesion().Dato1_Usuario, sesion().Dato2_Usuario};
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral(
            "select nombre_usuario, profesion, dato1, dato2 from usuarios where nombre_usuario=? "
            "order by id_usuario"),
        {nombre});
    // The comparison of the column ignores case; the name must be the same.
    for (; !r->eof(); r->moveNext())
        if (r->field(QStringLiteral("nombre_usuario")).toString() == nombre)
            return {r->field(QStringLiteral("profesion")).toString(),
                    r->field(QStringLiteral("dato1")).toString(),
                    r->field(QStringLiteral("dato2")).toString()};
    return {};
}

void recipe(const FichaConsulta &f)
{
    const QVariant domicilio = direccion(f.cedula);
    const QList<Columnas> recordatorios = pendientes(int(Conversiones::numeroAlInicio(f.historia)));
    const Veterinario vet = veterinario(f.veterinario);

    Columnas fila = cabecera(f);
    fila << clinica(f);
    fila << Columnas{{QStringLiteral("profesion"), vet.profesion},
                     {QStringLiteral("dato1"), vet.dato1},
                     {QStringLiteral("dato2"), vet.dato2}};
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
    for (const Columnas &r : recordatorios)
        filas.append(cabecera(f) + clinica(f) + r);
    escribir(filas);
}

void peluqueria(const Columnas &valores)
{
    RecordsetPtr r = Compartidos::rptPeluqueria();
    try {
        if (!r || !r->isOpen() || r->recordCount() == 0) {
            FilaNueva::insertar(Conexion_Local, QStringLiteral("rpt_peluqueria"), valores);
            Modulo_Abrir::Abrir(QStringLiteral("rpt_peluqueria"));
        } else {
            if (r->eof() || r->bof())
                r->moveFirst();
            for (const auto &[columna, valor] : valores)
                r->setField(columna, valor);
            r->update();
        }
    } catch (const DbError &) {
        if (RecordsetPtr abierto = Compartidos::rptPeluqueria(); abierto && abierto->editing())
            abierto->cancelUpdate();
        throw;
    }
}

} // namespace PreparacionImpresion
