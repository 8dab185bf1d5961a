/*
 * Keeps the grid and the totals in step with the document's rows in the buffer. Rows change
 * through m_documento or m_config.buffer, after which the grid is filled anew or given one more
 * row and the totals are taken again. Llenar_datagrip and TOTALIZAR show a database failure
 * themselves, whereas totalizar and vaciarConsumo let it through, so their callers must catch it.
 */
#include "Formulario_Documento.h"

#include "Boton_Imagen.h"
#include "DbError.h"
#include "Documento.h"
#include "Mensajes.h"
#include "ModeloLineas.h"

#include <QTableView>

// The document's lines in its buffer: a procedure's lines added, the own
// lines deleted, the grid and the totals shown, and an accepted document
// whose lines the buffer still holds.

namespace {

const QString tituloVerificacion = QStringLiteral("Verificación de la Información");

} // namespace

int Formulario_Documento::expandirProcedimiento(qint64 numero)
{
    // Both stay empty on a refusal or a failure, so the caller then gets 0 and no list of codes is
    // shown.
    int agregadas = 0;
    QStringList perdidos;
    try {
        const Resultado<Documento::Expansion> r = m_documento->expandirProcedimiento(numero);
        if (r.rechazado()) {
            Mensajes::mostrarRechazo(r.rechazo(), Mensajes::vbCritical, tituloVerificacion);
        } else {
            agregadas = r.valor().agregadas;
            perdidos = r.valor().perdidos;
        }
    } catch (const DbError &e) {
        fallo(e);
    }
    // From here on the steps run whatever the outcome was, so the window shows what the buffer
    // really holds.
    m_config.buffer.reabrir();
    // One box names all the skipped codes: A1 and B2 appear as "A1, B2".
    if (!perdidos.isEmpty())
        Mensajes::MsgBox(QStringLiteral("El número del código no existe: ") +
                             perdidos.join(QStringLiteral(", ")),
                         Mensajes::vbInformation, QStringLiteral("BUSQUEDA DE PROCEDIMIENTOS"));
    TOTALIZAR();
    Llenar_datagrip();
    return agregadas;
}

// Any answer but Yes deletes nothing. The grid and totals are not refreshed here; mostrarVaciado
// does that.
bool Formulario_Documento::borrarConsumoConfirmado()
{
    if (Mensajes::MsgBox(QStringLiteral(" Esta usted seguro de borrar el consumo actual "),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("Eliminacion de Venta")) != Mensajes::vbYes)
        return false;
    try {
        vaciarConsumo();
    } catch (const DbError &e) {
        fallo(e);
        return false;
    }
    return true;
}

void Formulario_Documento::vaciarConsumo()
{
    m_config.buffer.vaciar();
}

void Formulario_Documento::mostrarVaciado()
{
    boton_cobrar->setEnabled(true);
    Llenar_datagrip();
    Limpiar();
    Command2->setEnabled(true);
    TOTALIZAR();
}

void Formulario_Documento::escribirLinea(const Linea_Documento &linea)
{
    m_config.buffer.agregar(linea);
}

void Formulario_Documento::Llenar_datagrip()
{
    try {
        m_lineas->bind(m_config.buffer.abrir(m_config.columnasGrid), true);
        // Each full refill binds and formats the grid again; mostrarLineaNueva only appends a row
        // and leaves the format alone.
        FormatoGrid::aplicar(*m_lineas, *DataGrid1, m_config.formatoGrid);
        m_config.buffer.reabrir();
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Formulario_Documento::mostrarLineaNueva()
{
    // The grid holds the lines before it: only the new one is read.
    if (!m_lineas->propias()) {
        Llenar_datagrip();
        return;
    }
    try {
        RecordsetPtr nueva = m_config.buffer.ultima(m_config.columnasGrid);
        // With no last row to append, the grid is filled whole, as it is when it does not show the
        // buffer's own lines.
        if (!nueva) {
            Llenar_datagrip();
            return;
        }
        m_lineas->agregar(nueva);
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Formulario_Documento::TOTALIZAR()
{
    try {
        totalizar();
    } catch (const DbError &err) {
        fallo(err);
    }
}

BufferDocumento::Totales Formulario_Documento::totalizar()
{
    // The labels follow the document's totals.
    return m_documento->totalizar();
}

bool Formulario_Documento::sinLineas(const BufferDocumento::Totales &t)
{
    // Lines are counted, not money: a document with one line and a total of 0 passes.
    if (t.lineas > 0)
        return false;
    Mensajes::MsgBox(QStringLiteral("El documento no tiene productos"), Mensajes::vbCritical,
                     tituloVerificacion);
    return true;
}
