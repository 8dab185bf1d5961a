#include "Formulario_Maestro.h"

#include "DbError.h"
#include "LecturasRegistro.h"
#include "Mensajes.h"

// Finding the record a record window shows: the search by key, a code picked
// in a list, showing a row, finding the shown row again (in the shared
// recordset, or by its key), and the four navigation steps.

using namespace Mensajes;

void Formulario_Maestro::Buscar()
{
    const DescripcionRegistro &d = descripcion();
    const QString respuesta = InputBox(d.preguntaBuscar, d.tituloBuscar);
    if (d.busqueda == DescripcionRegistro::Donde::Servidor) {
        try {
            // The rows that hold the key as the server holds them now; the
            // first the search takes as the key (the column's collation may
            // ignore case and trailing blanks) is the one shown.
            const QVariant valor = valorBuscado(respuesta);
            RecordsetPtr r;
            if (!valor.isNull())
                r = LecturasRegistro::conClave(d.tabla, d.columnaClave,
                                               d.columnasIdentidad.value(0), valor);
            for (; r && !r->eof(); r->moveNext()) {
                if (claveCoincide(r->field(d.columnaClave), respuesta)) {
                    Botones_Libres();
                    Desbloqueo();
                    mostrarRegistro(*r, false);
                    return;
                }
            }
            // An empty table: asked, nothing more.
            if (!LecturasRegistro::vacia(d.tabla))
                MsgBox(d.mensajeNoEncontrado, vbInformation, d.tituloNoEncontrado);
        } catch (const DbError &e) {
            fallo(e);
        }
        return;
    }
    try {
        RecordsetPtr rs = recordset();
        if (!rs->isOpen() || rs->recordCount() == 0)
            return;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (claveCoincide(rs->field(d.columnaClave), respuesta)) {
                Botones_Libres();
                Desbloqueo();
                Mostrar();
                return;
            }
        }
        rs->moveFirst();
        MsgBox(d.mensajeNoEncontrado, vbInformation, d.tituloNoEncontrado);
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Formulario_Maestro::Mostrar()
{
    mostrarRegistro(*recordset());
}

void Formulario_Maestro::mostrarRegistro(const Recordset &rs, bool deLaCopia)
{
    QVariantList identidad;
    for (const QString &c : descripcion().columnasIdentidad)
        identidad << rs.field(c); // raises with no current row, before anything is cleared
    Limpiar();
    m_hayMostrado = true;
    m_identidad = identidad;
    m_lugar = identidad.value(0);
    m_mostradoPorClave = !deLaCopia;
    Botones_Libres();
    mostrarFila(rs);
}

bool Formulario_Maestro::localizarMostrado(Recordset &rs) const
{
    return m_hayMostrado && m_escritura.localizar(rs, m_identidad);
}

RecordsetPtr Formulario_Maestro::filaMostrada() const
{
    if (const QString &tabla = descripcion().tablaPasos; !tabla.isEmpty()) {
        // By its key on the server, as the steps read it.
        if (!m_hayMostrado)
            return nullptr;
        return LecturasRegistro::fila(tabla, descripcion().columnasIdentidad.value(0),
                                      m_identidad.value(0));
    }
    RecordsetPtr rs = recordset();
    return localizarMostrado(*rs) ? rs : nullptr;
}

bool Formulario_Maestro::elegirCodigo(const QVariant &codigo, const QString &noExiste)
{
    try {
        RecordsetPtr rs = recordset();
        if (!rs->isOpen() || rs->recordCount() == 0)
            return false;
        const QString columna = descripcion().columnasIdentidad.value(0);
        bool ok = false;
        const qlonglong buscado = codigo.toLongLong(&ok);
        if (ok) {
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                const QVariant v = rs->field(columna);
                if (!v.isNull() && v.toLongLong() == buscado) {
                    Botones_Libres();
                    Desbloqueo();
                    Mostrar();
                    return true;
                }
            }
        }
        rs->moveFirst();
        MsgBox(noExiste, vbInformation);
    } catch (const DbError &e) {
        fallo(e);
    }
    return false;
}

// ---- navigation -------------------------------------------------------------

RecordsetPtr Formulario_Maestro::filaDelPaso(Paso paso) const
{
    const QString &tabla = descripcion().tablaPasos;
    const QString id = descripcion().columnasIdentidad.value(0);
    switch (paso) {
    case Paso::Primero:
        return LecturasRegistro::primera(tabla, id);
    case Paso::Ultimo:
        return LecturasRegistro::ultima(tabla, id);
    case Paso::Proximo:
        return LecturasRegistro::siguiente(tabla, id, m_lugar);
    case Paso::Previo:
        return LecturasRegistro::anterior(tabla, id, m_lugar);
    }
    return nullptr;
}

void Formulario_Maestro::navegar(Paso paso)
{
    // A failure ends the step and changes nothing.
    try {
        if (!descripcion().tablaPasos.isEmpty()) {
            const RecordsetPtr r = filaDelPaso(paso);
            if (!r)
                return; // an empty table
            Desbloqueo();
            mostrarRegistro(*r, false);
            return;
        }
        RecordsetPtr rs = recordset();
        // A row shown by key: the next and the previous are those of the
        // shown row in the shared recordset.
        if (m_mostradoPorClave && (paso == Paso::Proximo || paso == Paso::Previo) &&
            !localizarMostrado(*rs) && rs->recordCount() > 0)
            rs->moveFirst();
        switch (paso) {
        case Paso::Primero:
            rs->moveFirst();
            break;
        case Paso::Ultimo:
            rs->moveLast();
            break;
        case Paso::Proximo:
            rs->moveNext();
            if (rs->eof())
                rs->moveLast();
            break;
        case Paso::Previo:
            rs->movePrevious();
            if (rs->bof())
                rs->moveFirst();
            break;
        }
        if (rs->bof() || rs->eof())
            return;
        Desbloqueo();
        Mostrar();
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
