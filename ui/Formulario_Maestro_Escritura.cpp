#include "Formulario_Maestro.h"

#include "BloqueoNombrado.h"
#include "DbError.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

#include <optional>

// The record window's writing cycle: a new record, its save, a change and a
// delete of the record shown, and the cancel; the order of their checks
// (duplicate key, lookups, required boxes) and what follows each write.

using namespace Mensajes;

namespace {

const QString tituloSistema = QStringLiteral("Información del Sistema");

// What a save or a change holds from its duplicate test to its write: a
// transaction under the member's named lock, or nothing. The transaction ends
// before the lock is released.
class Escritura
{
public:
    explicit Escritura(const QString &bloqueo)
    {
        if (bloqueo.isEmpty())
            return;
        m_bloqueo.emplace(Modulo_Abrir::Conexion, bloqueo);
        m_transaccion.emplace(Modulo_Abrir::Conexion);
    }
    void confirmar()
    {
        if (m_transaccion)
            m_transaccion->commit();
        soltar();
    }
    void soltar()
    {
        m_transaccion.reset();
        m_bloqueo.reset();
    }

private:
    std::optional<BloqueoNombrado> m_bloqueo;
    std::optional<Transaccion> m_transaccion;
};

} // namespace

void Formulario_Maestro::Nuevo()
{
    fijarBotones(Momento::Nuevo);
    Desbloqueo();
    Limpiar();
    if (QWidget *w = caja(0))
        w->setFocus(Qt::OtherFocusReason);
}

void Formulario_Maestro::Guardar()
{
    if (!valoresAdmitidos())
        return;
    RecordsetPtr rs = recordsetAlta();
    std::optional<Escritura> escritura;
    try {
        escritura.emplace(bloqueoEscritura());
        if (claveRepetida(claveGuardar(), false)) {
            escritura->soltar();
            MsgBox(mensajeDuplicado(), vbCritical, QStringLiteral("Información"));
            return;
        }
        buscarReferencias();
        if (const QList<QWidget *> vacios = requeridosVacios(); !vacios.isEmpty()) {
            escritura->soltar();
            avisarRequeridos(vacios);
            return;
        }
        rs->addNew();
        agregarFila(*rs);
        rs->update();
        escritura->confirmar();
    } catch (const DbError &e) {
        rs->cancelUpdate();
        escritura.reset();
        const Mensajes::Tarea tarea(QStringLiteral("Los datos no fueron guardados"));
        fallo(e);
        return;
    }
    terminarEscritura(QStringLiteral("Los datos fueron almacenados satisfactoriamente"),
                      &Formulario_Maestro::despuesDeGuardar, Momento::Guardado);
}

bool Formulario_Maestro::claveRepetida(const QString &clave, bool alModificar)
{
    RecordsetPtr rs = recordset();
    if (!rs->isOpen() || rs->recordCount() == 0)
        return false;
    const QStringList cols = columnasIdentidad();
    // The recordset stays on an equal row; otherwise back to the first.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (textoCampo(rs->field(columnaClave())) != clave)
            continue;
        if (alModificar) {
            bool mismo = true;
            for (int i = 0; i < cols.size() && mismo; ++i)
                mismo = textoCampo(rs->field(cols[i])) == textoCampo(m_identidad.value(i));
            if (mismo)
                continue;
        }
        return true;
    }
    rs->moveFirst();
    return false;
}

bool Formulario_Maestro::claveRepetidaEnServidor(const QString &tabla, const QString &clave,
                                                 bool alModificar) const
{
    const QString id = columnasIdentidad().value(0), col = columnaClave();
    // The tables of record windows live on the server.
    RecordsetPtr q = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    q->open(QStringLiteral("select %1, %2 from %3 where %2 = ?").arg(id, col, tabla), {clave});
    const QVariant propio = alModificar ? m_identidad.value(0) : QVariant();
    for (; !q->eof(); q->moveNext()) {
        if (textoCampo(q->field(col)) != clave)
            continue;
        if (!propio.isNull() && textoCampo(q->field(id)) == textoCampo(propio))
            continue;
        return true;
    }
    return false;
}

bool Formulario_Maestro::sinReferencias(const QString &sqlContar, const QString &mensaje)
{
    try {
        // The tables of record windows live on the server.
        RecordsetPtr q = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        q->open(sqlContar, {m_identidad.value(0)});
        if (q->field(0).toLongLong() == 0)
            return true;
        MsgBox(mensaje, vbCritical, tituloSistema);
    } catch (const DbError &e) {
        fallo(e);
    }
    return false;
}

bool Formulario_Maestro::requeridosLlenos()
{
    const QList<QWidget *> vacios = requeridosVacios();
    if (vacios.isEmpty())
        return true;
    avisarRequeridos(vacios);
    return false;
}

void Formulario_Maestro::avisarRequeridos(const QList<QWidget *> &vacios)
{
    MsgBox(QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte"), vbCritical,
           QStringLiteral("Informacion del Sistema"));
    for (QWidget *w : vacios)
        if (w) // a null entry is refused without a box to paint (a text of blanks)
            pintar(w, colorRequerido);
}

void Formulario_Maestro::terminarEscritura(const QString &mensaje,
                                           void (Formulario_Maestro::*despues)(), Momento momento)
{
    MsgBox(mensaje, vbInformation, tituloSistema);
    try {
        (this->*despues)();
    } catch (const DbError &e) {
        fallo(e);
    }
    Limpiar();
    Bloquear_Text();
    fijarBotones(momento);
}

void Formulario_Maestro::modificarMostrado()
{
    RecordsetPtr rs = filaMostrada();
    if (!rs)
        throw DbError::filaNoEncontrada();
    try {
        escribirFila(*rs);
        rs->update();
    } catch (...) {
        rs->cancelUpdate();
        throw;
    }
}

void Formulario_Maestro::eliminarMostrado()
{
    RecordsetPtr rs = filaMostrada();
    if (!rs)
        throw DbError::filaNoEncontrada();
    rs->deleteCurrent();
}

void Formulario_Maestro::Modificar()
{
    if (!m_hayMostrado || !valoresAdmitidos())
        return;
    std::optional<Escritura> escritura;
    try {
        escritura.emplace(bloqueoEscritura());
        if (revisarDuplicadoAlModificar() && claveRepetida(claveGuardar(), true)) {
            escritura->soltar();
            MsgBox(mensajeDuplicado(), vbCritical, QStringLiteral("Información"));
            return;
        }
        buscarReferencias();
        if (revisarAlModificar()) {
            if (const QList<QWidget *> vacios = requeridosVacios(); !vacios.isEmpty()) {
                escritura->soltar();
                avisarRequeridos(vacios);
                return;
            }
        }
        modificarMostrado();
        escritura->confirmar();
    } catch (const DbError &e) {
        escritura.reset();
        const Mensajes::Tarea tarea(QStringLiteral("Los datos no fueron modificados"));
        fallo(e);
        return;
    }
    terminarEscritura(QStringLiteral("Los datos fueron Modificados satisfactoriamente"),
                      &Formulario_Maestro::despuesDeModificar, Momento::Modificado);
}

void Formulario_Maestro::Eliminar()
{
    if (!m_hayMostrado || !puedeEliminar())
        return;
    if (MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
               vbYesNo + vbQuestion, QStringLiteral("confirmar")) != vbYes)
        return;
    try {
        eliminarMostrado();
    } catch (const DbError &e) {
        const Mensajes::Tarea tarea(QStringLiteral("El registro no fue eliminado"));
        fallo(e);
        return;
    }
    MsgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"), vbInformation,
           tituloSistema);
    Bloquear_Text();
    Limpiar();
    try {
        despuesDeEliminar();
    } catch (const DbError &e) {
        fallo(e);
    }
    fijarBotones(Momento::Eliminado);
}

void Formulario_Maestro::Cancelar()
{
    fijarBotones(Momento::Cancelado);
    Limpiar();
    Bloquear_Text();
}
