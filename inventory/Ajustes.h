#pragma once

#include <QString>

class Boton_Imagen;
class DbError;
class QWidget;
struct Rechazo;

// What the two settings windows (VAT rate, price options) share.
namespace Ajustes {

// The picture button Command1 with "Guardar" under it, in a column of its own.
QWidget *botonGuardar(QWidget *parent, Boton_Imagen **boton);

// The one-row table has no row, or its row could not be stored: the refusal
// the data module gave, or, after a failure of the database, the same words.
void avisarNoModificado(const Rechazo &rechazo);
void avisarNoModificado();

// A failure of the database while the stored values were read.
void avisarFallo(const DbError &e);

} // namespace Ajustes
