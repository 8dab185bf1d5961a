/*
 * Declares the species window, a catalogue form that adds its two inputs and overrides how rows
 * are listed and how a picked one is shown.
 */
#pragma once

#include "Formulario_Catalogo.h"

class QLineEdit;
class QPlainTextEdit;

// The species catalogue (table especies).
class FrmEspecies : public Formulario_Catalogo
{
    Q_OBJECT
public:
    explicit FrmEspecies(QWidget *parent = nullptr);

protected:
    void listar(ModeloPaginas &modelo) const override;
    bool mostrarElegido(int numero) override;

private:
    Catalogo catalogo() const;

    QLineEdit *NombreEspecie_T;
    QPlainTextEdit *DescripcionEspecie_T;
};
