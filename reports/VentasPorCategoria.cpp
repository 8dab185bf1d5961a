#include "VentasPorCategoria.h"

#include "DbError.h"
#include "Dinero.h"
#include "Informes.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <vector>

using Modulo_Abrir::Conexion;
using Modulo_Abrir::Conexion_Local;

namespace VentasPorCategoria {

namespace {

qint64 enCentimos(const QVariant &v)
{
    return v.isNull() ? 0 : std::llround(v.toDouble() * 100);
}

struct Linea
{
    qint64 monto;  // cents, before VAT
    bool gravada;  // by its product's exemption
    QString grupo; // empty: no product or no group
    bool conGrupo;
};

struct Grupo
{
    QString categoria;
    qint64 ventas = 0; // before VAT
    qint64 iva = 0;
};

// One invoice's VAT, as it was charged, shared among its taxed lines in
// proportion to their amounts, the cents left over going to the largest
// remainders (the first line by its code on a tie, so that a run gives the
// same figures every time): the shares add up to the invoice's VAT exactly. An invoice
// whose lines' products are all exempt now shares it among all its lines.
void repartir(const QList<Linea> &lineas, qint64 ivaFactura, QList<Grupo> &grupos)
{
    bool hayGravadas = false;
    for (const Linea &l : lineas)
        hayGravadas = hayGravadas || (l.gravada && l.monto > 0);
    std::vector<qint64> peso;
    qint64 total = 0;
    for (const Linea &l : lineas) {
        const qint64 w = (!hayGravadas || l.gravada) && l.monto > 0 ? l.monto : 0;
        peso.push_back(w);
        total += w;
    }
    std::vector<qint64> parte(lineas.size(), 0);
    if (total > 0 && ivaFactura != 0) {
        std::vector<std::pair<qint64, size_t>> resto;
        qint64 dado = 0;
        for (size_t i = 0; i < peso.size(); ++i) {
            // 128 bits: a VAT of billions times an amount of billions of cents.
            const __int128 p = static_cast<__int128>(ivaFactura) * peso[i];
            parte[i] = static_cast<qint64>(p / total);
            resto.push_back({static_cast<qint64>(p % total), i});
            dado += parte[i];
        }
        std::stable_sort(resto.begin(), resto.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        for (size_t k = 0; dado < ivaFactura && k < resto.size(); ++k, ++dado)
            ++parte[resto[k].second];
    }
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const Linea &l = lineas[i];
        if (!l.conGrupo)
            continue; // left out of the groups, as its product or group is unknown
        auto g = std::find_if(grupos.begin(), grupos.end(),
                              [&](const Grupo &x) { return x.categoria == l.grupo; });
        if (g == grupos.end()) {
            grupos.append({l.grupo});
            g = grupos.end() - 1;
        }
        g->ventas += l.monto;
        g->iva += parte[size_t(i)];
    }
}

} // namespace

bool preparar(const Periodo &periodo)
{
    const QDate &desde = periodo.desde, &hasta = periodo.hasta;
    Transaccion servidor(Conexion);
    // This workstation's working rows only: another's run is left alone.
    Informes::vaciarVentasCategorias(periodo.estacion);

    // Each group's sales and the VAT its lines were charged, invoice by
    // invoice at the invoice's own rate: the groups add up to what the
    // invoices hold, never to their lines taxed again at today's rate.
    QList<Grupo> grupos;
    QList<Linea> lineas;
    QVariant factura;
    qint64 ivaFactura = 0;
    for (const Informes::LineaDelPeriodo &v : Informes::lineasDelPeriodo(desde, hasta)) {
        if (v.nu_factura != factura) {
            repartir(lineas, ivaFactura, grupos);
            lineas.clear();
            factura = v.nu_factura;
            ivaFactura = enCentimos(v.iva_factura);
        }
        lineas.append({enCentimos(v.subtotal), v.exento.toString() == QLatin1String("NO"),
                       v.categoria.toString(), !v.categoria.isNull()});
    }
    repartir(lineas, ivaFactura, grupos);
    // The largest group by its sales before VAT first, as ever; the VAT is
    // added after the order is fixed.
    std::stable_sort(grupos.begin(), grupos.end(),
                     [](const Grupo &a, const Grupo &b) { return a.ventas > b.ventas; });
    QList<Informes::BarraGrafico> filas;
    for (const Grupo &g : grupos)
        filas.append({g.categoria, Dinero::aMonto(g.ventas + g.iva)});

    int orden = 0;
    for (const Informes::BarraGrafico &g : filas)
        Informes::agregarVentaCategoria(g.categoria, g.monto, periodo.estacion, ++orden);

    Transaccion estacion(Conexion_Local);
    Informes::rehacerGrafico(filas, desde, hasta);
    estacion.commit();
    servidor.commit();
    return !filas.isEmpty();
}

RecordsetPtr filasDeTrabajo(const QString &estacion)
{
    return Informes::filasVentasCategorias(estacion);
}

} // namespace VentasPorCategoria
