#pragma once

#include "Formulario_Maestro.h"

// The suppliers: code, name, telephones, address, e-mail and tax number.
class Form_proveedores : public Formulario_Maestro
{
    Q_OBJECT
public:
    explicit Form_proveedores(QWidget *parent = nullptr);

protected:
    RecordsetPtr recordset() const override;
    QString columnaClave() const override { return QStringLiteral("cod_proveedor"); }
    QStringList columnasIdentidad() const override { return {QStringLiteral("id_proveedor")}; }
    QString claveGuardar() const override;
    QString mensajeDuplicado() const override;
    QString preguntaBuscar() const override;
    QString mensajeNoEncontrado() const override;
    QList<QWidget *> requeridosVacios() const override;
    void agregarFila(Recordset &rs) override;
    void mostrarFila(const Recordset &rs) override;
    bool revisarAlModificar() const override { return true; }
    bool revisarDuplicadoAlModificar() const override { return true; }
    bool claveRepetida(const QString &clave, bool alModificar) override;
    bool puedeEliminar() override; // not while products name it
    void despuesDeGuardar() override;
    void despuesDeModificar() override;
    void despuesDeEliminar() override;
};
