#pragma once

#include "BuffersVenta.h"
#include "Formulario_Documento.h"

#include <memory>

class ClienteVenta;
class CobroVenta;
class ControlesVenta;
class GuardaPorCobrar;
class MascotaVenta;
class PedidoNuevaVenta;
class PestanasVenta;
class ProveedorVenta;
class RetomaPorCobrar;
class TomaDocumentosVenta;

// The sales window: a clerk builds one sale (customer, lines of products
// and services, payments) in the workstation's buffers and accepts it. The
// lines of a service done by a chosen provider also carry a commission row.
// The window builds its frames and wires them; each frame is a class of its
// own (customer, animal, charge and payments, provider, pending invoices
// saved and taken back, quotations and procedures taken in, the tabs over the
// grid) that builds its controls with the window's builders (ControlesVenta)
// and talks to the window through its signals and a small struct of what it
// needs. The buffers' statements are those of BuffersVenta, the acceptance is
// AceptacionVenta's.
class Form_venta : public Formulario_Documento
{
    Q_OBJECT
public:
    explicit Form_venta(QWidget *parent = nullptr);
    ~Form_venta() override;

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

private:
    void construir();
    void construirMarcos();
    void nuevaFactura();
    void borrarConsumo();
    void retomarAceptada();
    void aceptar();
    // A stored sale takes no more lines or payments until "Nueva Factura".
    void cerrarVentaGuardada();
    // The sale shown was stored (its lines carry the stamp of it).
    bool guardadaYa();
    void mostrarReporte(const QString &ventana);
    // The price level of a customer read by key or picked (1 to 4; below 2 the level stays).
    void nivelCliente(qint64 nivel);
    // "Fac": the price level of the animal's owner; only the first level's picture is
    // released, and the new level's pressed.
    void nivelFactura(int nivel);
    // The number of the invoice being built, as shown (0 before "Nueva Factura").
    qint64 numeroMostrado() const;

    BuffersVenta m_buffers;

    // The window's values while it is loaded.
    // The sale holds lines taken from pending invoices (each line carries
    // its pending number in the buffer).
    int Desde_FPC = 0;
    QString Texto_Modo_Pago;
    int m_ultimaFactura = 0;
    // The sale shown is stored, as an invoice or as a pending invoice: its
    // buffers stay until "Nueva Factura".
    bool m_guardada = false;

    // Document buttons of the sales window.
    QLabel *Label_Descuento = nullptr;
    Boton_Imagen *Boton_mover = nullptr;
    Boton_Imagen *Boton_buscarctaporcobrar = nullptr;
    Boton_Imagen *boton_cotizaciones = nullptr;
    Boton_Imagen *Command3 = nullptr;
    Boton_Imagen *Command4 = nullptr;
    Boton_Imagen *Image15 = nullptr;
    Boton_Imagen *Image6 = nullptr;
    Boton_Imagen *Image8 = nullptr;

    // The frames, gone before the controls they watch (the base's children),
    // and the builders after them.
    std::unique_ptr<ControlesVenta> m_controles;
    std::unique_ptr<PedidoNuevaVenta> m_pedido;
    std::unique_ptr<PestanasVenta> m_pestanas;
    std::unique_ptr<ClienteVenta> m_cliente;
    std::unique_ptr<CobroVenta> m_cobro;
    std::unique_ptr<MascotaVenta> m_mascota;
    std::unique_ptr<ProveedorVenta> m_proveedor;
    std::unique_ptr<RetomaPorCobrar> m_retoma;
    std::unique_ptr<TomaDocumentosVenta> m_tomas;
    std::unique_ptr<GuardaPorCobrar> m_guarda;
};
