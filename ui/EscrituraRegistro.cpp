#include "EscrituraRegistro.h"
#include "Compartidos.h"

#include "BloqueoNombrado.h"
#include "DbError.h"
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
        if (bloqueo.isEmpty())
            return;
        m_bloqueo.emplace(Modulo_Abrir::Conexion, bloqueo);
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

EscrituraRegistro::EscrituraRegistro(DescripcionRegistro descripcion,
                                     std::function<RecordsetPtr()> copia)
    : m_d(std::move(descripcion)), m_copia(std::move(copia))
{
}

RecordsetPtr EscrituraRegistro::copia() const
{
    return m_copia ? m_copia() : copiaDeTabla(m_d.tabla);
}

RecordsetPtr EscrituraRegistro::copiaDeTabla(const QString &tabla)
{
    return Compartidos::deTabla(tabla);
}

bool EscrituraRegistro::repetida(const Pasos &pasos) const
{
    return pasos.claveRepetida ? pasos.claveRepetida(pasos.clave)
                               : claveRepetida(pasos.clave, pasos.identidad);
}

Resultado<void> EscrituraRegistro::guardar(const Pasos &pasos, Recordset &alta,
                                           const std::function<void(Recordset &)> &llenar)
{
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

void EscrituraRegistro::modificarFila(const QVariantList &identidad,
                                      const std::function<void(Recordset &)> &llenar) const
{
    escribir(filaDe(identidad), llenar);
}

void EscrituraRegistro::eliminarFila(const QVariantList &identidad) const
{
    eliminar(filaDe(identidad));
}

bool EscrituraRegistro::claveRepetida(const QString &clave, const QVariantList &propia) const
{
    if (m_d.duplicados == DescripcionRegistro::Donde::Servidor)
        return claveEnServidor(m_d.tabla, clave, propia.value(0));
    RecordsetPtr rs = copia();
    if (!rs->isOpen() || rs->recordCount() == 0)
        return false;
    const QStringList &cols = m_d.columnasIdentidad;
    // The recordset stays on an equal row; otherwise back to the first.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (textoCampo(rs->field(m_d.columnaClave)) != clave)
            continue;
        if (!propia.isEmpty()) {
            bool mismo = true;
            for (int i = 0; i < cols.size() && mismo; ++i)
                mismo = textoCampo(rs->field(cols[i])) == textoCampo(propia.value(i));
            if (mismo)
                continue;
        }
        return true;
    }
    rs->moveFirst();
    return false;
}

bool EscrituraRegistro::claveEnServidor(const QString &tabla, const QString &clave,
                                        const QVariant &propia) const
{
    const QString id = m_d.columnasIdentidad.value(0), col = m_d.columnaClave;
    // The tables of record windows live on the server.
    RecordsetPtr q = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select %1, %2 from %3 where %2 = ?").arg(id, col, tabla), {clave});
    for (; !q->eof(); q->moveNext()) {
        if (textoCampo(q->field(col)) != clave)
            continue;
        if (!propia.isNull() && textoCampo(q->field(id)) == textoCampo(propia))
            continue;
        return true;
    }
    return false;
}

bool EscrituraRegistro::localizar(Recordset &rs, const QVariantList &identidad) const
{
    if (!rs.isOpen())
        return false;
    const QStringList &cols = m_d.columnasIdentidad;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        bool igual = true;
        for (int i = 0; i < cols.size() && igual; ++i) {
            const QVariant a = rs.field(cols[i]), b = identidad.value(i);
            igual = a.isNull() == b.isNull() && textoCampo(a) == textoCampo(b);
        }
        if (igual)
            return true;
    }
    return false;
}

RecordsetPtr EscrituraRegistro::filaDe(const QVariantList &identidad) const
{
    RecordsetPtr rs = copia();
    return localizar(*rs, identidad) ? rs : nullptr;
}

Resultado<void> EscrituraRegistro::sinReferencias(const Referencias &contar, const QString &mensaje,
                                                  const QVariant &id)
{
    if (contar(id) == 0)
        return {};
    return Rechazo{mensaje};
}

Resultado<void> EscrituraRegistro::sinReferencias(const QString &sqlContar, const QString &mensaje,
                                                  const QVariant &id)
{
    return sinReferencias([&](const QVariant &v) { return contar(sqlContar, v); }, mensaje, id);
}

qint64 EscrituraRegistro::contar(const QString &sqlContar, const QVariant &id)
{
    // The tables of record windows live on the server.
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sqlContar, {id})->field(0).toLongLong();
}
