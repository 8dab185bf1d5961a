/*
 * Save and change share one path: escribir builds the window's steps with pasos, runs
 * EscrituraRegistro's cycle with them, then sends a refusal to rechazar, a DbError to fallo or a
 * success to terminarEscritura. The first two skip the emptying and locking, so the clerk can
 * correct and try again. A delete asks first and has its own shorter path. Change and delete act
 * only while m_hayMostrado is set, and the identity must stay in place until the write is over,
 * since it tells which row is meant.
 */
#include "Formulario_Maestro.h"

#include "DbError.h"
#include "Mensajes.h"

// The record window's writing cycle as the clerk meets it: a new record, its
// save, a change and a delete of the record shown, and the cancel; what is
// said and painted, and what follows each write. The writes and the order of
// their checks (duplicate key, lookups, required boxes) are EscrituraRegistro's.

using namespace Mensajes;

namespace {

const QString tituloSistema = QStringLiteral("Información del Sistema");

} // namespace

void Formulario_Maestro::Nuevo()
{
    fijarBotones(Momento::Nuevo);
    Desbloqueo();
    Limpiar();
    // caja(0) is null with no boxes or with index 0 skipped. The boxes must be open by now,
    // because a disabled widget does not take the focus.
    if (QWidget *w = caja(0))
        w->setFocus(Qt::OtherFocusReason);
}

EscrituraRegistro::Pasos Formulario_Maestro::pasos(bool alModificar, QList<QWidget *> &vacios)
{
    // Key and identity are taken now, by value, while the checks run later, when the cycle calls
    // them. `vacios` is captured by reference, so the caller's list must outlive these steps.
    return {.clave = claveGuardar(),
            .identidad = alModificar ? m_identidad : QVariantList(),
            .claveRepetida =
                [this, alModificar](const QString &c) { return claveRepetida(c, alModificar); },
            .referencias = [this] { buscarReferencias(); },
            .completo =
                [this, &vacios] {
                    vacios = requeridosVacios();
                    return vacios.isEmpty();
                }};
}

void Formulario_Maestro::rechazar(const Rechazo &rechazo, const QList<QWidget *> &vacios)
{
    // Only the required check fills the list, so an empty one means another check refused. A list
    // holding just a null entry is not empty and still goes to avisarRequeridos.
    if (vacios.isEmpty())
        MsgBox(rechazo.texto, vbCritical, QStringLiteral("Información"));
    else
        avisarRequeridos(vacios);
}

void Formulario_Maestro::Guardar()
{
    if (!valoresAdmitidos())
        return;
    RecordsetPtr rs = recordsetAlta();
    escribir(false,
             [&](const EscrituraRegistro::Pasos &p) {
                 return m_escritura.guardar(p, *rs, [this](Recordset &r) { agregarFila(r); });
             },
             {QStringLiteral("Los datos no fueron guardados"),
              QStringLiteral("Los datos fueron almacenados satisfactoriamente"),
              &Formulario_Maestro::despuesDeGuardar, Momento::Guardado});
}

void Formulario_Maestro::escribir(
    bool alModificar, const std::function<Resultado<void>(const EscrituraRegistro::Pasos &)> &ciclo,
    const Desenlace &desenlace)
{
    QList<QWidget *> vacios;
    try {
        const Resultado<void> hecho = ciclo(pasos(alModificar, vacios));
        if (!hecho) {
            rechazar(hecho.rechazo(), vacios);
            return;
        }
    } catch (const DbError &e) {
        // The task must stay alive while fallo speaks, so that the message is said under it.
        const Mensajes::Tarea tarea(desenlace.fallida);
        fallo(e);
        return;
    }
    terminarEscritura(desenlace.hecha, desenlace.despues, desenlace.momento);
}

QString Formulario_Maestro::claveGuardar() const
{
    // Only the ends are trimmed: " A 1 " becomes "A 1" and keeps its inner blank.
    return descripcion().claveSinBlancos ? texto(0).trimmed() : texto(0);
}

bool Formulario_Maestro::claveRepetida(const QString &clave, bool alModificar)
{
    return m_escritura.claveRepetida(clave, alModificar ? m_identidad : QVariantList());
}

bool Formulario_Maestro::claveRepetidaEnServidor(const QString &tabla, const QString &clave,
                                                 bool alModificar) const
{
    return m_escritura.claveEnServidor(tabla, clave,
                                       alModificar ? m_identidad.value(0) : QVariant());
}

bool Formulario_Maestro::sinReferencias(const EscrituraRegistro::Referencias &contar,
                                        const QString &mensaje)
{
    try {
        const Resultado<void> libre =
            EscrituraRegistro::sinReferencias(contar, mensaje, m_identidad.value(0));
        if (libre)
            return true;
        MsgBox(libre.rechazo().texto, vbCritical, tituloSistema);
    } catch (const DbError &e) {
        // A count that failed proves nothing, so it falls through to false like a row that is
        // still referenced.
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
    MsgBox(EscrituraRegistro::mensajeRequeridos, vbCritical,
           QStringLiteral("Informacion del Sistema"));
    // The colour lasts until the box next gains and loses the focus, when the event filter paints
    // over it.
    for (QWidget *w : vacios)
        if (w) // a null entry is refused without a box to paint (a text of blanks)
            pintar(w, colorRequerido);
}

void Formulario_Maestro::terminarEscritura(const QString &mensaje,
                                           void (Formulario_Maestro::*despues)(), Momento momento)
{
    MsgBox(mensaje, vbInformation, tituloSistema);
    // The write is already done, so a failure here is said but does not stop the window from being
    // emptied. The member still finds the boxes and the identity filled, because Limpiar comes
    // afterwards.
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
    EscrituraRegistro::escribir(recordset(), [this](Recordset &r) { escribirFila(r); });
}

void Formulario_Maestro::eliminarMostrado()
{
    EscrituraRegistro::eliminar(recordset());
}

void Formulario_Maestro::Modificar()
{
    // With no record shown the number boxes are not checked, so no message appears.
    if (!m_hayMostrado || !valoresAdmitidos())
        return;
    escribir(true,
             [this](const EscrituraRegistro::Pasos &p) {
                 return m_escritura.modificar(p, [this] { modificarMostrado(); });
             },
             {QStringLiteral("Los datos no fueron modificados"),
              QStringLiteral("Los datos fueron Modificados satisfactoriamente"),
              &Formulario_Maestro::despuesDeModificar, Momento::Modificado});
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
    // Unlike after a save, the boxes and the identity are cleared before the member's hook runs;
    // only lugar() still tells where the deleted row stood.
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
