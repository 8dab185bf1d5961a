#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

// A TCP relay between the program and a database server's Unix socket, on a
// port of its own (so that no other test meets it), that can lose the answer
// of a COMMIT as a cut link does: the COMMIT reaches the server, which
// commits; its answer never comes back, and the program's connection ends.
// It can also swallow the COMMIT (the server never gets it and rolls back
// when the link ends), refuse it as a server does that cannot write it (the
// transaction stays open until the program rolls it back) and turn new
// connections away (the server cannot be
// asked). It relays in a thread of its own: the program's statements block the
// thread that runs them.
class ProxyServidor
{
public:
    enum class Commit {
        Pasar,           // relayed as any statement
        PerderRespuesta, // relayed; its answer dropped, the link cut after it
        Tragar,          // never relayed; the link cut
        Rechazar,        // never relayed; refused with the server's error 1180, the link kept
    };

    explicit ProxyServidor(const QString &socketServidor);
    ~ProxyServidor();
    ProxyServidor(const ProxyServidor &) = delete;
    ProxyServidor &operator=(const ProxyServidor &) = delete;

    bool ok() const { return m_escucha >= 0; }
    quint16 puerto() const { return m_puerto; }

    // What becomes of the next COMMIT; after it, COMMITs pass again.
    void siguienteCommit(Commit c) { m_commit = int(c); }
    // While on, a new connection is closed as soon as it is taken.
    void rechazarConexiones(bool si) { m_rechazar = si; }
    // The COMMITs met as siguienteCommit() asked.
    int commitsTratados() const { return m_tratados; }

private:
    void correr();

    QString m_socket;
    int m_escucha = -1;
    quint16 m_puerto = 0;
    std::atomic<int> m_commit{0};
    std::atomic<bool> m_rechazar{false};
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_tratados{0};
    std::thread m_hilo;
};
