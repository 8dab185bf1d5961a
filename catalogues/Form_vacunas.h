#pragma once

#include "Formulario_Maestro.h"

class ModeloPaginas;
class QTableView;

// The vaccine names: added, found, shown and deleted, never changed; the
// grid lists the table as the server holds it, a page at a time, and a click
// on a row shows that vaccine as a step to it would.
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
    void elegirFila(const QModelIndex &index);

    QTableView *m_grid;
    ModeloPaginas *m_modelo;
};
