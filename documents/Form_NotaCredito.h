#pragma once

#include "BufferNotaCredito.h"
#include "Formulario_Documento.h"
#include "ImpresionFiscal.h"

#include <optional>

class Busqueda_Procedimiento;
class ClienteNotaCredito;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;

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
    void despuesDeLinea() override;

private:
    void construir();
    void nuevaFactura();
    void descartar();
    void vaciarNota();
    void cobrar();
    void aceptar();
    void retomarAceptada();
    // The credited invoice's box: 0 when empty, none (after the message) when
    // it holds no invoice number.
    std::optional<int> facturaAcreditada();
    // Taxes the note at the rate the credited invoice `factura` was sold at
    // when the system holds it (today's otherwise): the lines taxed at
    // another are taxed again and shown, with a message when `avisar`; the
    // document keeps the rate (Documento::tasaLineas). The number of them;
    // none after a failure, which was shown.
    std::optional<int> tasarNota(qint64 factura, bool avisar);
    void cerrarAceptada();
    void imprimir();
    void abrirProcedimientos();
    void elegirProcedimiento(qint64 numero);
    // The amount to return shown, as the document's totals last read give it.
    void mostrarMonto();

    QComboBox *Combo_CI = nullptr;
    // The customer frame's boxes in entry order (Text_Datos_0 to 4): key,
    // name, address (several lines), telephone, the credited invoice.
    QList<QWidget *> Text_Cliente;
    QPlainTextEdit *Text_Direccion = nullptr;
    QLineEdit *Tex_mt = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *boton_aceptar = nullptr;
    Boton_Imagen *Command3 = nullptr;
    // The boxes' text, their keys and the customer search.
    ClienteNotaCredito *m_cliente = nullptr;
    Busqueda_Procedimiento *Frame_Procedimientos = nullptr;
    // An accepted note takes nothing more until "Nueva Factura"; its credited
    // invoice stays at hand for the printout.
    bool m_aceptada = false;
    qint64 m_facturaAcreditada = 0;
    // The note of a commit whose answer was lost and that the server could
    // not be asked about: it is not accepted again until that is known.
    std::optional<ImpresionFiscal::Documento> m_incierta;
    bool m_inciertaFiscal = false;
    BufferNotaCredito m_buffer;
};
