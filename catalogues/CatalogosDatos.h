#pragma once

#include "Busquedas.h"
#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class ModeloPaginas;
class RecordsetModel;

// The catalogues' statements apart from their windows: the lists their grids
// show and search, the vaccines read again into their shared snapshot, the
// dosage times' change and deletion by a row's original values; and what the
// windows read of the small catalogues' shared snapshots (the presentations,
// the consultation types), each walk leaving the snapshot on its first row.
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
// The vaccines' shared snapshot as it stands, read last.
RecordsetPtr vacunas();

// The medicines' (recommendations', dosage times') shared snapshot read
// again now, after a change. Raises DbError.
void releerMedicamentos();
void releerRecomendaciones();
void releerTiempos();

// A list's statement shown in its grid through the scratch recordset
// rs_general. Raises DbError; the grid then shows nothing.
void mostrarEnLista(RecordsetModel &modelo, const Busquedas::Busqueda &busqueda);

// Every presentation's name, as a grid shows it; the number of the
// presentation of exactly that name (no value: none); the name of the
// presentation of that number (none: none listed, or a null number). A
// snapshot not read yet is read first: each raises DbError.
QStringList presentaciones();
QVariant numeroPresentacion(const QString &nombre);
std::optional<QString> nombrePresentacion(const QVariant &numero);

// What the consultation types' registry lists, read into its grid. Raises
// DbError.
void tiposConsulta(ModeloPaginas &modelo);

// The consultation type of that number; none when it is not listed.
struct TipoConsulta
{
    QString nombre, descripcion;
};
std::optional<TipoConsulta> tipoConsulta(int numero);
// Every consultation type's name.
QStringList nombresTiposConsulta();
// The consultation types' shared snapshot, for the registry's writes
// (Formulario_Registro::Catalogo), which find their row again by its key.
RecordsetPtr &tiposConsultaDelRegistro();

// The dosage time stored with exactly the original values (tiempo,
// indicacion; byte for byte, a null matching a null) changed to the new
// ones, or deleted. Raises DbError; DbError::filaNoEncontrada when no row
// holds them.
void modificarTiempo(const QVariantList &original, const QString &tiempo,
                     const QString &indicacion);
void eliminarTiempo(const QVariantList &original);

} // namespace CatalogosDatos
