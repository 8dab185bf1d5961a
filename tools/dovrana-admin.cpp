// dovrana-admin: the installation's chores, for the scripts and the tests.
//   dovrana-admin configure --socket PATH [--host H] [--port N] --account A
//        writes the workstation settings with both connections on one private
//        database; the account's password is read from standard input.
//   dovrana-admin init-db server|workstation FILE [--account A]
//        loads a schema file into that connection of the settings (as account
//        A, its password read from standard input, when given).
//   dovrana-admin upgrade [server|workstation] --account A
//        brings the server database, the workstation database, or both, up to
//        date: loads db/server.sql and db/workstation.sql into the settings'
//        connections as the administration account A (its password read from
//        standard input), every row kept, and says each schema version before
//        and after.
//   dovrana-admin set-maintenance USER
//        sets the maintenance window's user name; its password and the
//        five-digit security code of the fiscal switch are read from standard
//        input (one line each) and kept only as hashes.
//   dovrana-admin add-user --login L --name N --level V --cedula C
//        adds a user with the identity number C, which no other user may
//        have; the password is read from standard input.
//   dovrana-admin fiscal-rates GENERAL REDUCED ADDITIONAL
//        programs the rates of this workstation's fiscal printer, in percent
//        with a decimal comma or point (12 8 22, 12,5 8 22); the printer
//        takes them only right after a Z report or before its first document.
//   dovrana-admin fiscal-new-printer
//        starts a new fiscal printer on this workstation where the memory of
//        the last one is lost (its folder disappeared after it held
//        documents, and fiscal printing is refused until then); refused
//        while a memory is in place. The new printer numbers from 1 and holds
//        the factory's rates until fiscal-rates programs them.
#include "Claves.h"
#include "DbError.h"
#include "Esquema.h"
#include "Modulo_Abrir.h"
#include "Settings.h"
#include "VersionEsquema.h"
#include "VirtualFiscalPrinter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

int usage()
{
    std::fprintf(
        stderr,
        "uso: dovrana-admin configure --socket RUTA [--host EQUIPO] [--port N] --account CUENTA\n"
        "     dovrana-admin init-db server|workstation ARCHIVO [--account CUENTA]   "
        "(contraseña por la entrada estándar)\n"
        "     dovrana-admin upgrade [server|workstation] --account CUENTA   (contraseña por la "
        "entrada estándar)\n"
        "     dovrana-admin add-user --login L --name NOMBRE --level NIVEL --cedula C   "
        "(contraseña por la entrada estándar)\n"
        "     dovrana-admin set-maintenance USUARIO   (contraseña y luego código, por la entrada "
        "estándar)\n"
        "     dovrana-admin fiscal-rates GENERAL REDUCIDA ADICIONAL   (porcentajes)\n"
        "     dovrana-admin fiscal-new-printer\n");
    return 2;
}

QString option(const QStringList &args, const QString &name, const QString &fallback = QString())
{
    int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

QString readSecret(const char *prompt = "contraseña: ")
{
    // Typed at a terminal, the password is not shown.
    termios before{};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &before) == 0;
    if (terminal) {
        termios quiet = before;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::fprintf(stderr, "%s", prompt);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
        std::fprintf(stderr, "\n");
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// A failure told as it is, with exit status 1.
struct Fallo
{
    QString texto;
};

// Opens the connection of the settings' group `grupo` (server, workstation);
// one that cannot be opened is told with its group, where it leads and the
// account, as the technician finds them in the settings file.
void connect(const QString &name, const ConnectionSettings &c, const char *grupo)
{
    try {
        Modulo_Abrir::abrirConexion(name, c);
    } catch (const DbError &e) {
        throw Fallo{QStringLiteral("no se pudo abrir la conexión [%1] (%2, cuenta %3): %4")
                        .arg(QLatin1String(grupo), c.lugar(), c.account, e.explicacion())};
    }
}

int configure(const QStringList &args)
{
    WorkstationSettings s = WorkstationSettings::load();
    ConnectionSettings c;
    c.host = option(args, "--host", "localhost");
    c.port = option(args, "--port", "3306").toInt();
    c.socket = option(args, "--socket");
    c.account = option(args, "--account");
    if (c.account.isEmpty())
        return usage();
    c.password = readSecret();
    s.server = c;
    s.local = c;
    if (const Resultado<void> hecho = s.save(); !hecho) {
        std::fprintf(stderr, "dovrana-admin: %s\n", qPrintable(hecho.rechazo().texto));
        return 1;
    }
    return 0;
}

int setMaintenance(const QStringList &args)
{
    if (args.size() != 3 || args[2].isEmpty())
        return usage();
    const QString password = readSecret();
    const QString code = readSecret("código: ");
    static const QRegularExpression fiveDigits(QStringLiteral("^[0-9]{5}$"));
    if (password.isEmpty() || !fiveDigits.match(code).hasMatch()) {
        std::fprintf(stderr,
                     "dovrana-admin: hacen falta una contraseña y un código de cinco cifras\n");
        return 2;
    }
    WorkstationSettings s = WorkstationSettings::load();
    s.mantenimientoUsuario = args[2];
    s.mantenimientoClave = Claves::cifrar(password);
    s.mantenimientoCodigo = Claves::cifrar(code);
    if (s.mantenimientoClave.isEmpty() || s.mantenimientoCodigo.isEmpty()) {
        std::fprintf(stderr, "dovrana-admin: la contraseña y el código no se pudieron cifrar\n");
        return 1;
    }
    if (const Resultado<void> hecho = s.save(); !hecho) {
        std::fprintf(stderr, "dovrana-admin: %s\n", qPrintable(hecho.rechazo().texto));
        return 1;
    }
    return 0;
}

// The connection of one side of the settings for loading a schema: as the
// account given with --account (its password read from standard input) when
// there is one, and with time for a statement that rebuilds a large table
// (a lock held by a workstation is still waited for only the usual seconds).
ConnectionSettings comoCuenta(ConnectionSettings c, const QString &account, const QString &password)
{
    if (!account.isEmpty()) {
        c.account = account;
        c.password = password;
    }
    c.timeout = 1800;
    return c;
}

int initDb(const QStringList &args)
{
    if (args.size() < 4)
        return usage();
    const QString side = args[2];
    if (side != "server" && side != "workstation")
        return usage();
    const QString account = option(args, "--account");
    const QString password = account.isEmpty() ? QString() : readSecret();
    WorkstationSettings s = WorkstationSettings::load();
    connect("admin", comoCuenta(side == "server" ? s.server : s.local, account, password),
            side == "server" ? "server" : "workstation");
    Esquema::cargar("admin", args[3]);
    return 0;
}

int upgrade(const QStringList &args)
{
    const QString account = option(args, "--account");
    if (account.isEmpty())
        return usage();
    QStringList sides{"server", "workstation"};
    if (args.size() >= 3 && !args[2].startsWith(QLatin1String("--"))) {
        if (!sides.contains(args[2]))
            return usage();
        sides = {args[2]};
    }
    const QString password = readSecret();
    const WorkstationSettings s = WorkstationSettings::load();
    const QString folder = Esquema::carpeta();
    for (const QString &side : sides) {
        const bool server = side == "server";
        const QString name = QStringLiteral("upgrade-") + side;
        connect(name, comoCuenta(server ? s.server : s.local, account, password),
                server ? "server" : "workstation");
        const VersionEsquema::Base base =
            server ? VersionEsquema::Base::Servidor : VersionEsquema::Base::Estacion;
        const char *cual = server ? "del servidor" : "de la estación";
        try {
            const int before = VersionEsquema::leida(base, name);
            Esquema::cargar(name, folder + (server ? "/server.sql" : "/workstation.sql"));
            const int after = VersionEsquema::leida(base, name);
            std::printf("base de datos %s: versión del esquema %d, ahora %d (se conservan todas "
                        "las filas)\n",
                        cual, before, after);
        } catch (const DbError &e) {
            throw Fallo{QStringLiteral("la base de datos %1 no se pudo poner al día: %2")
                            .arg(QString::fromUtf8(cual), e.explicacion())};
        }
    }
    return 0;
}

int addUser(const QStringList &args)
{
    const QString login = option(args, "--login");
    const QString name = option(args, "--name");
    const QString level = option(args, "--level");
    bool numero = false;
    const qint64 cedula = option(args, "--cedula").toLongLong(&numero);
    if (login.isEmpty() || name.isEmpty() || level.isEmpty() || !numero || cedula <= 0)
        return usage();
    const QString password = readSecret();
    if (password.isEmpty()) {
        std::fprintf(stderr, "dovrana-admin: la contraseña está vacía\n");
        return 1;
    }
    const QString hash = Claves::cifrar(password);
    if (hash.isEmpty()) {
        std::fprintf(stderr, "dovrana-admin: la contraseña no se pudo cifrar\n");
        return 1;
    }
    connect("admin", WorkstationSettings::load().server, "server");
    auto count = [](const QString &sql, const QVariant &value) {
        Recordset r(QStringLiteral("admin"));
        r.open(sql, QVariantList{value});
        return r.field(0).toInt();
    };
    if (count(QStringLiteral("select count(*) from usuarios where login = ?"), login) > 0) {
        std::fprintf(stderr, "dovrana-admin: ya existe un usuario con el login %s\n",
                     qPrintable(login));
        return 1;
    }
    if (count(QStringLiteral("select count(*) from usuarios where cedula = ?"), cedula) > 0) {
        std::fprintf(stderr, "dovrana-admin: otro usuario tiene la cédula %lld\n",
                     static_cast<long long>(cedula));
        return 1;
    }
    Recordset(QStringLiteral("admin"))
        .open(QStringLiteral("insert into usuarios (login, clave, cedula, nombre_usuario, "
                             "profesion, direccion, nivel) "
                             "values (?, ?, ?, ?, '', '', ?)"),
              QVariantList{login, hash, cedula, name, level});
    return 0;
}

// A rate as typed, in hundredths of a percent: 0 to 99,99 with a decimal
// comma or point and no more than two decimals that are not zeros ("16.0000"
// is what the database gives for 16).
std::optional<int> centesimas(const QString &text)
{
    static const QRegularExpression rate(QStringLiteral("^([0-9]{1,2})(?:[.,]([0-9]+))?$"));
    const QRegularExpressionMatch m = rate.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString decimals = m.captured(2);
    while (decimals.size() > 2 && decimals.endsWith(u'0'))
        decimals.chop(1);
    if (decimals.size() > 2)
        return std::nullopt;
    return m.captured(1).toInt() * 100 + decimals.leftJustified(2, u'0').toInt();
}

int fiscalRates(const QStringList &args)
{
    if (args.size() != 5)
        return usage();
    QString command = QStringLiteral("PT");
    QStringList shown;
    for (int i = 2; i < 5; ++i) {
        const std::optional<int> r = centesimas(args[i]);
        if (!r) {
            std::fprintf(stderr,
                         "dovrana-admin: %s no es una tasa: indique un porcentaje de 0 a 99,99 "
                         "con dos decimales como mucho\n",
                         qPrintable(args[i]));
            return 2;
        }
        command += QStringLiteral("%1").arg(*r, 4, 10, QLatin1Char('0'));
        shown << QStringLiteral("%1,%2 %").arg(*r / 100).arg(*r % 100, 2, 10, QLatin1Char('0'));
    }
    VirtualFiscalPrinter printer;
    qint32 status = 0, error = 0;
    if (printer.OpenFpctrl("COM1") == 0) {
        std::fprintf(stderr, "dovrana-admin: la impresora fiscal no responde en COM1\n");
        return 1;
    }
    const bool ok = printer.SendCmd(status, error, command.toLatin1()) != 0;
    printer.CloseFpctrl();
    if (!ok) {
        const char *why = "";
        switch (error) {
        case VirtualFiscalPrinter::WrongState:
            why = "hay un documento abierto o el día fiscal ya tiene documentos; imprima primero "
                  "un reporte Z y programe luego las tasas";
            break;
        case VirtualFiscalPrinter::MemoryUnreadable:
            why = "su memoria fiscal no se puede leer";
            break;
        case VirtualFiscalPrinter::CannotWrite:
            why = "su memoria fiscal no se puede escribir";
            break;
        case VirtualFiscalPrinter::MemoryMissing:
            why = "su memoria fiscal no se encuentra; inicie una impresora nueva con "
                  "fiscal-new-printer";
            break;
        default:
            why = "no aceptó las tasas";
        }
        std::fprintf(stderr,
                     "dovrana-admin: la impresora fiscal rechazó las tasas (error %d): %s\n",
                     int(error), why);
        return 1;
    }
    std::printf("tasas de la impresora fiscal: general %s, reducida %s, adicional %s\n",
                qPrintable(shown[0]), qPrintable(shown[1]), qPrintable(shown[2]));
    return 0;
}

int fiscalNewPrinter(const QStringList &args)
{
    if (args.size() != 2)
        return usage();
    const QString folder = VirtualFiscalPrinter::dataFolder();
    switch (VirtualFiscalPrinter::startNewPrinter(QDateTime::currentDateTime())) {
    case VirtualFiscalPrinter::NewPrinter::Started:
        std::printf("impresora fiscal nueva iniciada en %s; programe sus tasas con fiscal-rates\n",
                    qPrintable(folder));
        return 0;
    case VirtualFiscalPrinter::NewPrinter::MemoryPresent:
        std::fprintf(stderr,
                     "dovrana-admin: la memoria fiscal está en su lugar en %s: una impresora "
                     "nueva se inicia solo donde se perdió\n",
                     qPrintable(folder));
        return 1;
    case VirtualFiscalPrinter::NewPrinter::CannotWrite:
        break;
    }
    std::fprintf(stderr,
                 "dovrana-admin: la memoria de la impresora nueva no se puede escribir en %s\n",
                 qPrintable(folder));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return usage();
    try {
        const QString cmd = args[1];
        // The commands that reach a database do so through the settings: no
        // file, or an empty one, is named rather than met as a connection to
        // the default socket.
        if (cmd == "init-db" || cmd == "upgrade" || cmd == "add-user") {
            const Resultado<void> presente = WorkstationSettings::checkPresent();
            if (!presente) {
                std::fprintf(stderr, "dovrana-admin: %s\n", qPrintable(presente.rechazo().texto));
                return 1;
            }
        }
        if (cmd == "configure")
            return configure(args);
        if (cmd == "init-db")
            return initDb(args);
        if (cmd == "upgrade")
            return upgrade(args);
        if (cmd == "add-user")
            return addUser(args);
        if (cmd == "set-maintenance")
            return setMaintenance(args);
        if (cmd == "fiscal-rates")
            return fiscalRates(args);
        if (cmd == "fiscal-new-printer")
            return fiscalNewPrinter(args);
        return usage();
    } catch (const Fallo &f) {
        std::fprintf(stderr, "dovrana-admin: %s\n", qPrintable(f.texto));
        return 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "dovrana-admin: %s\n", qPrintable(e.explicacion()));
        return 1;
    }
}
