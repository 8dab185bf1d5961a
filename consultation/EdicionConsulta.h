#pragma once

#include <functional>

class HistorialConsultas;
class PestanaIdentificacion;
class RegistroConsulta;

// The consultation window's writes of a consultation, each with its questions
// and the boxes that say how it went: the save (a new consultation, or the
// change of the one on screen), the change of the one of the number typed,
// and the delete of the one on screen. A failure of the database is told and
// leaves the window as it was.
class EdicionConsulta
{
public:
    // What a write asks of the window afterwards.
    struct Ventana
    {
        // The stored consultation of that key shown as a browsed one.
        std::function<void(int)> mostrarGuardada;
        // A clean new visit of the window's animal.
        std::function<void()> nuevaVisita;
    };
    EdicionConsulta(PestanaIdentificacion &identificacion, RegistroConsulta &registro,
                    HistorialConsultas &historial, const Ventana &ventana);

    // "Guardar": the consultation on screen changed when the window is in
    // change mode, a new one added otherwise.
    void guardar();
    // "Modificar": the animal's consultation of the number typed changed;
    // its number, history and animal stay as stored.
    void modificar();
    // "Eliminar": the consultation on screen deleted.
    void eliminar();

private:
    // The history's and the consultation's numbers are on screen; or the
    // clerk is told to complete the record.
    bool numerada() const;

    PestanaIdentificacion &m_id;
    RegistroConsulta &m_registro;
    HistorialConsultas &m_historial;
    Ventana m_ventana;
};
