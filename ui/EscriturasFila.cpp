#include "EscriturasFila.h"

#include "DbError.h"
#include "LecturasRegistro.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

#include <functional>

namespace EscriturasFila {

namespace {

// The columns set on the row `r` stands on (on a new one, for `alta`) and
// written; what fails is cancelled and raised.
void poner(Recordset &r, bool alta, const Campos &campos)
{
    try {
        if (alta)
            r.addNew();
        for (const auto &[columna, valor] : campos)
            r.setField(columna, valor);
        r.update();
    } catch (const DbError &) {
        r.cancelUpdate();
        throw;
    }
}

// A change or a delete of a row read before: a row no longer as it was read
// (no row matched) is refused, nothing written; any other failure raised.
Resultado<void> enFila(const std::function<void()> &escritura)
{
    try {
        escritura();
    } catch (const DbError &e) {
        if (e.esFilaNoEncontrada())
            return filaNoEncontrada();
        throw;
    }
    return {};
}

// A write into a shared recordset, committed: a commit that failed leaves the
// recordset holding what the server may not, so it is read again when next
// handed out.
void confirmar(Transaccion &t, const Recordset &compartido)
{
    try {
        t.commit();
    } catch (const DbError &) {
        if (Modulo_Abrir::tieneCopia(compartido.table()))
            Modulo_Abrir::abrirAlUsar(compartido.table());
        throw;
    }
}

} // namespace

Rechazo filaNoEncontrada()
{
    return Rechazo{DbError::filaNoEncontrada().description()};
}

void agregar(const RecordsetPtr &compartido, const Campos &campos)
{
    Recordset &r = *compartido;
    Transaccion t(r.connection());
    poner(r, true, campos);
    confirmar(t, r);
}

Resultado<void> escribir(const RecordsetPtr &compartido, const QString &columnaClave,
                         const QVariant &clave, const Campos &campos)
{
    Recordset &r = *compartido;
    if (clave.isNull() || !LecturasRegistro::localizar(r, columnaClave, clave))
        return filaNoEncontrada();
    Transaccion t(r.connection());
    const Resultado<void> hecho = enFila([&] { poner(r, false, campos); });
    if (hecho)
        confirmar(t, r);
    return hecho;
}

Resultado<void> borrar(const RecordsetPtr &compartido, const QString &columnaClave,
                       const QVariant &clave)
{
    Recordset &r = *compartido;
    if (clave.isNull() || !LecturasRegistro::localizar(r, columnaClave, clave))
        return filaNoEncontrada();
    Transaccion t(r.connection());
    const Resultado<void> hecho = enFila([&] { r.deleteCurrent(); });
    if (hecho)
        confirmar(t, r);
    return hecho;
}

RecordsetPtr agregarFila(const QString &tabla, const Campos &campos)
{
    Transaccion t(Modulo_Abrir::Conexion);
    RecordsetPtr r = LecturasRegistro::paraAlta(tabla);
    poner(*r, true, campos);
    t.commit();
    return r;
}

Resultado<void> escribirFila(const QString &tabla, const QString &columnaClave,
                             const QVariant &clave, const Campos &campos)
{
    Transaccion t(Modulo_Abrir::Conexion);
    const RecordsetPtr r = LecturasRegistro::filaExacta(tabla, columnaClave, clave);
    if (!r)
        return filaNoEncontrada();
    const Resultado<void> hecho = enFila([&] { poner(*r, false, campos); });
    if (hecho)
        t.commit();
    return hecho;
}

Resultado<void> borrarFila(const QString &tabla, const QString &columnaClave, const QVariant &clave)
{
    Transaccion t(Modulo_Abrir::Conexion);
    const RecordsetPtr r = LecturasRegistro::filaExacta(tabla, columnaClave, clave);
    if (!r)
        return filaNoEncontrada();
    const Resultado<void> hecho = enFila([&] { r->deleteCurrent(); });
    if (hecho)
        t.commit();
    return hecho;
}

} // namespace EscriturasFila
