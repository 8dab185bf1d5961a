#pragma once

#include "RegistroClientes.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The owner registry: the clinic's clients in table propietarios.
class Add_Propietarios : public RegistroClientes
{
    Q_OBJECT
public:
    explicit Add_Propietarios(QWidget *parent = nullptr);

    void Limpiar() override;
    void DesBloquear() override;
    void Bloquear() override;
    // Loads the owner whose key is in Cedula_Busqueda, when there is one.
    Q_INVOKABLE void busqueda_Rapida();

    // The key as it is stored: Cajas::claveCliente.
    static QString normalizarClave(const QString &typed);

protected:
    void listar(ModeloPaginas &modelo) const override;
    void buscar(ModeloPaginas &modelo, const QString &campo, const QString &word) const override;
    void elegir(const QVariant &clave) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nuevo() override;
    void aceptar() override;
    void modificar() override;
    void eliminar() override;
    void cancelar() override;
    void agregarMascota();
    bool requeridosVacios() const;
    Campos camposFila(const QString &clave) const;
    void mostrarFila(const Recordset &rs);
    void bloqueoPrecios();
    // The owner stored under exactly this key, read by it; null when none.
    static RecordsetPtr leerPropietario(const QString &clave);

    QLineEdit *Cedula, *Nombre, *Apellido, *Ocupacion, *Tlfcasa, *telefono_trab, *Telefono, *Email;
    QPlainTextEdit *Direccion, *Notas;
    QDateEdit *text_fingreso;
    QComboBox *Combo_Precios;
    QPushButton *Command1;
    QString Cedula_Anterior;
    bool m_elegido = false; // an owner is picked (Cedula_Anterior names it)
    bool m_preciosBloqueados = false;
};
