#pragma once

#include "Formulario_Registro.h"

#include <functional>
#include <optional>

// The registry window of a small catalogue read whole (the consultation
// types, the species, the breeds): its record frame opens with the row of the
// four commands Nuevo, Buscar, Eliminar and Salir, its search frame lists the
// whole table, and a pick is a row's number found in the catalogue. Each
// member keeps its boxes, its texts and its rules; this holds the frames'
// making and the pick, which the members share.
class Formulario_Catalogo : public Formulario_Registro
{
    Q_OBJECT
protected:
    // The window titled and sized (9000 x 6600 twips), its frames not made yet.
    Formulario_Catalogo(const QString &titulo, const QString &loQueLee, QWidget *parent);

    static QSize imagen() { return {32, 32}; } // the buttons' pictures

    // The record frame Frame1 at `arriba` twips, with its commands at its top
    // in the order the member shows them.
    enum class Orden { NuevoPrimero, BuscarPrimero };
    QWidget *crearMarcoCatalogo(double arriba, Boton_Imagen::Relieve relieve, Orden orden,
                                const std::function<void()> &nuevo,
                                const std::function<void()> &eliminar);
    // The frame's "Aceptar" (named `aceptar`), which saves, and its
    // "Cancelar" (Image2), which empties the boxes and keeps the mode.
    void crearAceptarCancelar(QWidget *marco, const QString &aceptar,
                              Boton_Imagen::Relieve relieveCancelar,
                              const std::function<void()> &guardar);
    // The search frame Frame2 with its back button Image4 and its "Aceptar"
    // (Image3), which picks the grid's current row as a click on it does when
    // `elige`, and does nothing otherwise.
    void crearBusquedaCatalogo(bool elige);

    // "Nuevo" of a catalogue of names: the boxes emptied, a new row's mode,
    // nothing picked.
    void nuevoEnCatalogo();

    // A pick: the row of the number is shown (mostrarElegido); then the search
    // frame slides out and the row is the picked one (alElegir). A key that is
    // no number, or a row the catalogue no longer holds, picks nothing.
    void elegir(const QVariant &clave) final;
    virtual bool mostrarElegido(int numero) = 0;
    virtual void alElegir() { Modo = 1; }
    // The save of a catalogue of names (guardarEnCatalogo): the name box's
    // text under the catalogue's name column and the description box's under
    // "descripcion"; refused with `faltaNombre` when the name is empty.
    void guardarNombrado(const Catalogo &c, const QString &faltaNombre, const QWidget *nombre,
                         const QWidget *descripcion);

    // A row of a name and a description (nombre, descripcion) into the two
    // boxes; whether there is one.
    template <class Fila>
    static bool mostrarNombrado(const std::optional<Fila> &fila, QWidget *nombre,
                                QWidget *descripcion)
    {
        if (fila) {
            ponerTexto(nombre, fila->nombre);
            ponerTexto(descripcion, fila->descripcion);
        }
        return fila.has_value();
    }

    std::optional<int> m_elegido; // the picked row's number
};
