/*
 * Judges a finished run and prints its report. concluir() goes over what the coordinator recorded
 * of sales, notes, pending invoices and message boxes, forgives what a fault explains and gathers
 * the rest in m_anomalias. comprobarRespuestas() and Comprobaciones add their findings to the same
 * list before it is printed, since it also decides the exit status. The server must still be
 * running, because rows are counted through the raiz connection.
 */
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
    // The first three fields are the load averages over 1, 5 and 15 minutes.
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
    // Nearest rank, without interpolation: of 10 values, 0.95 gives ceil(9.5) - 1 = 9, the
    // largest, and 0.5 gives index 4, the fifth.
    const size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size())) - 1));
    return v[i];
}

// The first fault scheduled for that sale, or null. The pointer goes into m_fallas, so it holds
// only while that list is not changed.
Soak::Falla *Soak::fallaDe(int estacion, int venta)
{
    for (Falla &f : m_fallas)
        if (f.estacion == estacion && f.venta == venta)
            return &f;
    return nullptr;
}

// For each answer fault that was applied, compares three accounts of the document: the number the
// workstation gave, the rows on the server and the boxes the clerk saw. A mismatch in one does not
// stop the others; only a document never reported ends its turn early.
void Soak::comprobarRespuestas()
{
    // Both texts are compared whole with the boxes further down, so they must match the program's
    // to the letter. This one starts with a space because the document's number goes before it.
    const QString perdida = QStringLiteral(
        " quedó guardada: se perdió la respuesta del servidor al guardarla, y el servidor confirmó "
        "que la tiene.");
    const QString noSe = QStringLiteral(
        "No se sabe si %1 quedó guardada: se perdió la comunicación con el servidor al guardarla y "
        "no se pudo preguntar. No se guardará otra vez: pulse ACEPTAR cuando el servidor responda, "
        "para saberlo.");
    for (const Falla &f : std::as_const(m_fallas)) {
        if (f.tipo != QLatin1String("answer") || !f.aplicada)
            continue;
        // The document the acceptance made: a note, or a sale (a note's fault
        // falls on a sale when the workstation had no invoice to credit yet).
        int numero = -1, nuevas = 0, factura = 0;
        bool nota = false;
        for (const Venta &v : std::as_const(m_ventas))
            if (v.estacion == f.estacion && v.venta == f.venta) {
                numero = v.factura;
                nuevas = v.nuevas;
            }
        for (const Nota &n : std::as_const(m_notas))
            if (n.estacion == f.estacion && n.venta == f.venta) {
                numero = n.numero;
                nuevas = n.nuevas;
                factura = n.factura;
                nota = true;
            }
        const QString donde = QStringLiteral("workstation %1 sale %2 (answer %3)")
                                  .arg(f.estacion)
                                  .arg(f.venta)
                                  .arg(f.punto);
        // -1 is the start value, left when neither list has the sale. 0 is a document reported as
        // not stored, which is the right outcome for "unsent".
        if (numero < 0) {
            m_anomalias << donde + QStringLiteral(": the workstation never said what it stored");
            continue;
        }
        // "lost" sets llego alone, "away" both, "unsent" neither and "unsent-away" lejos alone.
        // Looking inside and at the end of the text gives the same result with "note-" in front.
        const bool llego = !f.punto.contains(QLatin1String("unsent"));
        const bool lejos = f.punto.endsWith(QLatin1String("away"));
        // Stored once, whatever the answer: the COMMIT that reached the server,
        // or the ACEPTAR after it was known that it had not.
        const bool guardada = llego || lejos;
        // Only "unsent" is to end without a document. The other three need a number and exactly
        // one new document, so a nuevas of 2, a document saved again after its answer was lost, is
        // caught here.
        if ((numero > 0) != guardada || nuevas != (guardada ? 1 : 0))
            m_anomalias << donde +
                               QStringLiteral(": %1 %2 and %3 on the server where %4 was expected")
                                   .arg(nota ? QStringLiteral("credit note")
                                             : QStringLiteral("invoice"))
                                   .arg(numero)
                                   .arg(nuevas)
                                   .arg(guardada ? 1 : 0);
        if (guardada && numero > 0) {
            // Counted by number, now that the run is over. A note is not looked up in the sales
            // book: its second column is a constant 0 that the check passes over.
            QSqlQuery q = sql(raiz,
                              nota ? QStringLiteral("select count(*), 0 from notas_credito "
                                                    "where nu_notacredito=?")
                                   : QStringLiteral("select count(*), (select count(*) from "
                                                    "libro_ventas where nu_factura=?) from "
                                                    "facturas where nu_factura=?"),
                              nota ? QVariantList{numero} : QVariantList{numero, numero});
            const int filas = q.next() ? q.value(0).toInt() : -1;
            const int libro = q.value(1).toInt();
            if (filas != 1 || (!nota && libro != 1))
                m_anomalias << donde + QStringLiteral(": %1 %2 has %3 rows (%4 in the sales book)")
                                           .arg(nota ? QStringLiteral("credit note")
                                                     : QStringLiteral("invoice"))
                                           .arg(numero)
                                           .arg(filas)
                                           .arg(libro);
        }
        // What the clerk was told, box by box.
        const QString cual = nota ? QStringLiteral("nota de crédito") : QStringLiteral("factura");
        const QStringList cajas =
            m_cajas.value(QStringLiteral("%1 %2").arg(f.estacion).arg(f.venta));
        QStringList esperadas;
        bool bien = false;
        // Nothing was stored and the clerk is told so, once. Only the start of the box is
        // compared.
        if (!llego && !lejos) {
            bien = cajas.size() == 1 &&
                   cajas[0].startsWith(QStringLiteral("La %1 no fue guardada: se perdió la "
                                                      "comunicación con el servidor")
                                           .arg(cual));
        } else if (!llego) {
            // The clerk was first told that the outcome is unknown, and the second ACEPTAR then
            // stored the document without a box of its own. So one box is expected although a
            // document exists.
            bien = cajas.size() == 1 &&
                   cajas[0].startsWith(QStringLiteral("No se sabe si la %1 ").arg(cual)) &&
                   f.desconocido;
        } else {
            // "away" shows two boxes in this order: the outcome is unknown, then the server holds
            // the document. "lost" shows only the second. The lists are compared whole, so a
            // missing, extra or swapped box is an anomaly.
            const QString nombre = QStringLiteral("la %1 %2").arg(cual).arg(numero);
            if (lejos)
                esperadas << noSe.arg(nombre);
            esperadas << QStringLiteral("La %1 %2").arg(cual).arg(numero) + perdida;
            bien = cajas == esperadas && f.desconocido == lejos;
        }
        if (!bien)
            m_anomalias << donde + QStringLiteral(" showed \"%1\"")
                                       .arg(cajas.join(QStringLiteral("\" \"")));
        // A note names both documents, as in "credit note 7 on invoice 12 stored once", and a sale
        // only its own, "invoice 12 stored once".
        m_respuestas
            << QStringLiteral("answer %1 (workstation %2, sale %3): %4")
                   .arg(f.punto)
                   .arg(f.estacion)
                   .arg(f.venta)
                   .arg(numero > 0
                            ? QStringLiteral("%1 %2 stored once%3")
                                  .arg(nota
                                           ? QStringLiteral("credit note %1 on invoice").arg(numero)
                                           : QStringLiteral("invoice"))
                                  .arg(nota ? factura : numero)
                                  .arg(!lejos  ? QString()
                                       : llego ? QStringLiteral(", known at the second ACEPTAR")
                                               : QStringLiteral(", at the second ACEPTAR, "
                                                                "the server holding none"))
                            : QStringLiteral("nothing stored"));
    }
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
            // A fault at sale 40 covers sales 40, 41 and 42 of its workstation. fallaDe() finds it
            // only at 40, so the range is tested here.
            return f.tipo == QLatin1String("refuse") && f.estacion == i && k >= f.venta &&
                   k < f.venta + 3;
        });
    };
    // Boxes: only the acceptances a fault interrupted may say the sale was not stored.
    for (auto it = m_cajas.cbegin(); it != m_cajas.cend(); ++it) {
        const int i = it.key().section(' ', 0, 0).toInt(), k = it.key().section(' ', 1, 1).toInt();
        const Falla *f = fallaDe(i, k);
        if (f && f->tipo == QLatin1String("answer"))
            continue; // told below, box by box
        for (const QString &caja : it.value()) {
            if (rechazando(i, k) &&
                caja.contains(QStringLiteral(
                    "quedó guardada y no fue impresa: la impresora fiscal rechazó el documento: la "
                    "memoria fiscal no puede escribirse")))
                continue;
            // A refusal to store is excused by a fault on that very sale, unless it is a "kill",
            // or when the sale took back a pending invoice handed out twice and the box says it
            // was already charged. The duplicate-number box is let through for any sale, but only
            // if that is its whole text.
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
        // cobradas counts invoices, so a pending one charged twice adds 2. dobles counts those
        // handed out more than once, which is no anomaly in itself.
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
        // The rows of both tables added up, so that one left in either keeps the sum above 0. A
        // query without a row gives -1, which is not taken for gone.
        const int quedan = r.next() ? r.value(0).toInt() : -1;
        if (!cobros.isEmpty() && quedan != 0)
            m_anomalias << QStringLiteral("pending invoice %1 was charged and is still pending")
                               .arg(q.numero);
        // A sale killed after its commit charged it without saying so.
        const bool enMuerta = std::any_of(m_fallas.cbegin(), m_fallas.cend(),
                                          [&](const Falla &f) { return f.tomada == q.numero; });
        // A pending invoice that is still there and was not charged is in order, since a sale may
        // never have taken it back.
        if (cobros.isEmpty() && quedan == 0 && !enMuerta)
            m_anomalias
                << QStringLiteral("pending invoice %1 is gone and was not charged").arg(q.numero);
    }

    comprobarRespuestas();

    Comprobaciones comp(raiz, m_o.estaciones, m_o.trabajo);
    // Only sales with an invoice number are handed over as expected; credit notes are not part of
    // this list.
    QList<Comprobaciones::Esperada> esperadas;
    for (const Venta &v : m_ventas)
        if (v.factura > 0)
            esperadas << Comprobaciones::Esperada{v.estacion, v.factura, v.lineas, v.total,
                                                  v.cliente};
    comp.comprobar(esperadas);
    m_anomalias << comp.anomalias();

    // Sales that stored nothing stay out of the quantiles, while a stored one counts even if a
    // fault struck it.
    std::vector<double> tiempos;
    for (const Venta &v : m_ventas)
        if (v.factura > 0)
            tiempos.push_back(v.ms);
    int interrumpidas = 0;
    for (const Falla &f : m_fallas) {
        if (f.interrumpio)
            ++interrumpidas;
        // The first condition that holds picks the ending: a fault not applied says so whatever
        // else is set, and one that interrupted its sale adds nothing. Answer and refuse faults
        // have words of their own because their sales can be stored all the same.
        std::printf("fault %s at %s (workstation %d, sale %d)%s\n", qPrintable(f.tipo),
                    qPrintable(f.punto), f.estacion, f.venta,
                    !f.aplicada                         ? " not applied"
                    : f.interrumpio                     ? ""
                    : f.tipo == QLatin1String("answer") ? " (stored)"
                    : f.tipo == QLatin1String("refuse") ? " (three sales)"
                                                        : " came after the acceptance");
        if (f.tomada > 0)
            std::printf("  (its sale held pending invoice %d)\n", f.tomada);
    }
    for (const QString &a : m_anomalias)
        std::printf("ANOMALY %s\n", qPrintable(a));
    for (const QString &fig : comp.cifras())
        std::printf("%s\n", qPrintable(fig));
    for (const QString &r : std::as_const(m_respuestas))
        std::printf("%s\n", qPrintable(r));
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
    // Stored sales as Comprobaciones counts them, over the run's seconds: 300 in 120 s print 2.50.
    // Without a measured time it is 0.
    std::printf("acceptances per second %.2f\n", segundos > 0 ? comp.guardadas() / segundos : 0.0);
    std::printf("acceptance median ms %.1f\n", percentil(tiempos, 0.5));
    std::printf("acceptance p95 ms %.1f\n", percentil(tiempos, 0.95));
    std::printf("credit-note acceptance median ms %.1f\n", percentil(tiemposNotas, 0.5));
    std::printf("load average %s\n", qPrintable(cargaMaquina()));
    if (m_o.conservar)
        std::printf("work folder %s\n", qPrintable(m_o.trabajo));
    // Flushed here because ejecutar() stops the databases through child processes as it returns,
    // and their output could otherwise come before the figures.
    std::fflush(stdout);
    return m_anomalias.isEmpty() ? 0 : 1;
}
