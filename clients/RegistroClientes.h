#pragma once

#include "Formulario_Registro.h"

#include <functional>
#include <initializer_list>

// The owners' and the animals' registries: their record frame's row of
// commands opens with the steps both keep (Nuevo, Aceptar, bton_modificar,
// Cancelar, Eliminar, Buscar), goes on with the member's own commands and
// ends with Salir; each button is wired to its step where it is made.
class RegistroClientes : public Formulario_Registro
{
    Q_OBJECT
protected:
    using Formulario_Registro::Formulario_Registro;

    // A command of the member's own and what a click on it does.
    struct Comando
    {
        DefBoton boton;
        std::function<void()> accion;
    };
    // The tool tips of the shared steps, naming what the member keeps.
    struct Avisos
    {
        const char *nuevo, *guardar, *modificar, *eliminar, *buscar;
    };
    // The row at the height y of the frame, each button `ancho` wide and `paso`
    // from the last; Aceptar and bton_modificar drawn with the relief given.
    void crearComandos(QWidget *marco, const Avisos &avisos, Boton_Imagen::Relieve relieveAceptar,
                       Boton_Imagen::Relieve relieveModificar,
                       std::initializer_list<Comando> propios, int y, int ancho, int paso);

    // The shared steps.
    virtual void nuevo() = 0;
    virtual void aceptar() = 0;
    virtual void modificar() = 0;
    virtual void cancelar() = 0;
    virtual void eliminar() = 0;
    virtual void buscar() { entrarBusqueda(); }

    Boton_Imagen *Aceptar = nullptr, *bton_modificar = nullptr;
};
