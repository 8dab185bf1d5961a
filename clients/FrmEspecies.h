#pragma once

#include "Formulario_Registro.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;

// The species catalogue (table especies).
class FrmEspecies : public Formulario_Registro
{
    Q_OBJECT
public:
    explicit FrmEspecies(QWidget *parent = nullptr);

protected:
    QString sentenciaListado() const override;
    void elegir(const QVariant &clave) override;

private:
    Catalogo catalogo() const;
    void guardar();
    void eliminar();

    QLineEdit *NombreEspecie_T;
    QPlainTextEdit *DescripcionEspecie_T;
    std::optional<int> m_elegida; // the picked species' number
};
