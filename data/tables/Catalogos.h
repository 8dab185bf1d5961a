#pragma once

#include "ConsultaPaginas.h"
#include "Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

class RecordsetModel;

// The small catalogues' tables (vacunas, tiempos, tipoconsultas, especies):
// what their record and registry windows read of them, as the server holds
// them now; and the medicines, presentations and recommendations the
// consultation's panels search and pick. Each raises DbError.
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
// compared byte for byte, a null as an empty text (the table has no key of
// its own: a row is the pair of its values). Each is the row's recordset standing on it; null for
// an empty table. `lugar` is the pair (tiempo, indicacion) of the row last shown, which need not be
// stored any more; empty: none shown yet. The next one past the last row is the last, and with none
// shown the second (as a walk from the first); the previous one before the first, or with none
// shown, is the first.
RecordsetPtr primerTiempo();
RecordsetPtr ultimoTiempo();
RecordsetPtr tiempoSiguiente(const QVariantList &lugar);
RecordsetPtr tiempoAnterior(const QVariantList &lugar);

// ---- the catalogues' own windows: their lists and the dosage times' writes ---

// The medicines with their presentation, by name, opened into the model
// through the scratch recordset rs_general; with a pattern ("like ? escape
// '!'"), those whose name is like it.
void medicamentos(RecordsetModel &modelo);
void medicamentosComo(RecordsetModel &modelo, const QString &patron);
// The recommendations by name, as above; with patterns, those whose name is
// like either (the word as typed and in capitals).
void recomendaciones(RecordsetModel &modelo);
void recomendacionesComo(RecordsetModel &modelo, const QString &patron,
                         const QString &patronMayusculas);
// What the consultation types' registry lists, whole, in the table's order.
ConsultaPaginas listaTiposConsulta();

// The dosage time stored with exactly the original values (tiempo,
// indicacion; byte for byte, a null matching a null) changed to the new
// ones, or deleted; DbError::filaNoEncontrada when no row holds them.
void modificarTiempo(const QVariantList &original, const QString &tiempo,
                     const QString &indicacion);
void eliminarTiempo(const QVariantList &original);

// ---- the consultation's medicine and recommendation panels -------------------

// Key and name of the medicines (recommendations) whose name matches the
// like pattern (! escapes), by name, opened into the model through
// rs_general.
void buscarMedicamentos(RecordsetModel &modelo, const QString &patron);
void buscarRecomendaciones(RecordsetModel &modelo, const QString &patron);

// The medicine of that key with its presentation, read into rs_general; none
// when it was deleted or has no presentation.
struct Medicamento
{
    QString medicamento, indicacion, presentacion, tipo, cantidad;
};
std::optional<Medicamento> medicamento(int clave);

// The recommendation of that key, read into rs_general; none when deleted.
struct Recomendacion
{
    QString recomendacion, descripcion;
};
std::optional<Recomendacion> recomendacion(int clave);

} // namespace Catalogos
