#pragma once

#include "Formulario_Catalogo.h"

class QLineEdit;

// The catalogue of consultation types (table tipoconsultas), whose names the
// diagnosis sheet offers.
class TipoConsultas : public Formulario_Catalogo
{
    Q_OBJECT
public:
    explicit TipoConsultas(QWidget *parent = nullptr);

protected:
    void listar(ModeloPaginas &modelo) const override;
    bool mostrarElegido(int numero) override;

private:
    Catalogo catalogo() const;

    QLineEdit *NombreRaza_T;
    QLineEdit *DescripcionRaza_T;
};
