#pragma once

#include <QDate>
#include <QString>

// What the consultation window keeps between its openings: the window is
// destroyed when it closes, these values live until the program ends and
// only the steps that name them change them.
struct EstadoConsulta
{
    QString rutaFoto;
    QString rutaFotoLab;
    int idFoto = 0;
    int idFotoLab = 0;
    int modoModificar = 0;
    QString emailCliente;
    QString colorMascota;
    QDate fnacimientoMascota;
    QString direccionCliente;
    QString medicamentoSel;
    QString indicacionSel;
    QString presentacionSel;
    QString cantidadSel;
    QString tipoSel;

    // The animal the window works on (its last load, pick or new visit);
    // saves write this one, whatever another window put in Id_Mascota since.
    // 0: none.
    int mascota = 0;

    static EstadoConsulta &instance();
    // Back to the values of a new program (tests).
    static void limpiar();
};
