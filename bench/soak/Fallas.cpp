#include "Soak.h"

#include "Clinica.h"
#include "Instalacion.h"
#include "ProxyServidor.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <csignal>
#include <utility>

namespace {

using Instalacion::raiz;
using Instalacion::sql;

// The statement an acceptance waits on at each blocking point.
QString esperaEn(const QString &punto)
{
    if (punto == QLatin1String("stock"))
        return QStringLiteral("update productos set cantidad = cantidad - (case%");
    if (punto == QLatin1String("counter"))
        return QStringLiteral("update `nu_factura`%");
    return QStringLiteral("select get_lock(%");
}

// Whether the workstation's connection runs the statement that needs the
// lock the soak holds (for the sales book, waits for its named lock).
bool esperando(int conexion, const QString &punto)
{
    QSqlQuery q =
        sql(raiz,
            QStringLiteral("select count(*) from information_schema.processlist where id=? "
                           "and info like ? and (?=0 or state='User lock')"),
            {conexion, esperaEn(punto), punto == QLatin1String("book") ? 1 : 0});
    return q.next() && q.value(0).toInt() > 0;
}

// The lock a fault's acceptance is to wait on, held on the soak's connection.
void tomarBloqueo(const QString &bloqueo, const Soak::Falla &f)
{
    if (f.punto == QLatin1String("stock")) {
        sql(bloqueo, QStringLiteral("start transaction"));
        sql(bloqueo,
            QStringLiteral("select cantidad from productos where cod_producto=? for update"),
            {Clinica::productoPropio(f.estacion)});
    } else if (f.punto == QLatin1String("counter")) {
        sql(bloqueo, QStringLiteral("start transaction"));
        sql(bloqueo, QStringLiteral("select numero from nu_factura for update"));
    } else if (f.punto == QLatin1String("book")) {
        sql(bloqueo, QStringLiteral("select get_lock('libro_ventas', 10)"));
    }
}

void soltarBloqueo(const QString &bloqueo, const Soak::Falla &f)
{
    if (f.punto == QLatin1String("book"))
        sql(bloqueo, QStringLiteral("select release_lock('libro_ventas')"));
    else if (f.punto != QLatin1String("delay"))
        sql(bloqueo, QStringLiteral("rollback"));
}

} // namespace

void Soak::listo(Proceso &x, int k, int conexion)
{
    Falla *f = fallaDe(x.estacion, k);
    if (m_enFalla) {
        x.pendiente = k;
        x.conexionPendiente = conexion;
        return;
    }
    const bool deRespuesta = f && f->tipo == QLatin1String("answer") && !x.guarda;
    // A pending invoice's save and a credit note carry no lock fault; a
    // fiscal one runs in the workstation itself.
    if (!deRespuesta &&
        (x.guarda || x.nota || !f || f->aplicada || f->tipo == QLatin1String("fiscal") ||
         f->tipo == QLatin1String("refuse") || f->tipo == QLatin1String("answer"))) {
        if (f && !x.guarda && !x.nota && f->tipo == QLatin1String("refuse"))
            f->aplicada = true;
        ir(x);
        return;
    }
    if (deRespuesta && f->aplicada) {
        ir(x);
        return;
    }
    m_enFalla = true;
    if (deRespuesta)
        respuesta(x, *f, k);
    else
        falla(x, *f, k, conexion);
    m_enFalla = false;
    // The sales held back meanwhile go on (one of them may carry a fault of its own).
    for (Proceso &o : m_procesos)
        if (o.pendiente >= 0 && o.p->state() == QProcess::Running) {
            const int kk = std::exchange(o.pendiente, -1);
            listo(o, kk, o.conexionPendiente);
        }
}

void Soak::ir(Proceso &x)
{
    x.aceptando = true;
    x.p->write("GO\n");
    x.p->waitForBytesWritten(5000);
}

void Soak::aSolas(Proceso &x)
{
    // No other workstation is in an acceptance meanwhile, so that the lock
    // the soak holds stops the one acceptance it is meant for.
    for (Proceso &o : m_procesos)
        if (&o != &x)
            hasta(
                o, [&] { return !o.aceptando; }, 60000);
}

void Soak::falla(Proceso &x, Falla &f, int k, int conexion)
{
    f.aplicada = true;
    aSolas(x);
    tomarBloqueo(bloqueo, f);
    ir(x);
    if (f.tipo == QLatin1String("lockwait")) {
        // The lock is held until the acceptance gives up waiting for it.
        hasta(
            x, [&] { return x.ultimaHecha >= k; }, 60000);
        soltarBloqueo(bloqueo, f);
        anotarInterrupcion(f, x.estacion, k);
        return;
    }
    if (f.punto != QLatin1String("delay")) {
        if (!esperoEnBloqueo(x, f, k, conexion)) {
            soltarBloqueo(bloqueo, f);
            return;
        }
    } else {
        std::vector<double> hechas;
        for (const Venta &v : m_ventas)
            if (v.factura > 0)
                hechas.push_back(v.ms);
        const double mediana = hechas.empty() ? 100 : percentil(hechas, 0.5);
        QThread::usleep(ulong(mediana * f.demora));
    }
    if (f.tipo == QLatin1String("kill")) {
        ::kill(pid_t(x.p->processId()), SIGKILL);
        x.p->waitForFinished(10000);
        leer(x, 0);
        anotarMuerte(x, f, k);
        soltarBloqueo(bloqueo, f);
    } else {
        sql(raiz, QStringLiteral("kill connection %1").arg(conexion));
        soltarBloqueo(bloqueo, f);
        hasta(
            x, [&] { return x.ultimaHecha >= k; }, 60000);
        anotarInterrupcion(f, x.estacion, k);
    }
}

bool Soak::esperoEnBloqueo(Proceso &x, const Falla &f, int k, int conexion)
{
    QElapsedTimer t;
    t.start();
    QString visto;
    // Waiting, not merely running: the stock update of an earlier line of the
    // sale shows in the process list for the moment it runs, and a fault taken
    // for applied then found the acceptance at another statement when it
    // struck (seed 102). A lock wait lasts until the lock wait time-out (2 s);
    // a statement seen there uninterrupted for 300 ms waits.
    qint64 desde = -1;
    const auto espera = [&] {
        if (!esperando(conexion, f.punto))
            desde = -1;
        else if (desde < 0)
            desde = t.elapsed();
        return desde >= 0 && t.elapsed() - desde >= 300;
    };
    while (!espera() && t.elapsed() < 20000 && x.ultimaHecha < k) {
        leer(x, 2);
        if (visto.isEmpty() && t.elapsed() > 1000) {
            QSqlQuery q =
                sql(raiz, QStringLiteral("select concat_ws('|', id, command, state, info) from "
                                         "information_schema.processlist where info like 'update%' "
                                         "or state like '%lock%'"));
            while (q.next())
                visto += q.value(0).toString() + QStringLiteral("; ");
            visto += QStringLiteral("connection %1").arg(conexion);
        }
    }
    if (espera())
        return true;
    m_anomalias << QStringLiteral("workstation %1 sale %2: the acceptance never waited at %3 (%4)")
                       .arg(x.estacion)
                       .arg(k)
                       .arg(f.punto, visto);
    return false;
}

void Soak::respuesta(Proceso &x, Falla &f, int k)
{
    // The answer of the acceptance's COMMIT lost by the workstation's link
    // (or the COMMIT dropped); for "away" the link turns new connections away
    // until the workstation says it was told the outcome is unknown.
    aSolas(x);
    ProxyServidor &enlace = *m_enlaces[size_t(x.estacion - 1)];
    const int antes = enlace.commitsTratados();
    enlace.siguienteCommit(f.punto.contains(QLatin1String("unsent"))
                               ? ProxyServidor::Commit::Tragar
                               : ProxyServidor::Commit::PerderRespuesta);
    enlace.rechazarConexiones(f.punto.endsWith(QLatin1String("away")));
    ir(x);
    hasta(
        x, [&] { return x.ultimaHecha >= k; }, 120000);
    enlace.rechazarConexiones(false);
    enlace.siguienteCommit(ProxyServidor::Commit::Pasar);
    f.aplicada = enlace.commitsTratados() > antes;
    anotarInterrupcion(f, x.estacion, k);
    for (const Nota &n : m_notas)
        if (n.estacion == x.estacion && n.venta == k)
            f.interrumpio = n.numero == 0;
}

void Soak::anotarInterrupcion(Falla &f, int estacion, int k) const
{
    for (const Venta &v : m_ventas)
        if (v.estacion == estacion && v.venta == k)
            f.interrumpio = v.factura == 0;
}
