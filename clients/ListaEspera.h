#pragma once

#include "Guarded.h"

#include <QDate>
#include <QWidget>

class QDateEdit;
class QRadioButton;
class QTableView;
class RecordsetModel;

// The waiting list: the consultations recorded for one day. A pick hands the
// visit to the consultation window or to the sales window through the
// session's Id_Consulta and Id_Mascota and by pressing that window's buttons.
class ListaEspera : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit ListaEspera(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void listar(const QDate &dia);
    void elegir(const QModelIndex &index);
    void cerrar();

    QDateEdit *DTPicker1;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QTableView *RejaConsulta;
    RecordsetModel *m_modelo;
};
