#include "Formulario_Maestro.h"

#include "DbError.h"
#include "LecturasRegistro.h"
#include "Mensajes.h"

// Finding the record a record window shows, always by key as the server holds
// the table now: the search by key, a code picked in a list, showing a row,
// and the four navigation steps.

using namespace Mensajes;

void Formulario_Maestro::Buscar()
{
    const DescripcionRegistro &d = descripcion();
    const QString respuesta = InputBox(d.preguntaBuscar, d.tituloBuscar);
    try {
        // The rows that hold the key as the server holds them now; the
        // first the search takes as the key (the column's collation may
        // ignore case and trailing blanks) is the one shown.
        const QVariant valor = valorBuscado(respuesta);
        RecordsetPtr r;
        if (!valor.isNull())
            r = LecturasRegistro::conClave(d.tabla, d.columnaClave, d.columnasIdentidad.value(0),
                                           valor);
        for (; r && !r->eof(); r->moveNext()) {
            if (claveCoincide(r->field(d.columnaClave), respuesta)) {
                Botones_Libres();
                Desbloqueo();
                mostrarRegistro(*r);
                return;
            }
        }
        // An empty table: asked, nothing more.
        if (!LecturasRegistro::vacia(d.tabla))
            MsgBox(d.mensajeNoEncontrado, vbInformation, d.tituloNoEncontrado);
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Formulario_Maestro::mostrarRegistro(const Recordset &rs)
{
    QVariantList identidad;
    for (const QString &c : descripcion().columnasIdentidad)
        identidad << rs.field(c); // raises with no current row, before anything is cleared
    Limpiar();
    m_hayMostrado = true;
    m_identidad = identidad;
    m_lugar = identidad;
    Botones_Libres();
    mostrarFila(rs);
}

bool Formulario_Maestro::elegirCodigo(const QVariant &codigo, const QString &noExiste)
{
    try {
        const QString &tabla = descripcion().tabla;
        bool ok = false;
        const qlonglong buscado = codigo.toLongLong(&ok);
        if (ok) {
            if (const RecordsetPtr r = LecturasRegistro::fila(
                    tabla, descripcion().columnasIdentidad.value(0), buscado)) {
                Botones_Libres();
                Desbloqueo();
                mostrarRegistro(*r);
                return true;
            }
        }
        if (!LecturasRegistro::vacia(tabla))
            MsgBox(noExiste, vbInformation);
    } catch (const DbError &e) {
        fallo(e);
    }
    return false;
}

// ---- navigation -------------------------------------------------------------

RecordsetPtr Formulario_Maestro::filaDelPaso(Paso paso) const
{
    const QString &tabla = descripcion().tabla;
    const QString id = descripcion().columnasIdentidad.value(0);
    switch (paso) {
    case Paso::Primero:
        return LecturasRegistro::primera(tabla, id);
    case Paso::Ultimo:
        return LecturasRegistro::ultima(tabla, id);
    case Paso::Proximo:
        return LecturasRegistro::siguiente(tabla, id, m_lugar.value(0));
    case Paso::Previo:
        return LecturasRegistro::anterior(tabla, id, m_lugar.value(0));
    }
    return nullptr;
}

void Formulario_Maestro::navegar(Paso paso)
{
    // A failure ends the step and changes nothing.
    try {
        const RecordsetPtr r = filaDelPaso(paso);
        if (!r)
            return; // an empty table
        Desbloqueo();
        mostrarRegistro(*r);
    } catch (const DbError &e) {
        falloAlMover(e);
    }
}

void Formulario_Maestro::falloAlMover(const DbError &e)
{
    // An empty or closed table has no row to go to: the step ends without a
    // word. Anything else is said.
    if (e.number() != 3021 && e.number() != 3704)
        fallo(e);
}
