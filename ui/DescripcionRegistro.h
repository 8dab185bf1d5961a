#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

// What a record window is, as data: its table, its key and the columns that
// find its rows again, the texts of its search and of its refusals, and the
// choices its steps make. Each record window fills one once and gives it to
// Formulario_Maestro; what it does its own way (showing a row, filling a new
// one, what it requires, what it re-opens) stays in its overrides.
struct DescripcionRegistro
{
    // The toolbar: seven buttons, or six without Modificar.
    enum class Barra { SieteBotones, SeisBotones };
    // The moments after which the toolbar's buttons take their states, and
    // a button's state then: on, off or as it was.
    enum class Momento { Apertura, Nuevo, Guardado, Libres, Modificado, Eliminado, Cancelado };
    enum class Estado { Igual, On, Off };
    // Nuevo, Guardar, Modificar, Buscar, Eliminar, Cancelar, Volver.
    using Estados = std::array<Estado, 7>;

    Barra barra = Barra::SieteBotones;
    // The server table: searched, stepped, read and written by key as it
    // stands now, one row at a time.
    QString tabla{};
    QString columnaClave{};          // compared with the key text
    QStringList columnasIdentidad{}; // find the shown row again
    // The key box's text is stored and compared without its outer blanks.
    bool claveSinBlancos = false;

    // ---- The search ----
    QString preguntaBuscar{};
    QString tituloBuscar = QStringLiteral("buscar");
    QString mensajeNoEncontrado{};
    QString tituloNoEncontrado{}; // empty: the program's title
    // The search reads the rows that hold the key typed with a statement on
    // the key column (in the order of the first identity column); the first
    // whose key is the one asked for is shown. The four steps read one row a
    // step, in the order of the first identity column (a key the table takes
    // once), so that a step costs as much in a long table as in a short one.
    // A step goes on from the row last shown (a shown row since gone too);
    // before any, the next step is the second row and the previous the
    // first, as a walk from the first row.

    // ---- Saving and changing ----
    // A key another workstation stored since this one opened the window
    // counts; the column's collation may ignore case and trailing blanks, so
    // keys compare exactly.
    QString mensajeDuplicado{};
    bool revisarAlModificar = false;          // the required check on a change too
    bool revisarDuplicadoAlModificar = false; // a change is refused, as a save is, for a key
                                              // another row holds
    // A named server lock that a save and a change hold, inside one
    // transaction, from the duplicate test to the write, so that two writers
    // cannot both find a key free and store it; empty: none.
    QString bloqueoEscritura{};

    // The buttons' states after the moments where this window's differ from
    // the pattern's.
    QList<std::pair<Momento, Estados>> botones{};
};
