#pragma once

#include "RegistroClientes.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The animal registry: the clinic's patients in table mascotas, each with its
// owner, species, breed and picture; finds them by six fields and prints the
// list of all animals with their owners.
class Add_Mascota : public RegistroClientes
{
    Q_OBJECT
public:
    explicit Add_Mascota(QWidget *parent = nullptr);

    void Limpiar() override;
    void Bloquear() override;
    void DesBloquear() override;

    // The current animal (what a save of changes rewrites and a delete removes).
    std::optional<int> mascotaActual() const { return Mascota_Actual; }
    QString rutaFoto() const { return rutaFotoMascota; }
    // Whether the picture area shows a picture.
    bool muestraFoto() const;

    // The filter of the picture dialog.
    static QString filtroFotos();

protected:
    void listar(ModeloPaginas &modelo) const override;
    void buscar(ModeloPaginas &modelo, const QString &campo, const QString &word) const override;
    void elegir(const QVariant &clave) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void nuevo() override;
    void aceptar() override;
    void modificar() override;
    void eliminar() override;
    void cancelar() override;
    void buscar() override;
    void buscarPropietario();
    void llenarEspecies();
    void llenarRazas();
    void ofrecerRazaActual();
    void elegirFoto();
    void imprimirListado();
    void mostrarFoto();
    bool requeridosVacios() const;
    // The species and breed numbers of the lists' texts; false when either
    // is not found (the message is shown).
    bool numerosEspecieRaza(int &especie, int &raza) const;
    Campos camposFila(int especie, int raza, double peso) const;
    // The weight as typed; none (and the window says so) when it is not a
    // sound weight.
    std::optional<double> pesoLeido() const;

    QLineEdit *CI, *NombreMascota, *Color_T, *Peso_t, *Chip_t, *Text_placa, *Combo2, *Combo3;
    QPlainTextEdit *Descripcion_t;
    QComboBox *Especie_text, *Raza_combo;
    QRadioButton *Opcion_M, *Opcion_F;
    QDateEdit *FechaNacimiento, *text_fingreso;
    QCheckBox *Pedigri_t;
    QLabel *Image_foto;
    std::optional<int> Mascota_Actual;
    std::optional<std::pair<int, QString>> m_razaActual; // the shown animal's own breed
    QString rutaFotoMascota;
};
