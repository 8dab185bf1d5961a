#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// What the consultation window shows at the moment of a print or of a
// vaccination, as its boxes hold it (saved or not): texts whole, multi-line
// texts with CR LF line breaks.
struct FichaConsulta
{
    QString historia; // TextNum
    QString consulta; // textConsulta
    bool esConsulta = true;
    QDate fecha;
    QTime hora;
    QString sintomas, diagnostico, tratamiento, diagnostico2, indicaciones;
    QString paciente, chip, sexo, cedula, raza, especie, propietario, telefono;
    QString veterinario; // Text_vete
    QString recipe, recomendaciones;
    QString color, direccion, correo; // read with the animal
    QDate nacimiento;
    QString peso, placa, edad;
};
