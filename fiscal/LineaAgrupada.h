#pragma once

#include "ComandosFiscales.h"
#include "Linea_Documento.h"

#include <QString>

// The line that stands in a document's buffer for its materials and medicines of one rate
// once they are grouped (an invoice, a credit note): product "4", the category's name as its
// description, one of the group's amount, taxed as the group is.
namespace LineaAgrupada {

// The category whose lines a document may group, and the grouped line's name.
inline const QString categoria = QStringLiteral("MATERIALES Y MEDICINAS");

// What a grouped line takes of its document.
struct Documento
{
    int numero = 0;
    QString cedula, nombre, direccion, telefono;
    QString modoPago;
    QString categoria; // the category of the document's last line
    QString garantia;
    double porIva = 0; // the general rate a taxed group is at
    double subFinal = 0, ivaFinal = 0;
};

Linea_Documento linea(const Documento &d, const ComandosFiscales::Grupo &g);

} // namespace LineaAgrupada
