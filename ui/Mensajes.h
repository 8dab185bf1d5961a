#pragma once

#include "DbError.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <type_traits>

struct Avisos;
struct Rechazo;
template <typename T> class Resultado;

// Message boxes, input boxes and file dialogs shaped like the system's own.
// Styles and answers carry the numbers the windows use (16 critical, 32
// question, 48 exclamation, 64 information; 4 Yes/No; 6 Yes, 7 No). A box
// without a title of its own shows the program's title.
namespace Mensajes {

inline const QString tituloPrograma = QStringLiteral("Dovrana");

enum Estilo {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum Respuesta {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// One box as it was asked for.
struct Caja
{
    enum class Tipo { Mensaje, Entrada, Abrir, Guardar };
    Tipo tipo = Tipo::Mensaje;
    QString prompt;
    int estilo = 0;
    QString titulo;      // as shown: "Dovrana" when the caller gave none
    QString porDefecto;  // input boxes: the proposed text; file dialogs: the folder
    QString filtro;      // file dialogs
    bool oculta = false; // input boxes: what is typed is not shown
};

// A handler answers every box in place of a person: an int answer for a
// message box, a text for an input box or a file dialog (empty: cancelled).
using Manejador = std::function<QVariant(const Caja &)>;
void instalarManejador(Manejador handler);
void quitarManejador();

int MsgBox(const QString &prompt, int estilo = vbOKOnly, const QString &titulo = QString());
// Returns the typed text, or an empty text when cancelled.
QString InputBox(const QString &prompt, const QString &titulo = QString(),
                 const QString &porDefecto = QString());
// An input box for a secret: what is typed shows as "*".
QString InputBoxOculto(const QString &prompt, const QString &titulo = QString());
// Return the chosen path, or an empty text when cancelled.
QString AbrirArchivo(const QString &titulo, const QString &filtro,
                     const QString &carpeta = QString());
QString GuardarArchivo(const QString &titulo, const QString &filtro,
                       const QString &carpeta = QString());
// An open dialog for a picture file (the types of Imagenes::filtro), in the
// folder of the last picture chosen while the program runs, or at first in
// the user's pictures folder.
QString AbrirImagen(const QString &titulo = QString());
// The same, and the filter the person chose in *filtroElegido (the first
// offered when none was). A handler may answer a path, or a list of the path
// and the chosen filter.
QString GuardarArchivo(const QString &titulo, const QString &filtro, QString *filtroElegido,
                       const QString &carpeta = QString());

// A failure of the database, as every window tells it: what was not done and
// why, in Spanish with the error's number ("La factura no fue guardada: se
// perdió la comunicación con el servidor (Error 2013)"), critical, under the
// program's title or the one given. One fault is told once per action (what
// follows one click or key of a person): a connection found lost by one
// statement is lost for the rest of them, and a box repeating the one just
// shown says nothing new, so neither is shown again until the person acts.
void mostrarFallo(const QString &queNoSeHizo, const DbError &e, const QString &titulo = QString());
// A save that failed, told the same way: `noGuardado` says what was not stored
// ("La compra no fue guardada"); when the commit's answer was lost, and so the
// save may stand, `siIncierto` is said instead ("No se sabe si …").
void mostrarNoGuardado(const QString &noGuardado, const QString &siIncierto, const DbError &e,
                       const QString &titulo);
// The same where the caller cannot name what was not done: the task under
// way says it (below), or "La operación no se pudo completar".
void mostrarError(const DbError &e, const QString &titulo = QString());

// What a piece of work does, for the failures told inside it that cannot say
// it themselves: while it lives, mostrarError tells "No se pudieron leer los
// datos de la ventana: …" rather than the general words. The innermost holds.
class Tarea
{
public:
    explicit Tarea(const QString &queNoSeHizo);
    ~Tarea();
    Tarea(const Tarea &) = delete;
    Tarea &operator=(const Tarea &) = delete;
};
// A refusal a widget-free step gave back, told once: in the box it names
// (Rechazo::caja and titulo) when it names one, else as the window tells
// its own refusals (`estilo`, `titulo`). Returns the answer, as MsgBox.
int mostrarRechazo(const Rechazo &r, int estilo, const QString &titulo = QString());
// Whether a step that gives nothing back went on; its refusal, if any, told
// as mostrarRechazo tells it: `if (!procede(AccessCheck::permiso(regla))) return;`.
bool procede(const Resultado<void> &r, int estilo = vbCritical, const QString &titulo = QString());
// The prompt mostrarFallo shows.
QString textoFallo(const QString &queNoSeHizo, const DbError &e);

// The boxes as the road of a widget-free step that tells the clerk on its
// way (Avisos): each notice in the box it names (as mostrarRechazo, an
// exclamation where it names none), each failure as mostrarFallo.
const Avisos &avisos();

// A read whose failure the window tells and then goes on without (a customer
// looked up by his key, then taken as a new one): what `leer` gives, or an
// empty value when the database failed, the failure told as mostrarError
// tells it.
template <typename F> std::invoke_result_t<F &> leerOAvisar(F &&leer)
{
    try {
        return leer();
    } catch (const DbError &e) {
        mostrarError(e);
        return {};
    }
}

} // namespace Mensajes
