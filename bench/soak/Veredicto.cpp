#include "Soak.h"

#include "Comprobaciones.h"
#include "Instalacion.h"

#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <cstdio>

using Instalacion::raiz;
using Instalacion::sql;

namespace {

QString cargaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
               : QStringLiteral("?");
}

} // namespace

double Soak::percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size())) - 1));
    return v[i];
}

Soak::Falla *Soak::fallaDe(int estacion, int venta)
{
    for (Falla &f : m_fallas)
        if (f.estacion == estacion && f.venta == venta)
            return &f;
    return nullptr;
}

int Soak::concluir(double segundos)
{
    // A pending invoice handed to two workstations: the second to charge it is refused.
    const auto dobleTomada = [&](int i, int k) {
        for (const Venta &v : m_ventas)
            if (v.estacion == i && v.venta == k && v.tomada > 0)
                for (const Pendiente &q : m_pendientes)
                    if (q.numero == v.tomada && q.entregas > 1)
                        return true;
        return false;
    };
    // A printer that cannot write for three sales: each of them tells that an
    // invoice stayed stored and unprinted.
    const auto rechazando = [&](int i, int k) {
        return std::any_of(m_fallas.cbegin(), m_fallas.cend(), [&](const Falla &f) {
            return f.tipo == QLatin1String("refuse") && f.estacion == i && k >= f.venta &&
                   k < f.venta + 3;
        });
    };
    // Boxes: only the acceptances a fault interrupted may say the sale was not stored.
    for (auto it = m_cajas.cbegin(); it != m_cajas.cend(); ++it) {
        const int i = it.key().section(' ', 0, 0).toInt(), k = it.key().section(' ', 1, 1).toInt();
        const Falla *f = fallaDe(i, k);
        for (const QString &caja : it.value()) {
            if (rechazando(i, k) &&
                caja.contains(QStringLiteral(
                    "quedó guardada y no fue impresa: la impresora fiscal rechazó el documento: la "
                    "memoria fiscal no puede escribirse")))
                continue;
            const bool noGuardada = caja.startsWith(QLatin1String("La factura no fue guardada"));
            if ((f && f->tipo != QLatin1String("kill") && noGuardada) ||
                (noGuardada && caja.contains(QLatin1String("ya no existe: fue cobrada")) &&
                 dobleTomada(i, k)) ||
                caja == QStringLiteral("Ya existe una factura por cobrar con ese número"))
                continue;
            m_anomalias
                << QStringLiteral("workstation %1 sale %2 showed \"%3\"").arg(i).arg(k).arg(caja);
        }
    }
    for (const Venta &v : m_ventas)
        if (v.factura == 0 && !fallaDe(v.estacion, v.venta) && !dobleTomada(v.estacion, v.venta))
            m_anomalias << QStringLiteral("workstation %1 sale %2 was not stored")
                               .arg(v.estacion)
                               .arg(v.venta);

    // A credit note is stored but for one a fault stopped.
    for (const Nota &n : m_notas)
        if (n.numero == 0 && !fallaDe(n.estacion, n.venta))
            m_anomalias << QStringLiteral("workstation %1 sale %2: the credit note on invoice %3 "
                                          "was not stored")
                               .arg(n.estacion)
                               .arg(n.venta)
                               .arg(n.factura);

    // Each pending invoice is charged once at most, and once charged it is no longer pending.
    int cobradas = 0, dobles = 0;
    for (const Pendiente &q : m_pendientes) {
        QStringList cobros;
        for (const Venta &v : m_ventas)
            if (v.tomada == q.numero && v.factura > 0)
                cobros << QString::number(v.factura);
        cobradas += int(cobros.size());
        dobles += q.entregas > 1 ? 1 : 0;
        if (cobros.size() > 1)
            m_anomalias << QStringLiteral("pending invoice %1 charged twice: invoices %2")
                               .arg(q.numero)
                               .arg(cobros.join(", "));
        QSqlQuery r = sql(
            raiz,
            QStringLiteral("select (select count(*) from facturasporcobrar where nu_factura=?) + "
                           "(select count(*) from facturas_fpc where nu_factura=?)"),
            {q.numero, q.numero});
        const int quedan = r.next() ? r.value(0).toInt() : -1;
        if (!cobros.isEmpty() && quedan != 0)
            m_anomalias << QStringLiteral("pending invoice %1 was charged and is still pending")
                               .arg(q.numero);
        // A sale killed after its commit charged it without saying so.
        const bool enMuerta = std::any_of(m_fallas.cbegin(), m_fallas.cend(),
                                          [&](const Falla &f) { return f.tomada == q.numero; });
        if (cobros.isEmpty() && quedan == 0 && !enMuerta)
            m_anomalias
                << QStringLiteral("pending invoice %1 is gone and was not charged").arg(q.numero);
    }

    Comprobaciones comp(raiz, m_o.estaciones, m_o.trabajo);
    QList<Comprobaciones::Esperada> esperadas;
    for (const Venta &v : m_ventas)
        if (v.factura > 0)
            esperadas << Comprobaciones::Esperada{v.estacion, v.factura, v.lineas, v.total,
                                                  v.cliente};
    comp.comprobar(esperadas);
    m_anomalias << comp.anomalias();

    std::vector<double> tiempos;
    for (const Venta &v : m_ventas)
        if (v.factura > 0)
            tiempos.push_back(v.ms);
    int interrumpidas = 0;
    for (const Falla &f : m_fallas) {
        if (f.interrumpio)
            ++interrumpidas;
        std::printf("fault %s at %s (workstation %d, sale %d)%s\n", qPrintable(f.tipo),
                    qPrintable(f.punto), f.estacion, f.venta,
                    !f.aplicada                         ? " not applied"
                    : f.interrumpio                     ? ""
                    : f.tipo == QLatin1String("refuse") ? " (three sales)"
                                                        : " came after the acceptance");
        if (f.tomada > 0)
            std::printf("  (its sale held pending invoice %d)\n", f.tomada);
    }
    for (const QString &a : m_anomalias)
        std::printf("ANOMALY %s\n", qPrintable(a));
    for (const QString &fig : comp.cifras())
        std::printf("%s\n", qPrintable(fig));
    std::printf("pending invoices saved %lld, charged %d, handed to two workstations %d\n",
                qlonglong(m_pendientes.size()), cobradas, dobles);
    std::printf("workstations %d\n", m_o.estaciones);
    std::printf("sales per workstation %d\n", m_o.ventas);
    std::printf("sales stored %d\n", comp.guardadas());
    int notasHechas = 0;
    std::vector<double> tiemposNotas;
    for (const Nota &n : m_notas)
        if (n.numero > 0) {
            ++notasHechas;
            tiemposNotas.push_back(n.ms);
        }
    std::printf("credit notes made %lld, stored %d (%d in all)\n", qlonglong(m_notas.size()),
                notasHechas, comp.notasGuardadas());
    std::printf("acceptances interrupted %d\n", interrumpidas);
    std::printf("anomalies %lld\n", qlonglong(m_anomalias.size()));
    std::printf("seconds %.1f\n", segundos);
    std::printf("acceptances per second %.2f\n", segundos > 0 ? comp.guardadas() / segundos : 0.0);
    std::printf("acceptance median ms %.1f\n", percentil(tiempos, 0.5));
    std::printf("acceptance p95 ms %.1f\n", percentil(tiempos, 0.95));
    std::printf("credit-note acceptance median ms %.1f\n", percentil(tiemposNotas, 0.5));
    std::printf("load average %s\n", qPrintable(cargaMaquina()));
    if (m_o.conservar)
        std::printf("work folder %s\n", qPrintable(m_o.trabajo));
    std::fflush(stdout);
    return m_anomalias.isEmpty() ? 0 : 1;
}
