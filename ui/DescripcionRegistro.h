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
    // Where a key is looked for: the shared copy of the table, or the table
    // on the server as it stands now.
    enum class Donde { Copia, Servidor };

    Barra barra = Barra::SieteBotones;
    // The server table; its shared recordset is rs_<tabla>.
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
    // On the server: a statement on the key column reads the rows that hold
    // the key typed (by their first identity column), not a copy of a long
    // table. In the copy: the shared recordset is walked.
    Donde busqueda = Donde::Copia;

    // ---- The navigation ----
    // The server table the four steps read by statement, one row a step, in
    // the order of the first identity column (a key the table takes once),
    // so that a step costs as much in a long table as in a short one; a
    // change or a delete then finds the shown row by that key on the server.
    // Empty: the steps walk the shared recordset. A step goes on from the row
    // last shown (a shown row since gone too); before any, the next step is
    // the second row and the previous the first, as a walk from the first row.
    QString tablaPasos{};

    // ---- Saving and changing ----
    QString mensajeDuplicado{};
    // On the server, a key another workstation stored since this one read
    // the table counts; the column's collation may ignore case and trailing
    // blanks, so keys compare exactly.
    Donde duplicados = Donde::Copia;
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
