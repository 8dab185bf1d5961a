#pragma once

#include "Formulario_Maestro.h"

// The dosage-time codes and their wording. The table has no key of its own:
// a row is the pair of its values, compared exactly, and the steps go in the
// order of the code, then the wording.
class Form_tiempos : public Formulario_Maestro
{
    Q_OBJECT
public:
    explicit Form_tiempos(QWidget *parent = nullptr);

protected:
    QList<QWidget *> requeridosVacios() const override;
    void agregarFila(Recordset &rs) override;
    void mostrarFila(const Recordset &rs) override;
    RecordsetPtr filaDelPaso(Paso paso) const override;
    void modificarMostrado() override;
    void eliminarMostrado() override;
    void despuesDeGuardar() override;
    void despuesDeModificar() override;
    void despuesDeEliminar() override;
};
