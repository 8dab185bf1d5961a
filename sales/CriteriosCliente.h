#pragma once

#include <QString>
#include <QStringList>

class ModeloGrid;

// The customer criteria of the sale's searches, "Cédula", "Nombre" and "Apellido": the owners'
// searches of the charge and save frames, and the lists of pending invoices and quotations,
// filter by them.
namespace CriteriosCliente {

QStringList lista();
// The column of a document list a criterion names, the key being that of `tablaCabecera`
// (the documents' header table); empty for any other text.
QString columnaDocumento(const QString &criterio, const QString &tablaCabecera);
// The owners whose column named by `criterio` holds `palabra`, into `modelo`: at its start for
// the names, anywhere for the key; anywhere for every column with `todosContienen`. Nothing for
// any other criterion. Raises DbError.
void buscarPropietarios(const QString &criterio, const QString &palabra, ModeloGrid &modelo,
                        bool todosContienen);

} // namespace CriteriosCliente
