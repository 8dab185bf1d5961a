#include "Soak.h"

#include "Clinica.h"
#include "Comprobaciones.h"
#include "Instalacion.h"
#include "ProxyServidor.h"
#include "RaizInstancia.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using namespace Instalacion;

// A signal that ends the soak: its loops see it and unwind, so that what it
// changed on the server is put back.
volatile std::sig_atomic_t interrumpido = 0;
extern "C" void alInterrumpir(int senal)
{
    interrumpido = senal;
}
void siInterrumpido()
{
    if (interrumpido)
        throw std::runtime_error("interrupted by signal " + std::to_string(int(interrumpido)));
}
const QString bloqueo = QStringLiteral("soak_bloqueo");

// One workstation process and what the coordinator knows of it.
struct Proceso
{
    int estacion = 0;
    std::unique_ptr<QProcess> p;
    int siguiente = 0;      // the sale it starts from when (re)started
    int ultimaHecha = -1;   // the last sale it said DONE of
    int ultimaVista = -1;   // the last sale it finished (accepted or saved as pending)
    int enCurso = -1;       // the sale it said READY of
    bool aceptando = false; // told GO, its DONE not read yet
    int pendiente = -1, conexionPendiente = 0; // READY held back while a fault runs
    bool guarda = false;                       // the READY in hand is a pending invoice's save
    bool nota = false;                         // the READY in hand is a credit note's
    int tomada = 0;                            // the pending invoice the sale in hand took back
    bool matado = false;                       // killed by the soak: to be restarted
    bool terminado = false;
    QString errores;
};

// The statement an acceptance waits on at each blocking point.
QString esperaEn(const QString &punto)
{
    if (punto == QLatin1String("stock"))
        return QStringLiteral("update productos set cantidad = cantidad - (case%");
    if (punto == QLatin1String("counter"))
        return QStringLiteral("update `nu_factura`%");
    return QStringLiteral("select get_lock(%");
}

} // namespace

Soak::Soak(Opciones o) : m_o(std::move(o)) {}
Soak::~Soak() = default;

int Soak::ejecutar()
{
    std::unique_ptr<QTemporaryDir> temporal;
    if (m_o.trabajo.isEmpty()) {
        temporal = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                   QStringLiteral("/dovrana-soak.XXXXXX"));
        temporal->setAutoRemove(!m_o.conservar);
        m_o.trabajo = temporal->path();
    }
    QDir().mkpath(m_o.trabajo);
    const int K = m_o.estaciones;
    if (m_o.muertes < 0)
        m_o.muertes = K;
    if (m_o.cortes < 0)
        m_o.cortes = K;
    if (m_o.muertesFiscales < 0)
        m_o.muertesFiscales = K;
    if (m_o.muertesNotas < 0)
        m_o.muertesNotas = K;
    if (m_o.respuestas < 0)
        m_o.respuestas = K;

    QString servidor = m_o.servidor;
    // A server of the soak's own is stopped at the end (kept running with --keep).
    struct PararServidor
    {
        QString dir;
        ~PararServidor()
        {
            if (!dir.isEmpty())
                QProcess::execute(QStringLiteral("bash"),
                                  {scriptsDb(), QStringLiteral("stop"), dir});
        }
    } pararServidor;
    if (servidor.isEmpty()) {
        servidor = m_o.trabajo + QStringLiteral("/server");
        if (!m_o.soloComprobar) {
            db({QStringLiteral("init"), servidor});
            db({QStringLiteral("sql"), servidor,
                QString::fromLatin1(WorkstationSettings::databaseName)},
               QStringLiteral(DOVRANA_SOURCE_DIR "/db/server.sql"));
        } else {
            db({QStringLiteral("start"), servidor});
        }
        if (!m_o.conservar)
            pararServidor.dir = servidor;
    }
    m_socket = servidor + QStringLiteral("/mysqld.sock");
    const QStringList c = cuenta(servidor);
    m_cuenta = c[0];
    m_clave = c[1];
    abrir(raiz, m_socket, raizInstancia(), QString());

    if (m_o.soloComprobar) {
        Comprobaciones comp(raiz, K, m_o.trabajo);
        comp.comprobar({});
        for (const QString &a : comp.anomalias())
            std::printf("ANOMALY %s\n", qPrintable(a));
        std::printf("anomalies %lld\n", qlonglong(comp.anomalias().size()));
        return comp.anomalias().isEmpty() ? 0 : 1;
    }

    // A clinic's server (bench/generate's, or a real one) is not emptied by mistake.
    {
        QSqlQuery f = sql(raiz, QStringLiteral("select count(*) from facturas"));
        const qlonglong facturas = f.next() ? f.value(0).toLongLong() : 0;
        if (facturas > 0 && !m_o.servidor.isEmpty() && !m_o.borrar) {
            std::fprintf(stderr,
                         "dovrana-bench-soak: the server of %s holds %lld invoices; the soak "
                         "deletes the invoices, products, owners and animals of its server: give "
                         "--wipe to let it, or leave out --server-dir for a server of its own\n",
                         qPrintable(servidor), facturas);
            return 2;
        }
    }

    abrir(bloqueo, m_socket, raizInstancia(), QString());
    QSqlQuery antes = sql(raiz, QStringLiteral("select @@global.innodb_lock_wait_timeout"));
    const int esperaAnterior = antes.next() ? antes.value(0).toInt() : 50;
    // Put back however the soak ends: an error, or an interrupt that its
    // loops turn into one.
    struct Restaurar
    {
        int antes;
        ~Restaurar()
        {
            QSqlQuery(QSqlDatabase::database(raiz))
                .exec(QStringLiteral("set global innodb_lock_wait_timeout=%1").arg(antes));
        }
    } restaurar{esperaAnterior};
    for (const int senal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(senal, alInterrumpir);
    sembrar(K, m_o.iva);
    // New sessions only: the workstations open theirs after this.
    sql(raiz, QStringLiteral("set global innodb_lock_wait_timeout=2"));

    // Each workstation: a database of its own, a settings file pointing at
    // both, an empty fiscal printer folder.
    // Stopped whatever way the soak ends.
    struct Parar
    {
        QString trabajo;
        int K;
        ~Parar()
        {
            for (int i = 1; i <= K; ++i)
                if (QFile::exists(carpeta(trabajo, i) + QStringLiteral("/db/mysqld.pid")))
                    QProcess::execute(QStringLiteral("bash"),
                                      {scriptsDb(), QStringLiteral("stop"),
                                       carpeta(trabajo, i) + QStringLiteral("/db")});
        }
    } parar{m_o.trabajo, K};
    // Each workstation reaches the server through a link of its own, which
    // loses the answer of a COMMIT when a fault asks it to, as a cut cable or
    // a server that crashed once its log was synced would.
    QList<quint16> puertos;
    for (int i = 1; i <= K; ++i) {
        m_enlaces.push_back(std::make_unique<ProxyServidor>(m_socket));
        if (!m_enlaces.back()->ok())
            fallar(QStringLiteral("no link to the server for workstation %1").arg(i));
        puertos << m_enlaces.back()->puerto();
    }
    prepararEstaciones(m_o.trabajo, K, m_socket, m_cuenta, m_clave, m_o.iva, siInterrumpido,
                       puertos);

    // The faults: distinct sales, none the first or the last of a workstation.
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

    std::vector<Proceso> ps;
    ps.resize(static_cast<size_t>(K));
    const auto arrancar = [&](Proceso &x) {
        const QString d = carpeta(m_o.trabajo, x.estacion);
        QStringList conFalla, fiscales;
        for (const Falla &f : m_fallas)
            if (f.estacion == x.estacion) {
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
        x.matado = false;
        x.enCurso = -1;
        x.aceptando = false;
        x.pendiente = -1;
        x.tomada = 0;
        x.p->start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--worker"), QStringLiteral("--station"), QString::number(x.estacion),
             QStringLiteral("--sales"), QString::number(m_o.ventas), QStringLiteral("--pending"),
             QString::number(m_o.pendientes), QStringLiteral("--notes"), QString::number(m_o.notas),
             QStringLiteral("--from"), QString::number(x.siguiente), QStringLiteral("--seed"),
             QString::number(m_o.semilla), QStringLiteral("--faults"), conFalla.join(','),
             QStringLiteral("--fiscal-faults"), fiscales.join(',')});
        if (!x.p->waitForStarted(30000))
            fallar(QStringLiteral("workstation %1 did not start").arg(x.estacion));
    };

    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < K; ++i) {
        ps[size_t(i)].estacion = i + 1;
        arrancar(ps[size_t(i)]);
    }

    // One line of a workstation; a sale ready to be accepted.
    std::function<void(Proceso &, const QString &)> linea;
    std::function<void(Proceso &, int, int)> listo;
    const auto leer = [&](Proceso &x, int espera) {
        siInterrumpido();
        if (x.p->state() == QProcess::Running && !x.p->canReadLine())
            x.p->waitForReadyRead(espera);
        while (x.p->canReadLine())
            linea(x, QString::fromUtf8(x.p->readLine()).trimmed());
    };
    const auto hasta = [&](Proceso &x, const std::function<bool()> &cumple, int ms) {
        QElapsedTimer t;
        t.start();
        while (!cumple() && t.elapsed() < ms && x.p->state() == QProcess::Running)
            leer(x, 5);
        return cumple();
    };
    // Whether the workstation's connection runs the statement that needs the
    // lock the soak holds (for the sales book, waits for its named lock).
    const auto esperando = [&](int conexion, const QString &punto) {
        QSqlQuery q =
            sql(raiz,
                QStringLiteral("select count(*) from information_schema.processlist where id=? "
                               "and info like ? and (?=0 or state='User lock')"),
                {conexion, esperaEn(punto), punto == QLatin1String("book") ? 1 : 0});
        return q.next() && q.value(0).toInt() > 0;
    };
    const auto tomarBloqueo = [&](const Falla &f) {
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
    };
    const auto soltarBloqueo = [&](const Falla &f) {
        if (f.punto == QLatin1String("book"))
            sql(bloqueo, QStringLiteral("select release_lock('libro_ventas')"));
        else if (f.punto != QLatin1String("delay"))
            sql(bloqueo, QStringLiteral("rollback"));
    };

    // A fault runs alone: no other workstation is in an acceptance meanwhile,
    // so that the lock the soak holds stops the one acceptance it is meant for.
    bool enFalla = false;
    const auto ir = [&](Proceso &x) {
        x.aceptando = true;
        x.p->write("GO\n");
        x.p->waitForBytesWritten(5000);
    };
    const auto falla = [&](Proceso &x, Falla &f, int k, int conexion) {
        f.aplicada = true;
        for (Proceso &o : ps)
            if (&o != &x)
                hasta(
                    o, [&] { return !o.aceptando; }, 60000);
        tomarBloqueo(f);
        ir(x);
        if (f.tipo == QLatin1String("lockwait")) {
            // The lock is held until the acceptance gives up waiting for it.
            hasta(
                x, [&] { return x.ultimaHecha >= k; }, 60000);
            soltarBloqueo(f);
            for (const Venta &v : m_ventas)
                if (v.estacion == x.estacion && v.venta == k)
                    f.interrumpio = v.factura == 0;
            return;
        }
        if (f.punto != QLatin1String("delay")) {
            QElapsedTimer t;
            t.start();
            QString visto;
            // Waiting, not merely running: the stock update of an earlier line
            // of the sale shows in the process list for the moment it runs, and
            // a fault taken for applied then found the acceptance at another
            // statement when it struck (seed 102). A lock wait lasts until the
            // lock wait time-out (2 s); a statement seen there uninterrupted for
            // 300 ms waits.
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
                        sql(raiz, QStringLiteral(
                                      "select concat_ws('|', id, command, state, info) from "
                                      "information_schema.processlist where info like 'update%' "
                                      "or state like '%lock%'"));
                    while (q.next())
                        visto += q.value(0).toString() + QStringLiteral("; ");
                    visto += QStringLiteral("connection %1").arg(conexion);
                }
            }
            if (!espera()) {
                m_anomalias << QStringLiteral(
                                   "workstation %1 sale %2: the acceptance never waited at %3 (%4)")
                                   .arg(x.estacion)
                                   .arg(k)
                                   .arg(f.punto, visto);
                soltarBloqueo(f);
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
            f.interrumpio = x.ultimaHecha < k;
            if (f.interrumpio && x.tomada > 0)
                f.tomada = std::exchange(x.tomada, 0);
            x.matado = true;
            x.siguiente = k + 1;
            soltarBloqueo(f);
        } else {
            sql(raiz, QStringLiteral("kill connection %1").arg(conexion));
            soltarBloqueo(f);
            hasta(
                x, [&] { return x.ultimaHecha >= k; }, 60000);
            for (const Venta &v : m_ventas)
                if (v.estacion == x.estacion && v.venta == k)
                    f.interrumpio = v.factura == 0;
        }
    };

    // The answer of the acceptance's COMMIT lost by the workstation's link
    // (or the COMMIT dropped); for "away" the link turns new connections away
    // until the workstation says it was told the outcome is unknown.
    const auto respuesta = [&](Proceso &x, Falla &f, int k) {
        for (Proceso &o : ps)
            if (&o != &x)
                hasta(
                    o, [&] { return !o.aceptando; }, 60000);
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
        for (const Venta &v : m_ventas)
            if (v.estacion == x.estacion && v.venta == k)
                f.interrumpio = v.factura == 0;
        for (const Nota &n : m_notas)
            if (n.estacion == x.estacion && n.venta == k)
                f.interrumpio = n.numero == 0;
    };

    listo = [&](Proceso &x, int k, int conexion) {
        Falla *f = fallaDe(x.estacion, k);
        if (enFalla) {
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
        enFalla = true;
        if (deRespuesta)
            respuesta(x, *f, k);
        else
            falla(x, *f, k, conexion);
        enFalla = false;
        // The sales held back meanwhile go on (one of them may carry a fault of its own).
        for (Proceso &o : ps)
            if (o.pendiente >= 0 && o.p->state() == QProcess::Running) {
                const int kk = std::exchange(o.pendiente, -1);
                listo(o, kk, o.conexionPendiente);
            }
    };
    const bool hablar = qEnvironmentVariableIsSet("DOVRANA_SOAK_TRACE");
    linea = [&](Proceso &x, const QString &l) {
        if (hablar)
            std::fprintf(stderr, "ws%d %s\n", x.estacion, qPrintable(l));
        const QStringList p = l.split(QLatin1Char(' '));
        if (p.value(0) == QLatin1String("READY")) {
            const int k = p.value(1).toInt();
            x.enCurso = k;
            x.guarda = p.value(3) == QLatin1String("pending");
            x.nota = p.value(3) == QLatin1String("note");
            listo(x, k, p.value(2).toInt());
        } else if (p.value(0) == QLatin1String("WANT")) {
            // A pending invoice of another workstation; one in three is handed
            // to a second workstation too (its own may be one), while the
            // first may still hold it.
            Pendiente *elegida = nullptr;
            for (Pendiente &q : m_pendientes)
                if (q.doble && q.entregas == 1 && q.primeraToma != x.estacion) {
                    elegida = &q;
                    break;
                }
            for (Pendiente &q : m_pendientes)
                if (!elegida && q.estacion != x.estacion && q.entregas == 0)
                    elegida = &q;
            if (elegida) {
                if (++elegida->entregas == 1) {
                    elegida->doble = ++m_entregadas % 3 == 1;
                    elegida->primeraToma = x.estacion;
                }
                x.p->write(QStringLiteral("TAKE %1\n").arg(elegida->numero).toUtf8());
            } else {
                x.p->write("NONE\n");
            }
            x.p->waitForBytesWritten(5000);
        } else if (p.value(0) == QLatin1String("PENDING")) {
            if (p.value(2).toInt() > 0)
                m_pendientes << Pendiente{p.value(2).toInt(), x.estacion, 0, false, 0};
            x.ultimaVista = p.value(1).toInt();
            x.aceptando = false;
        } else if (p.value(0) == QLatin1String("TAKEN")) {
            x.tomada = p.value(3).toInt() == 1 ? p.value(2).toInt() : 0;
        } else if (p.value(0) == QLatin1String("DONE")) {
            x.aceptando = false;
            Venta v;
            v.estacion = x.estacion;
            v.venta = p.value(1).toInt();
            v.factura = p.value(2).toInt();
            v.ms = p.value(3).toDouble();
            v.lineas = p.value(4).toInt();
            v.total = p.value(5).toLongLong();
            v.cliente = p.value(6);
            v.nuevas = p.value(7).toInt();
            v.tomada = std::exchange(x.tomada, 0);
            x.ultimaHecha = v.venta;
            x.ultimaVista = v.venta;
            m_ventas << v;
        } else if (p.value(0) == QLatin1String("NOTE")) {
            x.aceptando = false;
            Nota n;
            n.estacion = x.estacion;
            n.venta = p.value(1).toInt();
            n.numero = p.value(2).toInt();
            n.ms = p.value(3).toDouble();
            n.factura = p.value(4).toInt();
            n.monto = p.value(5).toLongLong();
            n.lineas = p.value(6).toInt();
            n.nuevas = p.value(7).toInt();
            x.ultimaHecha = n.venta;
            x.ultimaVista = n.venta;
            m_notas << n;
        } else if (p.value(0) == QLatin1String("UNKNOWN")) {
            // Told that the outcome is unknown: the server answers again, and
            // the clerk presses ACEPTAR once more, as the box asks.
            if (Falla *f = fallaDe(x.estacion, p.value(1).toInt()))
                f->desconocido = true;
            m_enlaces[size_t(x.estacion - 1)]->rechazarConexiones(false);
            x.p->write("AGAIN\n");
            x.p->waitForBytesWritten(5000);
        } else if (p.value(0) == QLatin1String("BOX")) {
            m_cajas[QStringLiteral("%1 %2").arg(x.estacion).arg(p.value(1))]
                << l.section(QLatin1Char(' '), 2);
        } else if (!l.isEmpty()) {
            x.errores += l + QLatin1Char('\n');
        }
    };

    for (;;) {
        bool vivos = false;
        for (Proceso &x : ps) {
            if (x.terminado)
                continue;
            vivos = true;
            leer(x, 5);
            if (x.p->state() != QProcess::NotRunning)
                continue;
            leer(x, 0);
            x.errores += QString::fromUtf8(x.p->readAllStandardError());
            // A workstation that killed itself at a fiscal fault of the sale in hand.
            if (Falla *f = fallaDe(x.estacion, x.enCurso);
                !x.matado && f && f->tipo == QLatin1String("fiscal") && x.aceptando &&
                x.p->exitStatus() == QProcess::CrashExit) {
                f->aplicada = true;
                f->interrumpio = x.ultimaHecha < x.enCurso;
                if (f->interrumpio && x.tomada > 0)
                    f->tomada = std::exchange(x.tomada, 0);
                x.matado = true;
                x.siguiente = x.enCurso + 1;
            }
            if (x.matado) {
                if (x.siguiente < m_o.ventas)
                    arrancar(x);
                else
                    x.terminado = true;
                continue;
            }
            x.terminado = true;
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
        if (!vivos)
            break;
    }
    const double segundos = reloj.nsecsElapsed() / 1e9;

    return concluir(segundos);
}
