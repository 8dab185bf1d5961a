/*
 * Reads a counter's next number and opens a save frame showing it; abrirMarco takes the number
 * ready-made, so it must be fetched first.
 */
#include "GuardadoVentana.h"

#include "ContadorDocumento.h"
#include "DbError.h"
#include "Marcos.h"
#include "Mensajes.h"

#include <QGroupBox>
#include <QLineEdit>

namespace GuardadoVentana {

qint64 numeroNuevo(const QString &contador)
{
    try {
        // Refreshes the copy siguiente() works from, so it must come first.
        ContadorDocumento::releer(contador);
    } catch (const DbError &e) {
        Mensajes::mostrarError(e); // the copy last read proposes
    }
    return ContadorDocumento::siguiente(contador);
}

bool abrirMarco(const QString &pregunta, const QString &titulo, QGroupBox &marco,
                const QRect &lugar, QLineEdit &caja, qint64 numero)
{
    // Anything but Yes leaves before the frame or its box is touched.
    if (Mensajes::MsgBox(pregunta, Mensajes::vbQuestion + Mensajes::vbYesNo, titulo) !=
        Mensajes::vbYes)
        return false;
    Marcos::colocar(marco, lugar.x(), lugar.y(), lugar.width(), lugar.height());
    Marcos::mostrar(marco);
    caja.setText(QString::number(numero));
    return true;
}

} // namespace GuardadoVentana
