#pragma once

#include "Formulario_Registro.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The breed catalogue (table razas), each breed of one species.
class FrmRaza : public Formulario_Registro
{
    Q_OBJECT
public:
    explicit FrmRaza(QWidget *parent = nullptr);

protected:
    QString sentenciaListado() const override;
    void elegir(const QVariant &clave) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nuevo();
    void guardar();
    void modificar();
    void eliminar();
    void llenarEspecies();
    QVariant especieElegida() const; // the number of the species named, or no value
    // The name and a species are required; the message is shown when not.
    bool faltanRequeridos(const QString &nombre, const QVariant &especie) const;

    QLineEdit *NombreRaza_T;
    QPlainTextEdit *DescripcionRaza_T;
    QComboBox *Especie_text;
    Boton_Imagen *Guardar_raza, *bton_modificar;
    std::optional<int> m_elegida; // the picked breed's number
};
