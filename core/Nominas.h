#pragma once

#include "Formulario_Registro.h"

#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// The users of the system (table usuarios): staff who log in, veterinarians
// and service providers, with their level and hashed password.
class Nominas : public Formulario_Registro
{
    Q_OBJECT
public:
    explicit Nominas(QWidget *parent = nullptr);

    void Limpiar() override;
    void Bloquear() override;
    void DesBloquear() override;

    // The identity number: the whole number the box begins with; none when
    // it begins with no digit or with more than 18 digits, which the save
    // refuses.
    static std::optional<qint64> numeroCedula(const QString &text);

protected:
    void listar(ModeloPaginas &modelo) const override;
    void buscar(ModeloPaginas &modelo, const QString &campo, const QString &word) const override;
    void elegir(const QVariant &clave) override;
    int columnaClaveGrid() const override;

private:
    void nuevo();
    void aceptar();
    void eliminar();
    void cancelar();
    // Another user (not the picked one) with this identity number or login.
    bool duplicado(qint64 cedula, const QString &login) const;
    Campos camposFila(qint64 cedula, double pfijo, const QString &clave) const;

    QLineEdit *Cedula, *Nombre, *Profesion, *Telefono_casa, *Telefono_celular, *Email, *Login,
        *Password, *RepPassword, *Text_dato1, *Text_dato2, *Text_PF;
    QPlainTextEdit *Direccion;
    QDateEdit *FNacimiento;
    QComboBox *text_nivel, *Combo_tipo;
    std::optional<int> m_elegido; // id_usuario of the picked user
    QString m_nivelElegido;       // the picked user's level as stored
};
