#pragma once

#include "Guarded.h"

#include <QList>
#include <QWidget>

class Boton_Imagen;
class ModeloPaginado;
class QComboBox;
class QLineEdit;
class QTableView;

// Hand corrections of the invoicing: the invoice counter, the deletion of an
// invoice with everything its acceptance wrote, and the fiscal switch.
class Form_mantenimiento : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_mantenimiento(QWidget *parent = nullptr);

    void Llenar_datagrip();
    void Llenar_datagrip2();
    void Llenar_datagrip3();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cargar();
    void fijarContador();
    void eliminarFactura();
    void cambiarFiscal();

    QList<QLineEdit *> Text_Datos;
    QComboBox *Combo_modificar = nullptr;
    QTableView *DataGrid1 = nullptr;
    QTableView *DataGrid2 = nullptr;
    QTableView *DataGrid3 = nullptr;
    ModeloPaginado *m_facturas = nullptr;
    ModeloPaginado *m_ventas = nullptr;
    ModeloPaginado *m_pagos = nullptr;
    bool m_colocada = false;
};
