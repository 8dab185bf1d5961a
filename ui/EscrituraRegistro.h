#pragma once

#include "DescripcionRegistro.h"
#include "Rechazo.h"
#include "Recordset.h"

#include <QVariantList>
#include <functional>

// A record window's writes apart from its boxes: a new row, a change and a
// delete of the row shown, read again by its key, and the checks a save and
// a change make, in their order (duplicate key, lookups, required
// values). A save and a change hold the description's named lock, inside one
// transaction, from the duplicate test to the write; without a lock each
// statement stands alone.
//
// A refusal comes back as a Rechazo with the lock released and nothing
// written: the description's duplicate message, or mensajeRequeridos. A
// failure of the database raises DbError with nothing written either: the
// transaction rolled back, the lock released and a new row's pending values
// dropped from its recordset.
class EscrituraRegistro
{
public:
    // What a save or a change takes from the window, asked in this order.
    struct Pasos
    {
        QString clave{}; // as it is compared and stored
        // The shown row's identity on a change (its own row does not count as
        // another holding the key); empty on a save.
        QVariantList identidad{};
        // Whether another row holds the key; null: claveRepetida.
        std::function<bool(const QString &clave)> claveRepetida{};
        std::function<void()> referencias{}; // lookups made before the required check; may be null
        std::function<bool()> completo{};    // false: refused as values to fill; null: complete
    };

    static inline const QString mensajeRequeridos =
        QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte");

    explicit EscrituraRegistro(DescripcionRegistro descripcion);

    const DescripcionRegistro &descripcion() const { return m_d; }

    // ---- The cycles; each raises DbError ----
    // A new row in `alta`, its columns set by `llenar`.
    Resultado<void> guardar(const Pasos &pasos, Recordset &alta,
                            const std::function<void(Recordset &)> &llenar);
    // A change, written by `escribir` (e.g. escribir below); the duplicate and
    // the required checks as the description asks for a change.
    Resultado<void> modificar(const Pasos &pasos, const std::function<void()> &escribir);

    // ---- The writes; each raises DbError ----
    // The current row of `fila` (the row shown, read by its key) changed by
    // `llenar`, or deleted; a null one is a row gone
    // (DbError::filaNoEncontrada).
    static void escribir(const RecordsetPtr &fila, const std::function<void(Recordset &)> &llenar);
    static void eliminar(const RecordsetPtr &fila);

    // ---- The reads the writes make; each raises DbError ----
    // Whether a stored row other than the one of identity `propia` (none on
    // a save) holds the key: the description's table on the server, asked
    // by claveEnServidor.
    bool claveRepetida(const QString &clave, const QVariantList &propia) const;
    // Whether a row of the server's table other than the one whose first
    // identity column is `propia` (null: none) holds the key, exactly.
    bool claveEnServidor(const QString &tabla, const QString &clave, const QVariant &propia) const;
    // How many rows name the record whose first identity column is `id`:
    // a data module's count, for the delete check. Raises DbError.
    using Referencias = std::function<qint64(const QVariant &id)>;
    // Refused with `mensaje` when `contar` finds a row that names the record.
    static Resultado<void> sinReferencias(const Referencias &contar, const QString &mensaje,
                                          const QVariant &id);

private:
    bool repetida(const Pasos &pasos) const;

    DescripcionRegistro m_d;
};
