#pragma once

#include "Recordset.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTableView;
class RecordsetModel;

// The general search: finds an animal by its owner or by its own name and
// opens the consultation window for it, or hands an owner to the animal
// registry. It writes nothing to the database.
class Busqueda_general : public QWidget
{
    Q_OBJECT
public:
    explicit Busqueda_general(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buscarPropietario();
    void buscarMascota();
    void elegirPropietario(const QModelIndex &index);
    void elegirMascota(const QModelIndex &index);
    void entregarPropietario();

    QComboBox *BuscarPor;
    QLineEdit *Palabra;
    QComboBox *BuscarPor1;
    QLineEdit *Palabra1;
    QTableView *RejaConsulta;
    QTableView *RejaConsulta2;
    RecordsetModel *m_propietarios;
    RecordsetModel *m_mascotas;
};
