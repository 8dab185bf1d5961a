#pragma once

#include "Formulario_Registro.h"

#include <optional>

class QLineEdit;

// The catalogue of consultation types (table tipoconsultas), whose names the
// diagnosis sheet offers.
class TipoConsultas : public Formulario_Registro
{
    Q_OBJECT
public:
    explicit TipoConsultas(QWidget *parent = nullptr);

protected:
    QString sentenciaListado() const override;
    void elegir(const QVariant &clave) override;

private:
    Catalogo catalogo() const;
    void guardar();
    void eliminar();

    QLineEdit *NombreRaza_T;
    QLineEdit *DescripcionRaza_T;
    std::optional<int> m_elegido; // the picked type's number
};
