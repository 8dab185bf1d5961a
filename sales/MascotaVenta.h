#pragma once

#include "BusquedaClientes.h"
#include "Guarded.h"

#include <QObject>
#include <QString>

class Boton_Imagen;
class BuffersVenta;
class ModeloGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QTableView;

// The animal served by a sale: the animal search ("Buscar Mascota") and its
// confirmation, and the hand-over of an animal by the waiting list ("Fac").
// Either puts the animal on the sale's lines and commission rows and makes
// its owner the customer.
class MascotaVenta : public Guarded<QObject>
{
    Q_OBJECT
public:
    // Builds the animal search into `ventana`; "Buscar Mascota" (`buscar`) opens it.
    MascotaVenta(QWidget &ventana, Boton_Imagen *buscar, const BuffersVenta &buffers);

    // "Fac": the animal of Id_Mascota, with its owner as the customer at his
    // price level.
    void facturar();

signals:
    // "Fac": the price level of the animal's owner as stored (1 to 4; below 2, the level in
    // force stays).
    void nivelPropietario(int nivel);
    // The animal's owner, of key `clave`, is the sale's customer.
    void propietario(const QString &clave, const BusquedaClientes::Propietario &p);

private:
    void abrirBusqueda();
    void buscarMascotas();
    void elegirMascota(const QModelIndex &index);
    void confirmarMascota();

    const BuffersVenta &m_buffers;
    QString Cedula_Cliente;
    int Id_Mascota_Seleccionada = 0;

    QGroupBox *Frame_BuscarMascota = nullptr;
    QComboBox *Combo_buscamascotar_por = nullptr;
    QLineEdit *text_BuscarMascota = nullptr;
    QTableView *DataGrid_mascota = nullptr;
    ModeloGrid *m_mascotas = nullptr;
    QLineEdit *Text_Mascota_Seleccionada = nullptr;
    Boton_Imagen *Command5 = nullptr;
};
