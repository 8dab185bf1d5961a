#pragma once

#include "ConsultaPaginas.h"
#include "Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>

// The small catalogues' tables (vacunas, tiempos, tipoconsultas, especies):
// what their record and registry windows read of them, as the server holds
// them now. Each raises DbError.
namespace Catalogos {

// ---- the catalogue windows: rows by key, names, the vaccines' list ----------

// A row of a catalogue of names: its number and its name as stored (empty
// for a row stored without one).
struct Nombrada
{
    int numero = 0;
    QString nombre;
};

// The consultation types and the species, in the order of their numbers.
QList<Nombrada> tiposConsulta();
QList<Nombrada> especies();

// The vaccines' list as its grid reads it, a page at a time, by number.
ConsultaPaginas vacunas();

// The dosage times in the order of their code, then their wording, each
// compared byte for byte (the table has no key of its own: a row is the pair
// of its values). Each is the row's recordset standing on it; null for an
// empty table. `lugar` is the pair (tiempo, indicacion) of the row last
// shown, which need not be stored any more; empty: none shown yet. The next
// one past the last row is the last, and with none shown the second (as a
// walk from the first); the previous one before the first, or with none
// shown, is the first.
RecordsetPtr primerTiempo();
RecordsetPtr ultimoTiempo();
RecordsetPtr tiempoSiguiente(const QVariantList &lugar);
RecordsetPtr tiempoAnterior(const QVariantList &lugar);

} // namespace Catalogos
