#pragma once

#include "AceptacionVenta.h"
#include "Guarded.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

class Boton_Imagen;
class VentanaVenta;
class BuffersVenta;
class EstadoVenta;
class ModeloGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

// The charge frame of a sale and its payments (the last cheque and the grouping go to the
// sale's state): the payment mode, cash and
// debit typed in the payment box, a cheque or a credit card in their own
// frames, the payments' grid, their sum against the amount to pay and the
// change, the grouping of materials and medicines, and "ACEPTAR".
class CobroVenta : public Guarded<QObject>
{
    Q_OBJECT
public:
    // Builds its controls into the charge frame `cobro`, after the customer's (whose first
    // box is `primeraCaja`); "Cobrar" (`cobrar`) opens it. Its grid's model belongs to
    // `ventana`.
    CobroVenta(QWidget &ventana, QGroupBox *cobro, QLineEdit *primeraCaja, Boton_Imagen *cobrar,
               const BuffersVenta &buffers, EstadoVenta &estado, VentanaVenta &venta);

    // "Cobrar": the frame shown with the amount to pay.
    void abrir();
    // "Nueva Factura": the frame hidden, nothing to accept, no grouping, the
    // payment boxes empty (the payments themselves go with the buffers).
    void nuevaVenta();
    // The payments grid and their sum, and the change against the amount to
    // pay; `enfocar` moves the focus on to the payment box or "ACEPTAR".
    void Llenar_Pagos(bool enfocar = true);
    // The customer and the payment mode stamped on the lines.
    void sellarCliente();

    QComboBox *modoPago() const { return Combo_modo_de_pago; }
    QLineEdit *efectivo() const { return Text_efectivo; }
    QLineEdit *vuelto() const { return Text_vuelto; }
    QPushButton *botonAceptar() const { return boton_aceptar; }
    // The clerk goes on to the payment mode, or to the payment box, its text selected.
    void enfocarModoPago();
    void enfocarPago();

signals:
    // "ACEPTAR": the sale is to be accepted.
    void aceptar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void elegirModoPago();
    void pagoEfectivo();
    void pagoCheque();
    void pagoTarjeta();
    // The amount box's payment may be entered: an amount above 0, to the
    // cent; a cheque or card (`cubreConCambio`) only while the cheques and
    // cards entered do not cover the total. Refused with the box's message
    // otherwise.
    // A payment's amount as typed, to the cent, above 0, that the payment's
    // columns hold; none otherwise. Raises DbError.
    std::optional<double> montoAdmitido(const QString &texto) const;
    bool pagoAdmitido(QLineEdit *caja, bool cubreConCambio);
    void agregarPago(const QVariant &numero, const QString &banco, double monto,
                     const QString &tipoTarjeta, const QString &tipo);
    void calcularVuelto(bool enfocar);
    // Enter on box i of the cheque or card boxes: the next box, and from the
    // last (the amount) that frame's "ACEPTAR".
    void enterPago(const QList<QLineEdit *> &cajas, int i, QPushButton *aceptar);

    QGroupBox *m_cobro;
    QLineEdit *m_primeraCaja;
    const BuffersVenta &m_buffers;
    EstadoVenta &m_estado;
    VentanaVenta &m_venta;

    QComboBox *Combo_modo_de_pago = nullptr;
    QLineEdit *Text_efectivo = nullptr;
    QLineEdit *Text_EfectivoFinal = nullptr;
    QLineEdit *Tex_mt = nullptr;
    // The amount to pay shown in Tex_mt, in cents: the sale's total when the frame opened.
    std::optional<qint64> m_total;
    QLineEdit *Text_vuelto = nullptr;
    QTableView *DataGrid3 = nullptr;
    ModeloGrid *m_pagosGrid = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *boton_aceptar = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QList<QLineEdit *> Text_datos_2;
    QList<QLineEdit *> Text_datos_3;
    QComboBox *Combo1 = nullptr;
    QPushButton *Boton_ProcesarCheque = nullptr;
    QPushButton *Boton_TC = nullptr;
};
