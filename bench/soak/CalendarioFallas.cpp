#include "Soak.h"

#include <QPair>
#include <QSet>

#include <algorithm>
#include <random>

void Soak::programarFallas()
{
    // The faults: distinct sales, none the first or the last of a workstation.
    const int K = m_o.estaciones;
    std::mt19937 g(m_o.semilla);
    const auto al = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    QSet<QPair<int, int>> tomadas;
    const auto programar = [&](const QString &tipo, const QStringList &puntos) {
        Falla f;
        do {
            f.estacion = al(1, K);
            f.venta = al(1, std::max(1, m_o.ventas - 2));
        } while (tomadas.contains({f.estacion, f.venta}) &&
                 tomadas.size() < K * std::max(1, m_o.ventas - 2));
        tomadas.insert({f.estacion, f.venta});
        f.tipo = tipo;
        f.punto = puntos[al(0, int(puntos.size()) - 1)];
        f.demora = al(0, 1000); // ‰ of the acceptances' median time so far
        m_fallas << f;
    };
    for (int i = 0; i < m_o.muertes; ++i)
        // Half of them at a moment of the acceptance's own time, anywhere from
        // the first statement to the printer's closing.
        programar(QStringLiteral("kill"),
                  {QStringLiteral("stock"), QStringLiteral("counter"), QStringLiteral("book"),
                   QStringLiteral("delay"), QStringLiteral("delay"), QStringLiteral("delay")});
    for (int i = 0; i < m_o.cortes; ++i)
        programar(QStringLiteral("connection"), {QStringLiteral("stock"), QStringLiteral("book")});
    for (int i = 0; i < m_o.esperas; ++i)
        programar(QStringLiteral("lockwait"), {QStringLiteral("stock")});
    // The workstation dies at a point of the fiscal invoice, after its commit:
    // the points in turn, the printer's closing first.
    const QStringList puntosFiscales{QStringLiteral("closing"), QStringLiteral("commit"),
                                     QStringLiteral("item")};
    for (int i = 0; i < m_o.muertesFiscales; ++i)
        programar(QStringLiteral("fiscal"), {puntosFiscales[i % 3]});
    // The same three points in a credit note; that sale is a note on an
    // invoice the workstation stored before (a few sales in, so that it has one).
    for (int i = 0; i < m_o.muertesNotas; ++i) {
        programar(QStringLiteral("fiscal"), {QStringLiteral("note-") + puntosFiscales[i % 3]});
        if (m_fallas.last().venta < 5)
            m_fallas.last().venta = std::min(5, m_o.ventas - 2);
    }
    // The answer of a sale's or a credit note's COMMIT lost, the points in
    // turn: the commit made or never made, the server reachable again at
    // once or only after the acceptance gave up asking it.
    const QStringList puntosRespuesta{
        QStringLiteral("lost"),        QStringLiteral("note-away"),
        QStringLiteral("unsent-away"), QStringLiteral("note-lost"),
        QStringLiteral("away"),        QStringLiteral("note-unsent"),
        QStringLiteral("unsent"),      QStringLiteral("note-unsent-away")};
    for (int i = 0; i < m_o.respuestas; ++i) {
        programar(QStringLiteral("answer"), {puntosRespuesta[i % puntosRespuesta.size()]});
        if (m_fallas.last().punto.startsWith(QLatin1String("note-")) && m_fallas.last().venta < 5)
            m_fallas.last().venta = std::min(5, m_o.ventas - 2);
    }
    // Its printer cannot write for three sales, then writes again; some sales
    // are left after them to print what it kept.
    for (int i = 0; i < m_o.rechazos; ++i) {
        programar(QStringLiteral("refuse"), {QStringLiteral("items")});
        if (m_fallas.last().venta > m_o.ventas - 6)
            m_fallas.last().venta = std::max(1, m_o.ventas - 6);
    }
}
