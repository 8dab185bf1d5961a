#pragma once

#include "Formulario_Maestro.h"

// The suppliers: code, name, telephones, address, e-mail and tax number.
class Form_proveedores : public Formulario_Maestro
{
    Q_OBJECT
public:
    explicit Form_proveedores(QWidget *parent = nullptr);

protected:
    QList<QWidget *> requeridosVacios() const override;
    void agregarFila(Recordset &rs) override;
    void mostrarFila(const Recordset &rs) override;
    bool puedeEliminar() override; // not while products name it
    void despuesDeGuardar() override;
    void despuesDeModificar() override;
    void despuesDeEliminar() override;
};
