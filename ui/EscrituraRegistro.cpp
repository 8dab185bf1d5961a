/*
 * Runs a record's save, change and delete as one guarded sequence. guardar and modificar open a
 * Bajo first, pass the checks in Pasos, write, and confirm last; leaving before that call, by
 * refusal or exception, destroys the Bajo uncommitted. The duplicate test therefore reads under
 * the same lock that covers the write.
 */
#include "EscrituraRegistro.h"

#include "BloqueoNombrado.h"
#include "DbError.h"
#include "LecturasRegistro.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"
#include "Transaccion.h"

#include <optional>

namespace {

QString textoCampo(const QVariant &v)
{
    return RecordsetModel::cellText(v);
}

// What a save or a change holds from its duplicate test to its write: a
// transaction under the named lock, or nothing. The transaction ends before
// the lock is released.
class Bajo
{
public:
    explicit Bajo(const QString &bloqueo)
    {
        // With no lock name both optionals stay empty, and confirmar has nothing to commit.
        if (bloqueo.isEmpty())
            return;
        m_bloqueo.emplace(Modulo_Abrir::Conexion, bloqueo);
        // If the transaction cannot start, the constructor throws and the already built m_bloqueo
        // member is destroyed, releasing the lock.
        m_transaccion.emplace(Modulo_Abrir::Conexion);
    }
    ~Bajo()
    {
        m_transaccion.reset();
        m_bloqueo.reset();
    }
    Bajo(const Bajo &) = delete;
    Bajo &operator=(const Bajo &) = delete;

    void confirmar()
    {
        if (m_transaccion)
            m_transaccion->commit();
    }

private:
    std::optional<BloqueoNombrado> m_bloqueo;
    std::optional<Transaccion> m_transaccion;
};

} // namespace

EscrituraRegistro::EscrituraRegistro(DescripcionRegistro descripcion) : m_d(std::move(descripcion))
{
}

bool EscrituraRegistro::repetida(const Pasos &pasos) const
{
    // A window's own test receives the key alone, so on a change it must leave out the shown row
    // by itself.
    return pasos.claveRepetida ? pasos.claveRepetida(pasos.clave)
                               : claveRepetida(pasos.clave, pasos.identidad);
}

Resultado<void> EscrituraRegistro::guardar(const Pasos &pasos, Recordset &alta,
                                           const std::function<void(Recordset &)> &llenar)
{
    // Declared outside the try so that it is still alive in the catch, where the pending row is
    // cancelled before the transaction ends. The refusals return before addNew, so they leave no
    // row to cancel.
    std::optional<Bajo> bajo;
    try {
        bajo.emplace(m_d.bloqueoEscritura);
        if (repetida(pasos))
            return Rechazo{m_d.mensajeDuplicado};
        if (pasos.referencias)
            pasos.referencias();
        if (pasos.completo && !pasos.completo())
            return Rechazo{mensajeRequeridos};
        alta.addNew();
        llenar(alta);
        alta.update();
        bajo->confirmar();
    } catch (...) {
        alta.cancelUpdate();
        bajo.reset();
        throw;
    }
    return {};
}

Resultado<void> EscrituraRegistro::modificar(const Pasos &pasos,
                                             const std::function<void()> &escribir)
{
    Bajo bajo(m_d.bloqueoEscritura);
    // The description can switch off the duplicate and required checks for a change; the lookups
    // run regardless.
    if (m_d.revisarDuplicadoAlModificar && repetida(pasos))
        return Rechazo{m_d.mensajeDuplicado};
    if (pasos.referencias)
        pasos.referencias();
    if (m_d.revisarAlModificar && pasos.completo && !pasos.completo())
        return Rechazo{mensajeRequeridos};
    escribir();
    bajo.confirmar();
    return {};
}

void EscrituraRegistro::escribir(const RecordsetPtr &fila,
                                 const std::function<void(Recordset &)> &llenar)
{
    if (!fila)
        throw DbError::filaNoEncontrada();
    try {
        llenar(*fila);
        fila->update();
    } catch (...) {
        fila->cancelUpdate();
        throw;
    }
}

void EscrituraRegistro::eliminar(const RecordsetPtr &fila)
{
    if (!fila)
        throw DbError::filaNoEncontrada();
    fila->deleteCurrent();
}

bool EscrituraRegistro::claveRepetida(const QString &clave, const QVariantList &propia) const
{
    // An empty identity list yields a null QVariant here, which excludes no row.
    return claveEnServidor(m_d.tabla, clave, propia.value(0));
}

bool EscrituraRegistro::claveEnServidor(const QString &tabla, const QString &clave,
                                        const QVariant &propia) const
{
    const QString id = m_d.columnasIdentidad.value(0), col = m_d.columnaClave;
    // The tables of record windows live on the server.
    RecordsetPtr q = LecturasRegistro::clavesIguales(tabla, id, col, clave);
    // The query's matches are compared again as exact text. With `propia` 7 and rows 7 and 12 both
    // holding "A1", row 7 is skipped and row 12 answers true; a row returned with "a1" does not
    // count.
    for (; !q->eof(); q->moveNext()) {
        if (textoCampo(q->field(col)) != clave)
            continue;
        if (!propia.isNull() && textoCampo(q->field(id)) == textoCampo(propia))
            continue;
        return true;
    }
    return false;
}

Resultado<void> EscrituraRegistro::sinReferencias(const Referencias &contar, const QString &mensaje,
                                                  const QVariant &id)
{
    if (contar(id) == 0)
        return {};
    return Rechazo{mensaje};
}
