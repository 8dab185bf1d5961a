#pragma once

#include "Formulario_Documento.h"

#include <optional>

class AceptacionNotaCredito;
class Busqueda_Procedimiento;
class ModeloGrid;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTableView;

// The credit-note window: the return of products sold on an earlier invoice,
// built line by line (products, and the lines of stored procedures) in the
// window's own rows of the workstation's buffer, with the customer and the
// credited invoice typed in its customer frame.
class Form_NotaCredito : public Formulario_Documento
{
    Q_OBJECT
public:
    explicit Form_NotaCredito(QWidget *parent = nullptr);

    void Limpiar() override;
    void Bloquear() override;

protected:
    void alEmpezarProceso() override;
    void completarLinea(Linea_Documento &linea) override;
    void clienteDeLinea(Linea_Documento &linea) const override;
    void despuesDeLinea() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construir();
    void nuevaFactura();
    void descartar();
    void cobrar();
    void aceptar();
    void retomarAceptada();
    // The credited invoice's box: 0 when empty, none (after the message) when
    // it holds no invoice number.
    std::optional<int> facturaAcreditada();
    void cerrarAceptada();
    void ponerAceptadaEnBuffer(const AceptacionNotaCredito &nota, const QVariantList &filas, int n,
                               double subtotal, double iva);
    void imprimir();
    void abrirProcedimientos();
    void elegirProcedimiento(qint64 numero);
    bool teclaCliente(int i, QKeyEvent *k);
    QLineEdit *cajaLinea(int i) const;
    // A customer box's text; the address with its line breaks.
    QString textoCliente(int i) const;
    void ponerCliente(int i, const QString &texto);
    void buscarClientes();
    void elegirCliente(const QModelIndex &index);

    QComboBox *Combo_CI = nullptr;
    // The customer frame's boxes in entry order (Text_Datos_0 to 4): key,
    // name, address (several lines), telephone, the credited invoice.
    QList<QWidget *> Text_Cliente;
    QPlainTextEdit *Text_Direccion = nullptr;
    QLineEdit *Tex_mt = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *boton_aceptar = nullptr;
    Boton_Imagen *Command3 = nullptr;
    QGroupBox *Frame_BusquedaCliente = nullptr;
    QComboBox *BuscarPor = nullptr;
    QLineEdit *Palabra = nullptr;
    ModeloGrid *m_clientes = nullptr;
    QTableView *RejaConsulta = nullptr;
    Busqueda_Procedimiento *Frame_Procedimientos = nullptr;
    // An accepted note takes nothing more until "Nueva Factura"; its credited
    // invoice stays at hand for the printout.
    bool m_aceptada = false;
    qint64 m_facturaAcreditada = 0;
};
