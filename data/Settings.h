#pragma once

#include "Rechazo.h"

#include <QString>

// Where one of the two databases is reached.
struct ConnectionSettings
{
    QString host; // empty or "localhost" with a socket: the Unix socket is used
    int port = 3306;
    QString socket; // optional Unix socket path
    QString account;
    QString password;
    // The client protocol's compression: fewer bytes on a slow link, more
    // work for both ends.
    bool compress = false;
    // Seconds. A statement whose server sends or takes nothing for `timeout`
    // ends with the client's lost-connection error; a row or table lock held
    // elsewhere is waited for `lockTimeout` (shorter, so that the lock's own
    // error comes first); opening the connection waits `connectTimeout`.
    // Together they bound how long one action can hold the program.
    int timeout = 10;
    int lockTimeout = 8;
    int connectTimeout = 5;

    // Where it leads, as a technician checks it against the settings file:
    // "el socket /ruta/mysqld.sock" or "el equipo 192.168.1.10, puerto 3306".
    QString lugar() const;
};

// The workstation's settings file (~/.config/dovrana/dovrana.conf, moved by
// XDG_CONFIG_HOME). It holds the two connections and the message port; it is
// created readable by its owner only, because it holds two passwords.
struct WorkstationSettings
{
    static constexpr const char *databaseName = "bd_veterinaria_orvo";

    ConnectionSettings server;
    ConnectionSettings local;
    int messagePort = 1234;
    // The workgroup the message window offers (messages/grupo; empty: the
    // machine's DNS domain), and the networks beyond the private ones whose
    // workstations may send messages here (messages/redes: "10.8.0.0/16, 2001:db8::/32").
    QString messageGroup;
    QString messageNetworks;
    // The maintenance window's credentials (group `mantenimiento`): the user
    // name as text, the password and the fiscal switch's security code only
    // as hashes made by Claves::cifrar. Empty: nobody gets in.
    QString mantenimientoUsuario;
    QString mantenimientoClave;
    QString mantenimientoCodigo;

    static QString filePath();
    // Reads the settings file; missing values keep their defaults (server on
    // "localhost", workstation database on "localhost", port 3306).
    static WorkstationSettings load(const QString &path = filePath());
    // Whether the file can be read and is made of groups and key=value lines
    // whose numbers are sound (ports 1 to 65535, time-outs of at least a
    // second); false with what is wrong, the file named. A missing file
    // passes: every value keeps its default. Refused with what is wrong.
    static Resultado<void> check(const QString &path = filePath());
    // Whether the file is there and holds something: a missing file, or one
    // with no group or value in it (empty, blanks or comments only), would
    // start the program on the default connections, which a clinic's
    // workstation never uses. Refused with what is wrong and what to run, the
    // file named.
    static Resultado<void> checkPresent(const QString &path = filePath());
    // A file written by hand may be readable by others: the owner's own file
    // is tightened to 0600 with a warning on the log; a file of another
    // owner is refused, with the reason. A missing file passes.
    static Resultado<void> checkPermissions(const QString &path = filePath());
    // Writes the file with mode 0600; refused with the reason on failure.
    Resultado<void> save(const QString &path = filePath()) const;

    // The workstation's own name among the clinic's workstations: `id` of the
    // group `estacion`, by default the machine's host name, written into the
    // file the first time it is asked for so that it stays. Read anew on each
    // call. Working tables shared on the server keep each workstation's rows
    // apart by it.
    static QString identidadEstacion(const QString &path = filePath());
};
