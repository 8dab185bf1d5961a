#pragma once

#include "Catalogos.h"
#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class ModeloPaginas;
class RecordsetModel;

// What the catalogues' windows ask of their tables, through their family's
// module (Catalogos): the lists their grids show and search, the dosage
// times' change and deletion by a row's original values. The small
// catalogues' names and numbers (presentations, consultation types) are read
// through ListaCatalogo.
namespace CatalogosDatos {

// The medicines with their presentation, by name, shown in the grid through
// the scratch recordset rs_general; with a word, those whose name begins with
// it. Raises DbError; the grid then shows nothing.
void medicamentos(RecordsetModel &modelo, const QString &palabra);

// The recommendations by name, shown in the grid as above; with a word, those
// whose name begins with it as typed or upper-cased. Raises DbError.
void recomendaciones(RecordsetModel &modelo, const QString &palabra);

// Every vaccine as the server holds it now, by number, read into the grid a
// page at a time. Raises DbError; the grid then shows nothing.
void vacunas(ModeloPaginas &modelo);

// The dosage times' shared snapshot, where the consultation looks a code up,
// read again now, after a change. Raises DbError.
void releerTiempos();

// What the consultation types' registry lists, read into its grid. Raises
// DbError.
void tiposConsulta(ModeloPaginas &modelo);

// The consultation types' numbers and names as the server holds them now,
// for the registry's save (Formulario_Registro::Catalogo), which refuses a
// name listed already. Raises DbError.
QList<Catalogos::Nombrada> tiposConsultaDelRegistro();

// The dosage time stored with exactly the original values (tiempo,
// indicacion; byte for byte, a null matching a null) changed to the new
// ones, or deleted. Raises DbError; DbError::filaNoEncontrada when no row
// holds them.
void modificarTiempo(const QVariantList &original, const QString &tiempo,
                     const QString &indicacion);
void eliminarTiempo(const QVariantList &original);

} // namespace CatalogosDatos
