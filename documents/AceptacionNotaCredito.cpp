#include "AceptacionNotaCredito.h"

#include "ComandosFiscales.h"
#include "Conversiones.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
#include "Transaccion.h"
#include "mdArchivo.h"
#include "mdFPCtrl.h"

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
    ComandosFiscales::Agrupacion a;
    for (const Linea &l : m_e.lineas)
        if (plegada(l))
            a.agregar(l.precio, l.cantidad, l.gravado, l.iva_ind2);
    return a.grupos();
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

QString AceptacionNotaCredito::Excede::mensaje() const
{
    return QStringLiteral("La factura %1 admite una nota de crédito de hasta %2")
        .arg(factura)
        .arg(Conversiones::fijo(admite));
}

Dinero::Documento AceptacionNotaCredito::documento() const
{
    Dinero::Documento d;
    for (const Linea &l : m_e.lineas)
        d.agregar(Dinero::montoLinea(l.precio, l.cantidad), l.gravado, l.porIva);
    return d;
}

int AceptacionNotaCredito::guardar() const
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
        RecordsetPtr f = Modulo_Abrir::ejecutar(
            Conexion, QStringLiteral("select total from facturas where nu_factura=? for update"),
            {m_e.factura});
        if (!f->eof()) {
            enFactura = true;
            const qint64 total = std::llround(f->field(QStringLiteral("total")).toDouble() * 100);
            RecordsetPtr c = Modulo_Abrir::ejecutar(
                Conexion,
                QStringLiteral("select coalesce(sum(monto), 0) as acreditado from "
                               "notas_credito where nu_factura=? and en_factura=1"),
                {m_e.factura});
            const qint64 acreditado =
                std::llround(c->field(QStringLiteral("acreditado")).toDouble() * 100);
            if (acreditado + std::llround(m_e.monto * 100) > total)
                throw Excede{m_e.factura, double(std::max<qint64>(0, total - acreditado)) / 100};
        }
    }
    // The counter as it stands now, so that a note accepted meanwhile on
    // another workstation keeps its number.
    const int n = tomarSiguienteNumero(Conexion, QStringLiteral("configuracion"),
                                       QStringLiteral("nu_notacredito"));
    RecordsetPtr w = Modulo_Abrir::nuevo(Conexion);
    // Returns are recorded as returns, grouped or not: the products-sold sums
    // then net them.
    for (const Linea &l : m_e.lineas)
        w->open(QStringLiteral("insert into venta_productos (cod_producto, cantidad, fecha, "
                               "nu_factura) values (?,?,?,?)"),
                {l.cod_producto, -l.cantidad, hoy, n});
    w->open(QStringLiteral("insert into notas_credito (nu_notacredito, nu_factura, en_factura, "
                           "fecha, cedula, monto) values (?,?,?,?,?,?)"),
            {n, m_e.factura, enFactura ? 1 : 0, hoy, m_e.clave, m_e.monto});
    t.commit();
    return n;
}

bool AceptacionNotaCredito::imprimir() const
{
    using ComandosFiscales::texto;
    using mdArchivo::EscribirLog;
    const QString fallido = QStringLiteral("la nota de crédito no fue impresa");
    // Nothing is sent to a port that did not open.
    if (!Modulo_Fiscal::AbrirPuertoFiscal()) {
        Modulo_Fiscal::CerrarPuertoFiscal();
        Modulo_Fiscal::avisarFallo(fallido);
        return false;
    }
    // The first command the printer refuses ends the document: it is annulled
    // (once a command of it was taken), so the next one starts clean.
    bool impreso = true;
    bool abierto = false;
    qint32 error = 0; // the word of the command that failed
    const auto enviar = [&](const QString &comando, const QString &traza) {
        if (!impreso)
            return;
        qint32 status = 0;
        const bool r = mdFPCtrl::SendCmd(status, error, comando);
        impreso = Modulo_Fiscal::impreso(r, error);
        if (!impreso) {
            if (abierto)
                Modulo_Fiscal::anularDocumento();
            return;
        }
        abierto = true;
        if (!traza.isEmpty())
            EscribirLog(traza);
    };
    EscribirLog(QStringLiteral("****** Datos del cliente:*******"));
    enviar(QStringLiteral("i01Nombre: ") + texto(m_e.nombre), QStringLiteral("Se envio nombre"));
    enviar(QStringLiteral("i02Cedula: ") + texto(m_e.clave), QStringLiteral("Se envio cedula"));
    enviar(QStringLiteral("i03Direccion: ") + texto(m_e.direccion),
           QStringLiteral("Se envio dirección"));
    enviar(QStringLiteral("i04Telefono: ") + texto(m_e.telefono), QString());
    enviar(QStringLiteral("i05Factura: %1  Impresora: %2").arg(m_e.factura).arg(m_e.maquina),
           QStringLiteral("****** Devolucion ********"));
    // cabe() was asked before anything was stored: every field fits.
    const QString plu = QStringLiteral("Se envio PLU 1");
    for (const Linea &l : m_e.lineas)
        if (!plegada(l))
            enviar(ComandosFiscales::devolucion(l.gravado, l.precio, l.cantidad, l.descripcion)
                       .value_or(QString()),
                   plu);
    for (const ComandosFiscales::Grupo &g : grupos())
        enviar(ComandosFiscales::devolucion(g.gravado, g.monto, 1, categoriaAgrupada)
                   .value_or(QString()),
               plu);
    enviar(ComandosFiscales::cierreNotaCredito(m_e.monto).value_or(QString()), QString());
    const bool cerrado = Modulo_Fiscal::CerrarPuertoFiscal();
    if (!impreso)
        Modulo_Fiscal::avisarFallo(fallido, error);
    else if (!cerrado)
        Modulo_Fiscal::avisarFallo(fallido);
    impreso = impreso && cerrado;
    return impreso;
}
