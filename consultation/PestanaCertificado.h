#pragma once

#include "FichaConsulta.h"
#include "Guarded.h"

#include <QObject>
#include <functional>

class Boton_Imagen;
class ModeloGrid;
class PestanaRecordatorios;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableView;
class QWidget;

// The vaccination certificate tab: the vaccine, its date and the booster's
// (the interval picked), the registration of a vaccination with its booster
// reminder, the workstation's certificate rows and the certificate's print.
class PestanaCertificado : public Guarded<QObject>
{
    Q_OBJECT
public:
    struct Vinculos
    {
        const QLineEdit *historia;            // no history number: no animal to vaccinate
        std::function<FichaConsulta()> ficha; // what the window shows
        PestanaRecordatorios *recordatorios;  // read again after a registration
        QPlainTextEdit *tratamiento;          // the vaccine is added to it
    };
    PestanaCertificado(QWidget *tab, const Vinculos &consulta, QObject *parent);

    // The booster date from the application date and the interval picked.
    void ponerRefuerzo();
    // The certificate grid read again. Raises DbError.
    void cargar();
    // The certificate rows deleted, the grid and the shared recordset read again. Raises DbError.
    void vaciar();

    QDateEdit *DTPicker1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listarVacunas();
    void registrar();
    void vaciarLista();

    Vinculos m_consulta;
    QComboBox *Combo1;
    QDateEdit *DTPicker2;
    QRadioButton *m_intervalos[3];
    ModeloGrid *m_vacunas;
    QTableView *DataGrid2;
    Boton_Imagen *Image10;
};
