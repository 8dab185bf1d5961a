#include "AceptacionNotaCredito.h"

#include "ComandosFiscales.h"
#include "Configuracion.h"
#include "Conversiones.h"
#include "Facturas.h"
#include "ImpresionFiscal.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
#include "NotasCredito.h"
#include "Transaccion.h"

#include <QDate>

#include <algorithm>
#include <cmath>

using Modulo_Abrir::Conexion;

AceptacionNotaCredito::AceptacionNotaCredito(Entrada entrada) : m_e(std::move(entrada)) {}

bool AceptacionNotaCredito::plegada(const Linea &l) const
{
    return m_e.agrupar && l.categoria == categoriaAgrupada;
}

bool AceptacionNotaCredito::hayPlegadas() const
{
    return std::any_of(m_e.lineas.cbegin(), m_e.lineas.cend(),
                       [this](const Linea &l) { return plegada(l); });
}

QList<ComandosFiscales::Grupo> AceptacionNotaCredito::grupos() const
{
    return ComandosFiscales::agrupar(m_e.lineas, [this](const Linea &l) { return plegada(l); });
}

bool AceptacionNotaCredito::cabe() const
{
    using namespace ComandosFiscales;
    for (const Linea &l : m_e.lineas)
        if (!plegada(l) && !devolucion(l.gravado, l.precio, l.cantidad, l.descripcion))
            return false;
    for (const Grupo &g : grupos())
        if (!devolucion(g.gravado, g.monto, 1, categoriaAgrupada))
            return false;
    return cierreNotaCredito(m_e.monto).has_value();
}

Dinero::Documento AceptacionNotaCredito::documento() const
{
    Dinero::Documento d;
    for (const Linea &l : m_e.lineas)
        d.agregar(Dinero::montoLinea(l.precio, l.cantidad), l.gravado, l.porIva);
    return d;
}

Resultado<AceptacionNotaCredito::Salida> AceptacionNotaCredito::aceptar()
{
    Salida out;
    // The fiscal switch as it stands now on the server.
    const Configuracion::Fiscal f = Configuracion::fiscalActual();
    out.fiscal = f.activo;
    m_e.maquina = f.maquina;
    if (out.fiscal) {
        // Before any row: a note the printer could not print is never stored.
        if (!documento().cabe())
            return Rechazo{
                QStringLiteral("El documento excede el monto que admite la impresora fiscal")};
        if (!cabe())
            return Rechazo{QStringLiteral("Un precio, una cantidad o el monto de la nota no cabe "
                                          "en la impresora fiscal")};
        // Each line is returned at the rate it was sold at: the printer's
        // rate that holds it, general, reduced or additional. A rate the
        // printer does not hold would print another VAT than the invoice's.
        const Resultado<QHash<qint64, int>> ranuras = Modulo_Fiscal::ranurasDeTasas(
            QStringLiteral("la nota de crédito no fue guardada"), documento().tasasGravadas());
        if (!ranuras)
            return ranuras.rechazo();
        m_ranuras = ranuras.valor();
    }
    const Resultado<int> n = guardar(out.fiscal);
    if (!n)
        return n.rechazo();
    out.numero = n.valor();
    out.desenlace = m_desenlace;
    out.respuestaPerdida = m_perdida;
    return out;
}

Resultado<int> AceptacionNotaCredito::guardar(bool fiscal) const
{
    const QDate hoy = QDate::currentDate();
    Transaccion t(Conexion);
    // Whether the note counts against an invoice the system holds: the notes
    // counted are those that did, never those of a number no invoice held
    // then, nor those of an invoice deleted since (the deletion says so).
    bool enFactura = false;
    if (m_e.factura >= 1) {
        // The invoice's row locked: two notes on it at once are counted one
        // after the other. An invoice from before the system is not there,
        // and its notes are taken as typed.
        if (const std::optional<double> f = Facturas::totalBloqueado(m_e.factura)) {
            enFactura = true;
            const qint64 total = std::llround(*f * 100);
            const qint64 acreditado = std::llround(NotasCredito::acreditado(m_e.factura) * 100);
            if (acreditado + std::llround(m_e.monto * 100) > total) {
                const double admite = double(std::max<qint64>(0, total - acreditado)) / 100;
                return Rechazo{
                    QStringLiteral("La factura %1 admite una nota de crédito de hasta %2")
                        .arg(m_e.factura)
                        .arg(Conversiones::fijo(admite))};
            }
        }
    }
    // The counter as it stands now, so that a note accepted meanwhile on
    // another workstation keeps its number.
    int n = tomarSiguienteNumero(Conexion, QStringLiteral("configuracion"),
                                 QStringLiteral("nu_notacredito"));
    // A counter behind the stored notes (set by hand, or restored) steps
    // over the numbers they hold, as the quotations' and procedures' do; the
    // counter's row, locked by the step, keeps another workstation waiting.
    while (NotasCredito::numeroTomado(n))
        ++n;
    Configuracion::adelantarNotaCredito(n);
    // Returns are recorded as returns, grouped or not: the products-sold sums
    // then net them, each with what it gave back before VAT, so that the
    // products sold net the amount with the quantity. One statement, whatever
    // the number of lines.
    QList<Facturas::Devolucion> devueltos;
    for (const Linea &l : m_e.lineas)
        devueltos << Facturas::Devolucion{l.cod_producto, -l.cantidad,
                                          -Dinero::montoLinea(l.precio, l.cantidad)};
    Facturas::agregarDevoluciones(n, hoy, devueltos);
    NotasCredito::agregar({n, m_e.factura, enFactura, hoy, m_e.clave, m_e.monto});
    using ImpresionFiscal::Tipo;
    // Kept before the commit: a stop after it finds the note to print.
    if (fiscal)
        ImpresionFiscal::guardar({Tipo::NotaCredito, n, 0, m_e.clave, m_e.monto, comandos()});
    m_desenlace = ConfirmacionDocumento::confirmar(t, identidad(n), fiscal, &m_perdida);
    return n;
}

ImpresionFiscal::Documento AceptacionNotaCredito::identidad(int n) const
{
    return {ImpresionFiscal::Tipo::NotaCredito, n, 0, m_e.clave, m_e.monto, {}};
}

QStringList AceptacionNotaCredito::comandos() const
{
    using ComandosFiscales::texto;
    QStringList out{
        QStringLiteral("i01Nombre: ") + texto(m_e.nombre),
        QStringLiteral("i02Cedula: ") + texto(m_e.clave),
        QStringLiteral("i03Direccion: ") + texto(m_e.direccion),
        QStringLiteral("i04Telefono: ") + texto(m_e.telefono),
        QStringLiteral("i05Factura: %1  Impresora: %2").arg(m_e.factura).arg(m_e.maquina)};
    // cabe() was asked before anything was stored: every field fits.
    // Each line at the printer's rate holding its own (the grouped taxed
    // item at the note's rate).
    const QList<qint64> tasas = documento().tasasGravadas();
    const auto ranura = [&](bool gravado, qint64 tasa) {
        return gravado ? m_ranuras.value(tasa, 1) : 0;
    };
    for (const Linea &l : m_e.lineas)
        if (!plegada(l))
            out << ComandosFiscales::devolucionEnTasa(
                       ranura(l.gravado, Dinero::centesimasTasa(l.porIva).value_or(0)), l.precio,
                       l.cantidad, l.descripcion)
                       .value_or(QString());
    for (const ComandosFiscales::Grupo &g : grupos())
        out << ComandosFiscales::devolucionEnTasa(ranura(g.gravado, tasas.value(0)), g.monto, 1,
                                                  categoriaAgrupada)
                   .value_or(QString());
    out << ComandosFiscales::cierreNotaCredito(m_e.monto).value_or(QString());
    return out;
}

bool AceptacionNotaCredito::imprimir(int n, const Avisos &avisos) const
{
    return ImpresionFiscal::imprimirPendientes(
               avisos, ImpresionFiscal::Referencia{ImpresionFiscal::Tipo::NotaCredito, n}) == 0;
}
