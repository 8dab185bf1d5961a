#pragma once

#include "BuffersVenta.h"
#include "EstadoVenta.h"
#include "Formulario_Documento.h"
#include "ImpresionFiscal.h"
#include "VentanaVenta.h"

#include <memory>
#include <optional>

class ClienteVenta;
class CobroVenta;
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
// grid) that builds its controls with the document window's builders, shares
// the sale's state (EstadoVenta) and talks to the window through its signals
// and what it asks of the window (VentanaVenta). The buffers' statements are
// those of BuffersVenta, the acceptance is AceptacionVenta's.
class Form_venta : public Formulario_Documento, private VentanaVenta
{
    Q_OBJECT
public:
    explicit Form_venta(QWidget *parent = nullptr);
    ~Form_venta() override;

    // The last invoice this window accepted (0 before any).
    int ultimaFactura() const { return m_estado.ultimaFactura(); }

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
    void vaciarConsumo() override;

private:
    // What the frames ask of the window.
    std::optional<qint64> totalizarMostrando() override;
    BufferDocumento::Totales totalesMostrados() override;
    void llenarLineas() override;
    void verLineas(const RecordsetPtr &lineas) override;
    bool retasar() override;
    double ivaDeHoy() override;
    void tomarProcedimiento(qint64 numero) override;
    void lineaTomada(const BuffersVenta::LineaTomada &linea) override;

    void construir();
    void construirMarcos();
    void nuevaFactura();
    void borrarConsumo();
    void retomarAceptada();
    void aceptar();
    // The sale as the acceptance takes it; none (the clerk told) on a failure.
    std::optional<AceptacionVenta::Entrada> entradaDeVenta();
    // The sale whose commit's answer was lost, asked again: true when this
    // ACEPTAR ends there (still unknown, told; or stored, and brought in
    // line), false when nothing was stored and the sale is to be accepted.
    bool resolverIncierta();
    // The window brought in line with invoice `n`, just stored: the buffers,
    // the locked sale, its fiscal invoice and its report.
    void trasGuardar(const AceptacionVenta &venta, int n, bool fiscal);
    // A stored sale takes no more lines or payments until "Nueva Factura".
    void cerrarVentaGuardada();
    // The sale shown was stored (its lines carry the stamp of it).
    bool guardadaYa();
    void mostrarReporte(const QString &ventana);
    // Stored as a pending invoice: the charge closed (nothing to accept, the lines shown and
    // locked), then the sale.
    void guardadaPorCobrar();
    // The price level of a customer read by key or picked (1 to 4; below 2 the level stays).
    void nivelCliente(qint64 nivel);
    // "Fac": the price level of the animal's owner; only the first level's picture is
    // released, and the new level's pressed.
    void nivelFactura(int nivel);

    BuffersVenta m_buffers;
    EstadoVenta m_estado;
    // The invoice of a commit whose answer was lost and that the server could
    // not be asked about: the sale is not accepted again until it is known.
    struct Incierta
    {
        ImpresionFiscal::Documento documento;
        bool fiscal = false;
    };
    std::optional<Incierta> m_incierta;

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

    // The frames, gone before the controls they watch (the base's children).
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
