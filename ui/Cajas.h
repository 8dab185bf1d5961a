#pragma once

#include "Esquema.h"

#include <QList>
#include <QString>
#include <optional>

class QPlainTextEdit;
class QComboBox;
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
// The same for a key typed whole: a letter, then blanks or dashes, then the
// number give the letter, one dash and the number ("V 555", "v-555",
// " v-5 55 " give "V-555"); a key of no such letter ("A123", "12345") loses
// only its blanks.
QString claveCliente(const QString &clave);
// A key that names nobody: empty, or a letter and its dash with no number
// ("V-", what two empty boxes give). No document is stored under it.
bool claveVacia(const QString &clave);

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

// A list narrower than its longest entries, in a window with no room to widen it: the entry it
// shows, when its box cuts it, is told whole in its tooltip (its open list shows every entry
// whole).
void entradaEnAyuda(QComboBox *lista);
bool esEntradaEnAyuda(const QComboBox *lista);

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

// What a person can type into a box, the one rule of every box: control
// characters (below 32 and 127 to 159) and format characters (the direction
// marks, overrides and isolates, the zero-width ones, U+FEFF), invisible and
// able to reorder what is shown, are dropped; a tab is a blank. A line break
// (CR LF, CR, LF, U+2028, U+2029) is one line feed in a multi-line
// text; in a single-line text it is a blank, and line breaks at its end are
// dropped.
QString textoEscribible(const QString &text, bool multilinea = false);

// Every box of the program (single-line, multi-line, an editable list's edit
// field), those made and those made later, takes what textoEscribible keeps
// of what a person types, pastes or drops in, before the box's length limit
// cuts it; a multi-line box keeps the tabs typed with the Tab key or written
// by the program (indentation), and holds every line break as a paragraph
// break. Text the program puts into a single-line box
// is left as it is. On from the program's start; a box that hides what is typed (a password) and a
// box or window marked sinFiltro take what is typed as it comes.
void sinFiltro(QWidget *cajaOVentana);
// The boxes a window has made before the program's filter was there (none
// in the program; a test that builds boxes before its application).
void filtrarCaracteres(QWidget *ventana);

// The number a number box holds: its whole text one number as the clinic
// types it (Conversiones::numero: "5,5,5", "1e2", "abc" and "5abc" are none)
// that the range admits, the column's and the meaning's together; an empty
// box holds `vacio`. None, so that the window refuses the box before
// anything is sent.
std::optional<double> numeroAdmitido(const QString &text, const Esquema::Rango &rango,
                                     std::optional<double> vacio = 0.0);
// "de 0 a 100", for the window's message.
QString textoRango(const Esquema::Rango &rango);
// The box brought into view (the tabs it lies on made current), with the
// focus and its text selected: where the person mends what was refused.
void enfocar(QWidget *box);

} // namespace Cajas
