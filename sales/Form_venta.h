#pragma once

#include "BusquedaClientes.h"
#include "Formulario_Documento.h"

#include <optional>

class AceptacionVenta;
class Busqueda_Procedimiento;

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QTableView;

// The sales window: a clerk builds one sale (customer, lines of products
// and services, payments) in the workstation's buffers and accepts it. The
// lines of a service done by a chosen provider also carry a commission row.
class Form_venta : public Formulario_Documento
{
    Q_OBJECT
public:
    explicit Form_venta(QWidget *parent = nullptr);

    // The last invoice this window accepted (0 before any).
    int ultimaFactura() const { return m_ultimaFactura; }

    // The payments grid and their sum (which computes the change).
    void Llenar_Pagos();
    // The customer boxes and the payment mode.
    void Bloquear() override;

protected:
    double reglaPrecio(Producto &p) override;
    void alConfirmarDescuento() override;
    void alEmpezarProceso() override;
    void completarLinea(Linea_Documento &linea) override;
    void antesDeLinea(double u, double q) override;
    void despuesDeLinea() override;
    void alEnfocarCodigo() override;
    void completarLineaProcedimiento(Linea_Documento &linea) override;
    void despuesDeLineaProcedimiento(double precio, double q) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construir();
    void nuevaFactura();
    void facturarMascota();
    void borrarConsumo();
    void cobrar();
    void sellarCliente();
    QString claveCliente() const;

    // Customer block and its search.
    void teclaCliente(int i, QKeyEvent *k, bool &consumida);
    void buscarCliente();
    // Reads the owner of exactly that key into m_propietario; false when none.
    bool irAPropietario(const QString &clave);
    // The owners whose chosen column holds the word: at its start for the
    // charge frame's names, anywhere for its key and in the save frame.
    void buscarClientes(const QComboBox &criterio, const QLineEdit &palabra, ModeloGrid &modelo,
                        bool todosContienen);
    void aplicarNivelCliente();
    void mostrarPropietario(const QString &clave, const QString &separador);
    void abrirBusquedaCliente();
    void elegirCliente(const QModelIndex &index);

    // Saving the sale as a pending invoice, and its save frame.
    void preguntarPorCobrar();
    void guardarPorCobrar();
    void teclaPorCobrar(int i, QKeyEvent *k, bool &consumida);
    void abrirBusquedaCliente2();
    void elegirCliente2(const QModelIndex &index);
    void cerrarVentaGuardada();
    void retomarAceptada();

    // The pending-invoice list and the pick of one.
    void abrirPorCobrar();
    void filtrarPorCobrar();
    void listarPorCobrar(const QString &columna, const QString &palabra);
    void elegirPorCobrar(const QModelIndex &index);
    void verPorCobrar(int numero);
    void tomarPorCobrar(int numero);

    // Quotations and procedures taken into the sale.
    void abrirCotizaciones();
    void filtrarCotizaciones();
    void listarCotizaciones(const QString &columna, const QString &palabra);
    void elegirCotizacion(const QModelIndex &index);
    void tomarCotizacion(qint64 numero);
    void abrirProcedimientos();
    void elegirProcedimiento(qint64 numero);
    // The provider of a taking's service line, by user number, and its
    // commission row; raises DbError.
    void pasoProveedor(double precio, double q, const QString &codigo,
                       const QString &nombreProducto);
    // A provider's commission percent on the product in hand, by his type.
    double porcentajeProveedor(const QString &tipo, double pfijo) const;

    // Payments.
    void elegirModoPago();
    void pagoEfectivo();
    void pagoCheque();
    void pagoTarjeta();
    void agregarPago(const QVariant &numero, const QString &banco, double monto,
                     const QString &tipoTarjeta, const QString &tipo);
    void calcularVuelto();
    void teclaPagoMarco(QLineEdit *caja, QKeyEvent *k, bool &consumida);

    // Animal search and confirmation.
    void abrirBusquedaMascota();
    void buscarMascotas();
    void elegirMascota(const QModelIndex &index);
    void confirmarMascota();

    // Acceptance of the sale.
    void aceptar();
    void ponerAceptadaEnBuffers(const AceptacionVenta &venta, int n);
    void buscarProveedores();
    void elegirProveedor(const QModelIndex &index);
    void confirmarProveedor();
    void mostrarProveedoresServicio();
    void mostrarLineas();
    void mostrarReporte(const QString &ventana);
    void marcarPestanas(bool lineas);

    // The window's values while it is loaded.
    int Tipo_Precio_Cliente = 0;
    // The sale holds lines taken from pending invoices (each line carries
    // its pending number in the buffer).
    int Desde_FPC = 0;
    // The pending invoice picked last, in either mode.
    int Nu_FPC = 0;
    QString Texto_Modo_Pago;
    // Held as typed: a cheque number keeps its leading zeros.
    QString Numero_Cheque = QStringLiteral("0");
    QString Banco_Cheque;
    QString Nombre_Proveedor;
    bool m_proveedorUsado = false;
    int m_ultimaFactura = 0;
    // The sale shown is stored, as an invoice or as a pending invoice: its
    // buffers stay until "Nueva Factura".
    bool m_guardada = false;
    // Set when the mouse released on "Nueva Factura": a click of the clerk's
    // own, not a press from another window.
    bool m_clicPropio = false;
    // The clerk refused to drop the sale when another window pressed "Nueva
    // Factura": that window's following hand-over of an animal is ignored.
    bool m_rechazoExterno = false;
    QString Cedula_Cliente;
    int Id_Mascota_Seleccionada = 0;

    BufferDocumento m_servicios; // temp_servicios_proveedores, this window's rows
    BufferDocumento m_pagos;     // temp_pagos: only this window writes it

    // Line entry and document buttons of the sales window.
    QLabel *Label_Descuento = nullptr;
    Boton_Imagen *Boton_mover = nullptr;
    Boton_Imagen *Boton_buscarctaporcobrar = nullptr;
    Boton_Imagen *boton_cotizaciones = nullptr;
    Boton_Imagen *Command3 = nullptr;
    Boton_Imagen *Command4 = nullptr;
    Boton_Imagen *Image15 = nullptr;
    Boton_Imagen *Image6 = nullptr;
    Boton_Imagen *Image8 = nullptr;

    // Tabs over the grid place.
    QLabel *Label_ff = nullptr;
    QLabel *Label11 = nullptr;
    QTableView *DataGrid_PS = nullptr;
    ModeloGrid *m_proveedoresServicio = nullptr;

    // Charge frame.
    QComboBox *Combo_CI = nullptr;
    QComboBox *Combo_modo_de_pago = nullptr;
    QLineEdit *Text_efectivo = nullptr;
    QLineEdit *Text_EfectivoFinal = nullptr;
    QLineEdit *Tex_mt = nullptr;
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

    // Customer search of the charge frame.
    QGroupBox *Frame_BusquedaCliente = nullptr;
    QComboBox *BuscarPor = nullptr;
    QLineEdit *Palabra = nullptr;
    QTableView *RejaConsulta = nullptr;
    ModeloGrid *m_clientes = nullptr;
    std::optional<BusquedaClientes::Propietario> m_propietario; // the last owner read by key

    // Animal search.
    QGroupBox *Frame_BuscarMascota = nullptr;
    QComboBox *Combo_buscamascotar_por = nullptr;
    QLineEdit *text_BuscarMascota = nullptr;
    QTableView *DataGrid_mascota = nullptr;
    ModeloGrid *m_mascotas = nullptr;
    QLineEdit *Text_Mascota_Seleccionada = nullptr;
    Boton_Imagen *Command5 = nullptr;

    // Provider search.
    QGroupBox *Frame_ProveedoreServicios = nullptr;
    QLineEdit *Text_Usuarios = nullptr;
    QTableView *DataGrid_Usuarios = nullptr;
    ModeloGrid *m_usuarios = nullptr;
    QLineEdit *Text_usuarioselc = nullptr;
    QPushButton *Boton_PS = nullptr;
    Boton_Imagen *Image_SFPS = nullptr;

    // Pending-invoice list.
    QGroupBox *FrameFPCB = nullptr;
    QComboBox *Combo3 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text1 = nullptr;
    QTableView *DataGrid_facturas = nullptr;
    ModeloGrid *m_facturas = nullptr;

    // Save frame of a pending invoice.
    QGroupBox *Frame_porcobrar = nullptr;
    QLineEdit *Text_nfacporcobrar = nullptr;
    QList<QLineEdit *> Text_Datos_PorCobrar;
    QLineEdit *Text_fpc = nullptr;
    QPushButton *botonctaporcobrar = nullptr;
    QGroupBox *Frame_BusquedaCliente2 = nullptr;
    QComboBox *BuscarPor2 = nullptr;
    QLineEdit *Palabra2 = nullptr;
    QTableView *RejaConsulta2 = nullptr;
    ModeloGrid *m_clientes2 = nullptr;

    // Quotation list, procedure panel, and the provider of a taking.
    QGroupBox *Frame_cotizaciones = nullptr;
    QComboBox *Combo4 = nullptr;
    QLineEdit *Text4 = nullptr;
    QTableView *DataGrid_cotizaciones = nullptr;
    ModeloGrid *m_cotizaciones = nullptr;
    Busqueda_Procedimiento *Frame_Procedimientos = nullptr;
    QGroupBox *Frame_ProveedoreServicios2 = nullptr;
    QTableView *DataGrid_Usuarios2 = nullptr;
    ModeloGrid *m_usuarios2 = nullptr;
};
