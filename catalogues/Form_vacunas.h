#pragma once

#include "Formulario_Maestro.h"

class ModeloGrid;
class QTableView;

// The vaccine names: added, found, shown and deleted, never changed; the
// grid lists the whole table through the shared recordset itself.
class Form_vacunas : public Formulario_Maestro
{
    Q_OBJECT
public:
    explicit Form_vacunas(QWidget *parent = nullptr);

    void Llenar_datagrip();

protected:
    QList<QWidget *> requeridosVacios() const override;
    void agregarFila(Recordset &rs) override;
    void mostrarFila(const Recordset &rs) override;
    void despuesDeGuardar() override { Llenar_datagrip(); }
    void despuesDeEliminar() override { Llenar_datagrip(); }

private:
    void elegirFila(int row);

    QTableView *m_grid;
    ModeloGrid *m_modelo;
};
