#pragma once

#include "BusquedaPropietarioMascota.h"
#include "Guarded.h"
#include "Recordset.h"

#include <QWidget>

#include <memory>

class Boton_Imagen;
class ModeloPaginas;

// The general search: finds an animal by its owner or by its own name and
// opens the consultation window for it, or hands an owner to the animal
// registry. It writes nothing to the database. Each search shows a page of
// its matches, and more as its grid is scrolled.
class Busqueda_general : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Busqueda_general(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void colocar();
    void buscarPropietario();
    void buscarMascota();
    void elegirPropietario(const QModelIndex &index);
    void elegirMascota(const QModelIndex &index);
    void entregarPropietario();

    std::unique_ptr<BusquedaPropietarioMascota> m_busqueda;
    Boton_Imagen *m_agregar = nullptr;
    ModeloPaginas *m_propietarios;
    ModeloPaginas *m_mascotas;
};
