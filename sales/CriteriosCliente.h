#pragma once

#include "Propietarios.h"

#include <QString>
#include <QStringList>

#include <optional>

class ModeloGrid;

// The customer criteria of the sale's searches, "Cédula", "Nombre" and "Apellido": the owners'
// searches of the charge and save frames, and the lists of pending invoices and quotations,
// filter by them.
namespace CriteriosCliente {

QStringList lista();
// The owner's field a criterion names (for a document list, its key is the document's own);
// none for any other text.
std::optional<Propietarios::Campo> campo(const QString &criterio);
// The owners whose column named by `criterio` holds `palabra`, into `modelo`: at its start for
// the names, anywhere for the key; anywhere for every column with `todosContienen`. Nothing for
// any other criterion. Raises DbError.
void buscarPropietarios(const QString &criterio, const QString &palabra, ModeloGrid &modelo,
                        bool todosContienen);

} // namespace CriteriosCliente
