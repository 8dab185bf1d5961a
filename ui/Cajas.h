#pragma once

#include <QList>
#include <QString>

class QPlainTextEdit;
class QWidget;

// What the window patterns' text boxes share: the patterns a typed word is
// searched with, and the column-width limit of multi-line boxes.
namespace Cajas {

// Escapes a word for "like ? escape '!'": the word is matched as typed, its
// own %, _ and ! included.
QString escaparLike(const QString &word);
QString patronContiene(const QString &word); // %word%
QString patronEmpieza(const QString &word);  // word%

// The customer's key as the owners' table holds it: the key letter, "-" and
// the number, every blank (space, tab, non-breaking space…) and every
// character textoEscribible drops removed, upper-cased ("v" and " 12 3" give
// "V-123"). The one rule of every window that stores or looks up an owner.
// A number typed with its own letter and a dash or blank ("V-123", "v-123")
// is the key typed whole, read as below: never doubled ("V-V-123").
QString claveCliente(const QString &letra, const QString &numero);
// The same for a key typed whole, letter and dash included (" v-57 3" gives
// "V-573").
QString claveCliente(const QString &clave);

// A multi-line box holds at most maxLength characters (the column's width):
// what goes beyond it is dropped where it was typed. 0 means no limit.
void limitarLongitud(QPlainTextEdit *box, int maxLength);

// A box (single-line, multi-line, or an editable list's edit field) bound to
// a text column of the server database takes at most what the column holds,
// so that the database never refuses a length; a tighter limit of the box
// stays. Raises DbError.
void limitarAColumna(QWidget *box, const QString &tabla, const QString &columna);
// The same on a table of the given connection; `antes` characters the window
// puts before the box's text in the column (a key's letter and dash) are
// kept free, so that the whole value fits.
void limitarAColumna(QWidget *box, const QString &conexion, const QString &tabla,
                     const QString &columna, int antes = 0);

// The box's text goes to no column: a word searched for, a key looked up, a
// password, a message. It takes what is typed.
void sinColumna(QWidget *box);
bool esSinColumna(const QWidget *box);

// Where a document window writes its customer boxes: a table and its key,
// name, address and telephone columns.
struct ColumnasCliente
{
    QString conexion;
    QString tabla;
    QString clave, nombre, direccion, telefono;
};
// The owners' table, where a new customer is added.
ColumnasCliente columnasPropietario();
// A document's lines (cedula, nombre, direccion, telefono).
ColumnasCliente columnasLineas(const QString &conexion, const QString &tabla);

// The customer boxes (key, name, address, telephone; a null box is left
// alone) take at most what every one of the tables holds. `antesDeLaClave`
// as above, for the key box. Raises DbError.
void limitarCliente(QWidget *clave, QWidget *nombre, QWidget *direccion, QWidget *telefono,
                    int antesDeLaClave, const QList<ColumnasCliente> &tablas);

// What a person can type into a box: control characters (below 32 and 127 to
// 159) and the bidirectional overrides and isolates (U+202A to U+202E,
// U+2066 to U+2069), which reorder what is shown, are dropped; a multi-line
// text keeps its line breaks.
QString textoEscribible(const QString &text, bool multilinea = false);

// Every box of the window, those it has and those it makes later, drops what
// textoEscribible drops as it is typed, pasted or dropped in: single-line
// boxes and editable lists all of it, multi-line boxes all but line breaks.
// Text the program puts into a box is left as it is.
void filtrarCaracteres(QWidget *ventana);

} // namespace Cajas
