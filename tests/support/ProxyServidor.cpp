#include "ProxyServidor.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

struct Par
{
    int cliente = -1;
    int servidor = -1;
    QByteArray pendiente; // the program's bytes not yet a whole packet
    bool perderRespuesta = false;
};

bool escribir(int fd, const char *datos, qsizetype n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, datos, size_t(n), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        datos += w;
        n -= w;
    }
    return true;
}

// A packet of the client protocol: 3 bytes of length, 1 of sequence, then
// the payload; a statement is the byte 0x03 and its text.
bool esCommit(const QByteArray &paquete)
{
    if (paquete.size() < 5 || quint8(paquete.at(4)) != 0x03)
        return false;
    return paquete.mid(5).trimmed().toUpper() == "COMMIT";
}

void cerrar(Par &p)
{
    if (p.cliente >= 0)
        ::close(p.cliente);
    if (p.servidor >= 0)
        ::close(p.servidor);
    p.cliente = p.servidor = -1;
}

// The server's refusal of the statement of sequence `secuencia`: error 1180
// (ER_ERROR_DURING_COMMIT), as a server whose disk is full answers.
QByteArray rechazoDelCommit(quint8 secuencia)
{
    QByteArray cuerpo("\xff");
    cuerpo.append(char(1180 & 0xff)).append(char(1180 >> 8));
    cuerpo.append("#HY000Got error 28 \"No space left on device\" during COMMIT");
    QByteArray paquete;
    paquete.append(char(cuerpo.size() & 0xff))
        .append(char((cuerpo.size() >> 8) & 0xff))
        .append(char(cuerpo.size() >> 16));
    paquete.append(char(secuencia + 1));
    return paquete + cuerpo;
}

} // namespace

ProxyServidor::ProxyServidor(const QString &socketServidor) : m_socket(socketServidor)
{
    // Every socket closed on exec: a process started meanwhile (a
    // workstation of the soak) would otherwise hold a copy of it, and a link
    // the relay cut would stay open on the server, its transaction with it.
    m_escucha = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_escucha < 0)
        return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0; // a port of its own
    socklen_t largo = sizeof a;
    if (::bind(m_escucha, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
        ::listen(m_escucha, 16) != 0 ||
        ::getsockname(m_escucha, reinterpret_cast<sockaddr *>(&a), &largo) != 0) {
        ::close(m_escucha);
        m_escucha = -1;
        return;
    }
    m_puerto = ntohs(a.sin_port);
    m_hilo = std::thread([this] { correr(); });
}

ProxyServidor::~ProxyServidor()
{
    m_parar = true;
    if (m_hilo.joinable())
        m_hilo.join();
    if (m_escucha >= 0)
        ::close(m_escucha);
}

void ProxyServidor::correr()
{
    QList<Par> pares;
    char buf[65536];
    while (!m_parar) {
        QList<pollfd> fds{{m_escucha, POLLIN, 0}};
        for (const Par &p : pares) {
            fds << pollfd{p.cliente, POLLIN, 0};
            fds << pollfd{p.servidor, POLLIN, 0};
        }
        if (::poll(fds.data(), nfds_t(fds.size()), 50) <= 0)
            continue;
        // The pairs polled; one taken below waits for the next poll.
        qsizetype polled = pares.size();
        if (fds[0].revents & POLLIN) {
            const int c = ::accept4(m_escucha, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0 && m_rechazar) {
                ::close(c);
            } else if (c >= 0) {
                Par p;
                p.cliente = c;
                p.servidor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_un u{};
                u.sun_family = AF_UNIX;
                const QByteArray ruta = m_socket.toLocal8Bit();
                std::strncpy(u.sun_path, ruta.constData(), sizeof u.sun_path - 1);
                if (p.servidor < 0 ||
                    ::connect(p.servidor, reinterpret_cast<sockaddr *>(&u), sizeof u) != 0)
                    cerrar(p);
                else
                    pares << p;
            }
        }
        for (qsizetype i = 0; i < polled; ++i) {
            Par &p = pares[i];
            const short rc = fds[1 + 2 * i].revents, rs = fds[2 + 2 * i].revents;
            bool fin = false;
            if (rc & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.cliente, buf, sizeof buf, 0);
                if (n <= 0) {
                    fin = true;
                } else {
                    p.pendiente.append(buf, n);
                    // Whole packets are relayed one by one, so that a COMMIT
                    // is seen before it leaves.
                    while (!fin && p.pendiente.size() >= 4) {
                        const qsizetype largo = quint8(p.pendiente[0]) |
                                                quint8(p.pendiente[1]) << 8 |
                                                quint8(p.pendiente[2]) << 16;
                        if (p.pendiente.size() < 4 + largo)
                            break;
                        const QByteArray paquete = p.pendiente.left(4 + largo);
                        p.pendiente.remove(0, 4 + largo);
                        const Commit modo = Commit(m_commit.load());
                        if (modo != Commit::Pasar && esCommit(paquete)) {
                            m_commit = int(Commit::Pasar);
                            ++m_tratados;
                            if (modo == Commit::Tragar) {
                                fin = true;
                                break;
                            }
                            if (modo == Commit::Rechazar) {
                                const QByteArray r = rechazoDelCommit(quint8(paquete.at(3)));
                                fin = !escribir(p.cliente, r.constData(), r.size());
                                continue;
                            }
                            p.perderRespuesta = true;
                        }
                        fin = !escribir(p.servidor, paquete.constData(), paquete.size());
                    }
                }
            }
            if (!fin && (rs & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(p.servidor, buf, sizeof buf, 0);
                if (n <= 0 || p.perderRespuesta)
                    fin = true; // the server answered the COMMIT: it committed
                else
                    fin = !escribir(p.cliente, buf, n);
            }
            if (fin) {
                cerrar(p);
                // The poll's answers of the pairs after this one move up with them.
                fds.remove(1 + 2 * i, 2);
                pares.removeAt(i);
                --i;
                --polled;
            }
        }
    }
    for (Par &p : pares)
        cerrar(p);
}
