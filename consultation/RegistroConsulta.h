#pragma once

#include "FichaConsulta.h"
#include "GuardadoConsulta.h"
#include "LecturaConsulta.h"

#include <QVariantMap>
#include <optional>

class PestanaGeneral;
class PestanaIdentificacion;
class PestanaResultados;
class QComboBox;
class QDateEdit;

// A consultation as the window's boxes hold it, across the tabs: the boxes
// that correspond to the columns of consultas, the animal's header, and what
// a print or a vaccination reads.
class RegistroConsulta
{
public:
    RegistroConsulta(QComboBox *paciente, QDateEdit *fecha, PestanaIdentificacion &identificacion,
                     PestanaGeneral &general, PestanaResultados &resultados);

    // The animal and its owner into the header boxes, and the values the
    // window holds of them; the owner's name with or without the surname.
    void mostrarCabecera(const LecturaConsulta::Cabecera &h, bool conApellido);
    // The birth date, the age and the colour of the animal, and its tag.
    void mostrarDatosMascota(const LecturaConsulta::Cabecera &h, bool conPlaca);
    // A stored consultation's columns (lower-case names) into the boxes.
    void mostrar(const QVariantMap &consulta);
    // Every box of the record emptied, the date and time set to now.
    void limpiar();

    // The values the boxes give the consultation's columns, in the record's
    // order; nothing when the weight is not a number (the user is told).
    std::optional<GuardadoConsulta::Valores> valores();
    // What the boxes show, for a print or a vaccination.
    FichaConsulta ficha() const;
    // Everything a person may have typed into the record (the time of day
    // aside, which the window sets to now): equal texts, the same work.
    QStringList huella() const;

private:
    QComboBox *TextPaciente;
    QDateEdit *TextFechaConsulta;
    PestanaIdentificacion &m_id;
    PestanaGeneral &m_general;
    PestanaResultados &m_resultados;
};
