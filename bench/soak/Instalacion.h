#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QSqlQuery;

// The soak's installation: its server database reached through scripts/db,
// the small clinic seeded in it, and each workstation's database, settings
// file and fiscal printer. Every failure raises std::runtime_error, which
// ends the soak.
namespace Instalacion {

// The coordinator's connection to the server database, as root.
inline const QString raiz = QStringLiteral("soak_raiz");

[[noreturn]] void fallar(const QString &que);
// One statement with its values on the named connection.
QSqlQuery sql(const QString &conexion, const QString &sentencia, const QVariantList &valores = {});
QString scriptsDb();
// scripts/db with its arguments, the input read from the file if one is named.
void db(const QStringList &args, const QString &entrada = {});
void abrir(const QString &nombre, const QString &socket, const QString &cuenta,
           const QString &clave);
// The account and password of a scripts/db folder.
QStringList cuenta(const QString &dir);
// The clinic of the soak on the server: its products, users, owners and
// animals, fiscal printing on at the VAT given; invoices and the rest emptied.
void sembrar(int estaciones, double iva);
// The folder of workstation i.
QString carpeta(const QString &trabajo, int i);
// Workstations 1 to K: a database of its own, a settings file pointing at
// it and at the server (the socket and account given, or the local TCP port
// of workstation i's link to it, puertos[i - 1], where one is given), and a
// new fiscal printer programmed with the VAT; siInterrumpido is called
// between the printers' installations (it raises to end the soak).
void prepararEstaciones(const QString &trabajo, int estaciones, const QString &socket,
                        const QString &usuario, const QString &clave, double iva,
                        const std::function<void()> &siInterrumpido,
                        const QList<quint16> &puertos = {});

} // namespace Instalacion
