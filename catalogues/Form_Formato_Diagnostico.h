#pragma once

#include "BusquedaPropietarioMascota.h"
#include "Guarded.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class RecordsetModel;

// The diagnosis sheet of one patient: find the animal by its owner or by
// itself, choose the consultation type and the veterinarian, and print. The
// print stages one row on the workstation and shows its report viewer.
class Form_Formato_Diagnostico : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_Formato_Diagnostico(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void colocar();
    void buscarPropietario();
    void buscarMascota();
    void elegirPropietario(const QModelIndex &index);
    void elegirMascota(const QModelIndex &index);
    void llenarTipos();
    void llenarVeterinarios();
    void imprimir();

    std::unique_ptr<BusquedaPropietarioMascota> m_busqueda;
    QWidget *m_frame4 = nullptr;
    QWidget *m_pie = nullptr;
    QLineEdit *TextNombrePro;
    QComboBox *Combo_tipo_mascota;
    QComboBox *Text_vete;
    QPushButton *Command1;
    RecordsetModel *m_propietarios;
    RecordsetModel *m_mascotas;

    // The chosen animal: this window's own, apart from the session's Id_Mascota.
    int Id_Mascota_Diagnostico = 0;
};
