#pragma once

#include "Busquedas.h"
#include "Recordset.h"

#include <QString>
#include <QVariantList>

// The catalogues' statements apart from their windows: the lists their grids
// show and search, the vaccines read again into their shared snapshot, and
// the dosage times' change and deletion by a row's original values.
namespace CatalogosDatos {

// The medicines with their presentation, by name; with a word, those whose
// name begins with it.
Busquedas::Busqueda medicamentos(const QString &palabra);

// The recommendations by name; with a word, those whose name begins with it
// as typed or upper-cased.
Busquedas::Busqueda recomendaciones(const QString &palabra);

// Every vaccine, put into the shared snapshot once read (a failure leaves
// the snapshot as it was). Raises DbError.
RecordsetPtr releerVacunas();

// What the consultation types' registry lists.
QString tiposConsulta();

// The dosage time stored with exactly the original values (tiempo,
// indicacion; byte for byte, a null matching a null) changed to the new
// ones, or deleted. Raises DbError; DbError::filaNoEncontrada when no row
// holds them.
void modificarTiempo(const QVariantList &original, const QString &tiempo,
                     const QString &indicacion);
void eliminarTiempo(const QVariantList &original);

} // namespace CatalogosDatos
