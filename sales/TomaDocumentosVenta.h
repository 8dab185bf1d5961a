#pragma once

#include "Guarded.h"

#include <QObject>

class Busqueda_Procedimiento;
class Form_venta;
class ModeloGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QTableView;

// Quotations and procedures taken into a sale: the list of the stored
// quotations, whose pick appends that quotation's lines as quoted, and the
// procedure panel, whose pick appends the procedure's lines priced afresh.
// A service line of either asks for its provider.
class TomaDocumentosVenta : public Guarded<QObject>
{
    Q_OBJECT
public:
    explicit TomaDocumentosVenta(Form_venta &venta);

    QGroupBox *marcoCotizaciones() const { return Frame_cotizaciones; }

private:
    void abrirCotizaciones();
    void filtrarCotizaciones();
    void listarCotizaciones(const QString &columna, const QString &palabra);
    void elegirCotizacion(const QModelIndex &index);
    void tomarCotizacion(qint64 numero);
    void abrirProcedimientos();
    void elegirProcedimiento(qint64 numero);

    Form_venta &m_v;

    QGroupBox *Frame_cotizaciones = nullptr;
    QComboBox *Combo4 = nullptr;
    QLineEdit *Text4 = nullptr;
    QTableView *DataGrid_cotizaciones = nullptr;
    ModeloGrid *m_cotizaciones = nullptr;
    Busqueda_Procedimiento *Frame_Procedimientos = nullptr;
};
