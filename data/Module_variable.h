#pragma once

#include <QString>

// The session record: the six values of the logged-in user and the values
// that windows hand to one another. A window sets a value, then shows the
// window that reads it. Created empty; nothing is kept between runs. The
// three numbers are 32-bit: keys outgrow 16 bits in a clinic's years.
struct Module_variable
{
    // The session user, always written together and in this order.
    QString Nombre_Usuario;
    QString Nivel_Usuario;
    int Id_Usuario = 0;
    QString Dato1_Usuario;
    QString Dato2_Usuario;
    QString Profesion_Usuario;

    // Hand-offs.
    QString Nombre_Propietario;
    QString Apellido_Propietario;
    QString Cedula_Propietario;
    int Id_Mascota = 0;
    int Id_Consulta = 0;
    QString Cedula_Busqueda;
    bool Con_Recomendacion = false;
    int Tipo_Reporte_Productos = 0;

    // Whether the main window's toolbar is shown: the main window hides it
    // when it opens a large window; the windows that close show it again.
    // The last writer wins.
    bool Barra_Visible = true;

    static Module_variable &instance();
    // Back to the empty record (tests, a new login).
    static void limpiar();
};

// The session record, as the windows name it.
inline Module_variable &sesion()
{
    return Module_variable::instance();
}
