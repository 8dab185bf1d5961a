#pragma once

#include "Formulario_Documento.h"

#include <optional>

class Busqueda_Procedimiento;

// The quotation window: a quotation built line by line (products, and the
// lines of stored procedures) in the window's own rows of the workstation's
// buffer, then stored under a new number or annexed to a stored quotation,
// or only stamped with its customer by the charge frame. Stored quotations
// are deleted by number from the maintenance frame. The window lays out and
// wires its frames; the customer boxes and searches of the charge and save
// frames are ClienteCotizacion, what is written on the server
// AceptacionCotizacion.
class Form_cotizacion : public Formulario_Documento
{
    Q_OBJECT
public:
    explicit Form_cotizacion(QWidget *parent = nullptr);

    // The number the quotation was last stored under since "Nueva Factura"
    // (0 before any save).
    qint64 ultimoGuardado() const { return m_ultimoGuardado; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construir();
    void nuevaFactura();
    void borrarItems();
    void preguntarGuardar();
    void guardar();
    void cobrar();
    void aceptarCobro();
    void imprimir();
    void abrirMantenimiento();
    void borrarPresupuesto();
    void abrirProcedimientos();
    void elegirProcedimiento(qint64 numero);

    void falloGuardar(const class DbError &e);
    // The lines' totals, or none after the save's error message.
    std::optional<BufferDocumento::Totales> totalesOFallo();

    qint64 m_ultimoGuardado = 0;

    Boton_Imagen *Boton_guardar = nullptr;
    Boton_Imagen *Command3 = nullptr;
    Boton_Imagen *Command4 = nullptr;
    Boton_Imagen *Command5 = nullptr;
    QPushButton *boton_aceptar = nullptr;

    QGroupBox *Frame_porcobrar = nullptr;
    QList<QLineEdit *> Text_Datos_PorCobrar;
    QLineEdit *Text_nfacporcobrar = nullptr;
    QLineEdit *Text_fpc = nullptr;
    QPushButton *botonctaporcobrar = nullptr;

    QGroupBox *Frame_MP = nullptr;
    QLineEdit *Text_datos_EP = nullptr;
    Boton_Imagen *Command8 = nullptr;

    Busqueda_Procedimiento *Frame_Procedimientos = nullptr;
};
