#pragma once

#include "Formulario_Catalogo.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The breed catalogue (table razas), each breed of one species.
class FrmRaza : public Formulario_Catalogo
{
    Q_OBJECT
public:
    explicit FrmRaza(QWidget *parent = nullptr);

protected:
    void listar(ModeloPaginas &modelo) const override;
    bool mostrarElegido(int numero) override;
    void alElegir() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nuevo();
    void guardar();
    void modificar();
    void eliminar();
    void llenarEspecies();
    std::optional<int> especieElegida() const; // the number of the species named
    // The name and a species are required; the message is shown when not.
    bool faltanRequeridos(const QString &nombre, const std::optional<int> &especie) const;

    QLineEdit *NombreRaza_T;
    QPlainTextEdit *DescripcionRaza_T;
    QComboBox *Especie_text;
    Boton_Imagen *Guardar_raza, *bton_modificar;
};
