#pragma once

#include "Guarded.h"
#include "Recordset.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

class ModeloGrid;
class PanelImagenes;
class PestanaIdentificacion;
class RegistroConsulta;

// The animal's stored consultations as the window browses them: the list
// read at the animal's load (or at a hand-off), the consultation on screen,
// the moves along the list, the search by number, the consultation the
// waiting list hands over, and the summary grid of the history shown.
class HistorialConsultas : public Guarded<QObject>
{
    Q_OBJECT
public:
    // What the history asks of the window.
    struct Ventana
    {
        std::function<void()> limpiar; // every box emptied
        std::function<bool(int)>
            cargarMascota;              // another animal loaded; false: the load ended early
        std::function<void()> mostrada; // a stored consultation is on screen
    };
    HistorialConsultas(RegistroConsulta &registro, PestanaIdentificacion &identificacion,
                       PanelImagenes *fotos, ModeloGrid *resumen, const Ventana &ventana,
                       QObject *parent);

    // The animal's consultations read again, by number. Raises DbError.
    void abrir(int idMascota);
    // The list's current consultation shown, after the window is emptied.
    void mostrarActual();
    // One step along the list; past either end it stays there and the next
    // save changes the consultation shown.
    void paso(bool adelante);
    // The animal's consultations read again and the one of that key shown,
    // as a step along the list reaches it: the next save changes it. False
    // when it is not in the list. Raises DbError.
    bool mostrarGuardada(int idMascota, int idConsulta);
    // The consultation of the number in the search box, or the user is told.
    void buscarNumero();
    // The consultation of Id_Consulta shown, its animal loaded first when it
    // is another one.
    void mostrarEntregada();

    // idconsulta of the consultation on screen; 0: none.
    int enPantalla() const { return m_enPantalla; }
    void nadaEnPantalla() { m_enPantalla = 0; }
    // The key of the animal's consultation of that number; 0: none. The list
    // is left on its first row.
    int consultaDeNumero(double numero, int idMascota);

private:
    // The display of a stored consultation's values (none: an empty one).
    void mostrarValores(const QVariantMap &valores);

    RegistroConsulta &m_registro;
    PestanaIdentificacion &m_id;
    PanelImagenes *m_fotos;
    ModeloGrid *m_resumen;
    Ventana m_ventana;
    RecordsetPtr m_consultas; // by number (by date after a hand-off)
    int m_enPantalla = 0;
};
