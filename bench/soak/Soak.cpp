#include "Soak.h"

#include "Comprobaciones.h"
#include "Instalacion.h"
#include "ProxyServidor.h"
#include "RaizInstancia.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <memory>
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

// A server of the soak's own is stopped at the end (kept running with --keep).
struct PararServidor
{
    QString dir;
    ~PararServidor()
    {
        if (!dir.isEmpty())
            QProcess::execute(QStringLiteral("bash"), {scriptsDb(), QStringLiteral("stop"), dir});
    }
};

// The server's lock wait time-out put back however the soak ends: an error,
// or an interrupt that its loops turn into one.
struct Restaurar
{
    int antes;
    ~Restaurar()
    {
        QSqlQuery(QSqlDatabase::database(raiz))
            .exec(QStringLiteral("set global innodb_lock_wait_timeout=%1").arg(antes));
    }
};

// The workstations' databases, stopped whatever way the soak ends.
struct PararEstaciones
{
    QString trabajo;
    int K;
    ~PararEstaciones()
    {
        for (int i = 1; i <= K; ++i)
            if (QFile::exists(carpeta(trabajo, i) + QStringLiteral("/db/mysqld.pid")))
                QProcess::execute(QStringLiteral("bash"),
                                  {scriptsDb(), QStringLiteral("stop"),
                                   carpeta(trabajo, i) + QStringLiteral("/db")});
    }
};

} // namespace

Soak::Soak(Opciones o) : m_o(std::move(o)) {}
Soak::~Soak() = default;

void Soak::siInterrumpido()
{
    if (interrumpido)
        throw std::runtime_error("interrupted by signal " + std::to_string(int(interrumpido)));
}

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
    completarOpciones();

    QString servidor = m_o.servidor;
    PararServidor pararServidor;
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

    if (m_o.soloComprobar)
        return soloLasComprobaciones();
    if (servidorAjeno(servidor))
        return 2;

    abrir(bloqueo, m_socket, raizInstancia(), QString());
    QSqlQuery antes = sql(raiz, QStringLiteral("select @@global.innodb_lock_wait_timeout"));
    const Restaurar restaurar{antes.next() ? antes.value(0).toInt() : 50};
    for (const int senal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(senal, alInterrumpir);
    sembrar(m_o.estaciones, m_o.iva);
    // New sessions only: the workstations open theirs after this.
    sql(raiz, QStringLiteral("set global innodb_lock_wait_timeout=2"));

    const PararEstaciones parar{m_o.trabajo, m_o.estaciones};
    enlazarEstaciones();
    programarFallas();
    const double segundos = correrEstaciones();

    return concluir(segundos);
}

void Soak::completarOpciones()
{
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
}

int Soak::soloLasComprobaciones()
{
    Comprobaciones comp(raiz, m_o.estaciones, m_o.trabajo);
    comp.comprobar({});
    for (const QString &a : comp.anomalias())
        std::printf("ANOMALY %s\n", qPrintable(a));
    std::printf("anomalies %lld\n", qlonglong(comp.anomalias().size()));
    return comp.anomalias().isEmpty() ? 0 : 1;
}

bool Soak::servidorAjeno(const QString &servidor)
{
    // A clinic's server (bench/generate's, or a real one) is not emptied by mistake.
    QSqlQuery f = sql(raiz, QStringLiteral("select count(*) from facturas"));
    const qlonglong facturas = f.next() ? f.value(0).toLongLong() : 0;
    if (facturas == 0 || m_o.servidor.isEmpty() || m_o.borrar)
        return false;
    std::fprintf(stderr,
                 "dovrana-bench-soak: the server of %s holds %lld invoices; the soak deletes the "
                 "invoices, products, owners and animals of its server: give --wipe to let it, or "
                 "leave out --server-dir for a server of its own\n",
                 qPrintable(servidor), facturas);
    return true;
}

void Soak::enlazarEstaciones()
{
    // Each workstation reaches the server through a link of its own, which
    // loses the answer of a COMMIT when a fault asks it to, as a cut cable or
    // a server that crashed once its log was synced would.
    QList<quint16> puertos;
    for (int i = 1; i <= m_o.estaciones; ++i) {
        m_enlaces.push_back(std::make_unique<ProxyServidor>(m_socket));
        if (!m_enlaces.back()->ok())
            fallar(QStringLiteral("no link to the server for workstation %1").arg(i));
        puertos << m_enlaces.back()->puerto();
    }
    // Each workstation: a database of its own, a settings file pointing at
    // both, an empty fiscal printer folder.
    prepararEstaciones(m_o.trabajo, m_o.estaciones, m_socket, m_cuenta, m_clave, m_o.iva,
                       siInterrumpido, puertos);
}
