/*
 * Starts one child process per workstation, polls their output in turn and turns the lines they
 * print into recorded sales, notes, message boxes and pending invoices. Control runs from
 * correrEstaciones through leer to linea, which also answers requests a workstation blocks on.
 * When a process ends, alSalir drains what it left, decides whether the death was planned, and
 * either starts it again past the sale in hand or marks it finished. The Proceso record outlives
 * its QProcess, so progress survives a restart while the per-run state is cleared in arrancar.
 */
#include "Soak.h"

#include "Instalacion.h"
#include "ProxyServidor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <utility>

// Returns the elapsed seconds, restarts included. The loop ends after a round that finds no
// workstation left unfinished; one that alSalir restarts stays in the rounds.
double Soak::correrEstaciones()
{
    // The processes dropped however the run ends (one still running is
    // killed), before the workstations' databases are stopped.
    struct Soltar
    {
        std::vector<Proceso> &ps;
        ~Soltar() { ps.clear(); }
    } soltar{m_procesos};
    m_procesos.resize(size_t(m_o.estaciones));
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < m_o.estaciones; ++i) {
        m_procesos[size_t(i)].estacion = i + 1;
        arrancar(m_procesos[size_t(i)]);
    }
    m_traza = qEnvironmentVariableIsSet("DOVRANA_SOAK_TRACE");
    for (;;) {
        bool vivos = false;
        for (Proceso &x : m_procesos) {
            if (x.terminado)
                continue;
            vivos = true;
            // A silent workstation holds the round for about 5 ms, so eight silent ones delay the
            // next look at the first by some 40 ms.
            leer(x, 5);
            if (x.p->state() == QProcess::NotRunning)
                alSalir(x);
        }
        if (!vivos)
            break;
    }
    return reloj.nsecsElapsed() / 1e9;
}

void Soak::arrancar(Proceso &x)
{
    const QString d = Instalacion::carpeta(m_o.trabajo, x.estacion);
    QStringList conFalla, fiscales;
    for (const Falla &f : m_fallas)
        if (f.estacion == x.estacion) {
            // The sale goes into --faults whatever the fault's type; the types matched below add a
            // sale:point pair too. An answer fault at sale 7 whose point starts with "note-" gives
            // 7:note-answer.
            conFalla << QString::number(f.venta);
            if (f.tipo == QLatin1String("fiscal"))
                fiscales << QStringLiteral("%1:%2").arg(f.venta).arg(f.punto);
            else if (f.tipo == QLatin1String("answer"))
                fiscales << QStringLiteral("%1:%2").arg(f.venta).arg(
                    f.punto.startsWith(QLatin1String("note-")) ? QStringLiteral("note-answer")
                                                               : QStringLiteral("answer"));
            else if (f.tipo == QLatin1String("refuse"))
                fiscales << QStringLiteral("%1:refuse").arg(f.venta);
        }
    x.p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), d + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), d + QStringLiteral("/data"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DOVRANA_REPORTS_DIR"),
               QStringLiteral(DOVRANA_SOURCE_DIR "/Reportes"));
    x.p->setProcessEnvironment(env);
    // Clears what belonged to the previous run. siguiente, ultimaHecha and ultimaVista are kept,
    // because the new process carries on from them.
    x.matado = false;
    x.enCurso = -1;
    x.aceptando = false;
    x.pendiente = -1;
    x.tomada = 0;
    x.p->start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--worker"), QStringLiteral("--station"),
                QString::number(x.estacion), QStringLiteral("--sales"), QString::number(m_o.ventas),
                QStringLiteral("--pending"), QString::number(m_o.pendientes),
                QStringLiteral("--notes"), QString::number(m_o.notas), QStringLiteral("--from"),
                QString::number(x.siguiente), QStringLiteral("--seed"),
                QString::number(m_o.semilla), QStringLiteral("--faults"), conFalla.join(','),
                QStringLiteral("--fiscal-faults"), fiscales.join(',')});
    if (!x.p->waitForStarted(30000))
        Instalacion::fallar(QStringLiteral("workstation %1 did not start").arg(x.estacion));
}

void Soak::leer(Proceso &x, int espera)
{
    siInterrumpido();
    // Waits just when no whole line is buffered, so lines already here are handled without delay.
    if (x.p->state() == QProcess::Running && !x.p->canReadLine())
        x.p->waitForReadyRead(espera);
    // A line that has arrived in part stays buffered until its end comes.
    while (x.p->canReadLine())
        linea(x, QString::fromUtf8(x.p->readLine()).trimmed());
}

// Pumps this workstation's lines through linea until the condition holds, the time is up or the
// process ends, so the condition can watch fields that linea changes. The other workstations are
// not read by this loop.
bool Soak::hasta(Proceso &x, const std::function<bool()> &cumple, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cumple() && t.elapsed() < ms && x.p->state() == QProcess::Running)
        leer(x, 5);
    // Tested once more, since the last read may have met the condition just as the time ran out or
    // the process ended.
    return cumple();
}

void Soak::linea(Proceso &x, const QString &l)
{
    if (m_traza)
        std::fprintf(stderr, "ws%d %s\n", x.estacion, qPrintable(l));
    const QStringList p = l.split(QLatin1Char(' '));
    const QString palabra = p.value(0);
    // A missing word reads as 0, so a line cut short gives zeros instead of an access out of
    // range.
    const auto cifra = [&](int i) { return p.value(i).toInt(); };
    // A sale or a note finished: its acceptance is over.
    const auto hecha = [&](int k) {
        x.aceptando = false;
        x.ultimaHecha = k;
        x.ultimaVista = k;
    };
    if (palabra == QLatin1String("READY")) {
        const int k = cifra(1);
        x.enCurso = k;
        x.guarda = p.value(3) == QLatin1String("pending");
        x.nota = p.value(3) == QLatin1String("note");
        listo(x, k, cifra(2));
    } else if (palabra == QLatin1String("WANT")) {
        entregarPendiente(x);
    } else if (palabra == QLatin1String("PENDING")) {
        // Number 0 means the server held no new pending invoice, so there is nothing to hand out
        // later.
        if (cifra(2) > 0)
            m_pendientes << Pendiente{cifra(2), x.estacion, 0, false, 0};
        // ultimaHecha is left alone: a pending save moves the last sale seen, but not the last one
        // accepted.
        x.ultimaVista = cifra(1);
        x.aceptando = false;
    } else if (palabra == QLatin1String("TAKEN")) {
        // Held until DONE moves it into the sale's record or anotarMuerte into the fault's.
        x.tomada = cifra(3) == 1 ? cifra(2) : 0;
    } else if (palabra == QLatin1String("DONE")) {
        // DONE sale invoice ms lines total(cents) customer new-invoices
        m_ventas << Venta{.estacion = x.estacion,
                          .venta = cifra(1),
                          .factura = cifra(2),
                          .lineas = cifra(4),
                          .ms = p.value(3).toDouble(),
                          .total = p.value(5).toLongLong(),
                          .cliente = p.value(6),
                          .tomada = std::exchange(x.tomada, 0),
                          .nuevas = cifra(7)};
        hecha(m_ventas.last().venta);
    } else if (palabra == QLatin1String("NOTE")) {
        // NOTE sale note ms invoice amount(cents) lines notes-on-the-invoice
        m_notas << Nota{.estacion = x.estacion,
                        .venta = cifra(1),
                        .numero = cifra(2),
                        .factura = cifra(4),
                        .lineas = cifra(6),
                        .ms = p.value(3).toDouble(),
                        .monto = p.value(5).toLongLong(),
                        .nuevas = cifra(7)};
        hecha(m_notas.last().venta);
    } else if (palabra == QLatin1String("UNKNOWN")) {
        // Told that the outcome is unknown: the server answers again, and
        // the clerk presses ACEPTAR once more, as the box asks.
        if (Falla *f = fallaDe(x.estacion, cifra(1)))
            f->desconocido = true;
        // The link must accept connections before AGAIN is sent, or the second press could meet
        // the same refusal.
        m_enlaces[size_t(x.estacion - 1)]->rechazarConexiones(false);
        x.p->write("AGAIN\n");
        x.p->waitForBytesWritten(5000);
    } else if (palabra == QLatin1String("BOX")) {
        // Keyed by workstation and sale: "BOX 12 entry: text" from workstation 3 is added under "3
        // 12" as "entry: text".
        m_cajas[QStringLiteral("%1 %2").arg(x.estacion).arg(p.value(1))]
            << l.section(QLatin1Char(' '), 2);
    } else if (!l.isEmpty()) {
        // Output outside the protocol is kept to explain an abnormal end.
        x.errores += l + QLatin1Char('\n');
    }
}

void Soak::entregarPendiente(Proceso &x)
{
    // A pending invoice of another workstation; one in three is handed to a
    // second workstation too (its own may be one), while the first may still
    // hold it.
    Pendiente *elegida = nullptr;
    // A second delivery that is due goes before any fresh invoice, and to a workstation other than
    // the first taker.
    for (Pendiente &q : m_pendientes)
        if (q.doble && q.entregas == 1 && q.primeraToma != x.estacion) {
            elegida = &q;
            break;
        }
    // Otherwise the oldest entry not yet handed out that another workstation saved.
    for (Pendiente &q : m_pendientes)
        if (!elegida && q.estacion != x.estacion && q.entregas == 0)
            elegida = &q;
    if (elegida) {
        if (++elegida->entregas == 1) {
            // Decided at the first delivery: the 1st, 4th, 7th and so on are marked for a second
            // one.
            elegida->doble = ++m_entregadas % 3 == 1;
            elegida->primeraToma = x.estacion;
        }
        x.p->write(QStringLiteral("TAKE %1\n").arg(elegida->numero).toUtf8());
    } else {
        // The workstation blocks after WANT, so it needs an answer even when there is nothing to
        // give.
        x.p->write("NONE\n");
    }
    // write() just queues the bytes; this pushes them into the pipe.
    x.p->waitForBytesWritten(5000);
}

void Soak::alSalir(Proceso &x)
{
    // Lines still buffered at the exit are handled first: a DONE among them changes whether the
    // sale counts as interrupted.
    leer(x, 0);
    x.errores += QString::fromUtf8(x.p->readAllStandardError());
    // A workstation that killed itself at a fiscal fault of the sale in hand.
    if (Falla *f = fallaDe(x.estacion, x.enCurso);
        !x.matado && f && f->tipo == QLatin1String("fiscal") && x.aceptando &&
        x.p->exitStatus() == QProcess::CrashExit) {
        f->aplicada = true;
        // Sets matado, so the branch below treats this death like a kill by the coordinator.
        anotarMuerte(x, *f, x.enCurso);
    }
    if (x.matado) {
        // With 200 sales, a death at sale 199 leaves siguiente at 200, so nothing remains to
        // restart for.
        if (x.siguiente < m_o.ventas)
            arrancar(x);
        else
            x.terminado = true;
        return;
    }
    x.terminado = true;
    // A clean exit code is not enough, because a workstation also returns 0 when its orders stop
    // coming. Sales count from 0, so the last one seen must be ventas - 1.
    if (x.p->exitStatus() != QProcess::NormalExit || x.p->exitCode() != 0)
        m_anomalias << QStringLiteral("workstation %1 ended with code %2 after sale %3: %4")
                           .arg(x.estacion)
                           .arg(x.p->exitCode())
                           .arg(x.ultimaHecha)
                           .arg(x.errores.right(600).simplified());
    else if (x.ultimaVista != m_o.ventas - 1)
        m_anomalias << QStringLiteral("workstation %1 stopped after sale %2")
                           .arg(x.estacion)
                           .arg(x.ultimaVista);
}

void Soak::anotarMuerte(Proceso &x, Falla &f, int k)
{
    // True when no DONE or NOTE for sale k was read: with k = 12, a last finished sale of 11 means
    // interrupted, 12 means it had ended.
    f.interrumpio = x.ultimaHecha < k;
    // Moved to the fault now, since arrancar resets tomada and the link to the pending invoice
    // would be lost.
    if (f.interrumpio && x.tomada > 0)
        f.tomada = std::exchange(x.tomada, 0);
    x.matado = true;
    // The sale in hand is not repeated, whether or not it was stored.
    x.siguiente = k + 1;
}
