#pragma once

#include <QRect>
#include <QString>

class QGroupBox;
class QLineEdit;

// What the windows that store a document under a counter of its own (the
// quotation, the procedure) do alike: the number a new document proposes, and
// the save frame opened once the clerk says he wants to store it.
namespace GuardadoVentana {

// The counter read again as it stands now on the server, and the number it
// proposes; a failure to read it is shown, and the copy last read proposes.
qint64 numeroNuevo(const QString &contador);

// `pregunta` asked under `titulo`; on Yes the save frame `marco` is placed at
// `lugar` (in twips), shown, and its number box `caja` proposes `numero`.
// False on No.
bool abrirMarco(const QString &pregunta, const QString &titulo, QGroupBox &marco,
                const QRect &lugar, QLineEdit &caja, qint64 numero);

} // namespace GuardadoVentana
