#pragma once

#include "DescripcionRegistro.h"
#include "Rechazo.h"
#include "Recordset.h"

#include <QVariantList>
#include <functional>

// A record window's writes apart from its boxes: a new row, a change and a
// delete of the row shown, found again by its identity, and the checks a save
// and a change make, in their order (duplicate key, lookups, required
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

    // `copia` gives the table's shared recordset; null: rs_<tabla>.
    explicit EscrituraRegistro(DescripcionRegistro descripcion,
                               std::function<RecordsetPtr()> copia = {});

    const DescripcionRegistro &descripcion() const { return m_d; }
    RecordsetPtr copia() const;
    // The table's shared recordset, rs_<tabla>: the rows a record window
    // walks and shows.
    static RecordsetPtr copiaDeTabla(const QString &tabla);

    // ---- The cycles; each raises DbError ----
    // A new row in `alta`, its columns set by `llenar`.
    Resultado<void> guardar(const Pasos &pasos, Recordset &alta,
                            const std::function<void(Recordset &)> &llenar);
    // A change, written by `escribir` (e.g. modificarFila); the duplicate and
    // the required checks as the description asks for a change.
    Resultado<void> modificar(const Pasos &pasos, const std::function<void()> &escribir);

    // ---- The writes; each raises DbError ----
    // The row of that identity in the shared copy changed by `llenar`;
    // DbError::filaNoEncontrada when it is gone.
    void modificarFila(const QVariantList &identidad,
                       const std::function<void(Recordset &)> &llenar) const;
    void eliminarFila(const QVariantList &identidad) const;
    // The current row of `fila` changed or deleted; a null one is a row gone.
    static void escribir(const RecordsetPtr &fila, const std::function<void(Recordset &)> &llenar);
    static void eliminar(const RecordsetPtr &fila);

    // ---- The reads the writes make; each raises DbError ----
    // Whether a stored row other than the one of identity `propia` (none on
    // a save) holds the key, where the description says: the shared copy is
    // walked from its first row and left on an equal row (else on its
    // first); the server is asked by claveEnServidor.
    bool claveRepetida(const QString &clave, const QVariantList &propia) const;
    // Whether a row of the server's table other than the one whose first
    // identity column is `propia` (null: none) holds the key, exactly.
    bool claveEnServidor(const QString &tabla, const QString &clave, const QVariant &propia) const;
    // Moves `rs` to the row of that identity; false when none is.
    bool localizar(Recordset &rs, const QVariantList &identidad) const;
    // The shared copy standing on the row of that identity; null when gone.
    RecordsetPtr filaDe(const QVariantList &identidad) const;
    // How many rows name the record whose first identity column is `id`:
    // a data module's count, for the delete check. Raises DbError.
    using Referencias = std::function<qint64(const QVariant &id)>;
    // Refused with `mensaje` when `contar` finds a row that names the record.
    static Resultado<void> sinReferencias(const Referencias &contar, const QString &mensaje,
                                          const QVariant &id);
    // The same with a data module's counting statement, bound to `id`; the
    // count of its first column.
    static Resultado<void> sinReferencias(const QString &sqlContar, const QString &mensaje,
                                          const QVariant &id);
    static qint64 contar(const QString &sqlContar, const QVariant &id);

private:
    bool repetida(const Pasos &pasos) const;

    DescripcionRegistro m_d;
    std::function<RecordsetPtr()> m_copia;
};
