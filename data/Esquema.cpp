/*
 * Reads the schema from two sides. From the files, it finds their folder, cuts their text into
 * statements and runs them or picks out one table's inserts. From the live database, it reads
 * column lengths and numeric ranges out of information_schema, so that a value can be checked
 * before it is written. Those two readings are kept per connection name for the life of the
 * program, so a column added after the first reading is not seen under that name.
 */
#include "Esquema.h"

#include "DbError.h"
#include "Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Esquema {

// Works line by line, without parsing SQL: a statement ends only where a trimmed line ends in ";".
// A ";" in the middle of a line does not split, while one at the end of a line does so even inside
// a trigger's body or a quoted text. Blank and "--" lines are dropped, also within a statement.
QStringList sentencias(const QString &text)
{
    QStringList out;
    QString current;
    for (const QString &raw : text.split('\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += raw + '\n';
        if (line.endsWith(';')) {
            QString s = current.trimmed();
            // The closing ";" is not part of the statement, and a line holding nothing else gives
            // none.
            s.chop(1);
            if (!s.trimmed().isEmpty())
                out << s;
            current.clear();
        }
    }
    // The last statement may lack its ";": "a;" followed by a line "b" gives a and b.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

static QString readFile(const QString &path)
{
    QFile f(path);
    // With -1 as its number, DbError::explicacion() shows this text as it stands, without an error
    // number.
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(-1, QStringLiteral("No se puede leer %1: %2").arg(path, f.errorString()));
    return QString::fromUtf8(f.readAll());
}

void cargar(const QString &conexion, const QString &path)
{
    // The false keeps Qt from opening the connection here; a closed one is reported instead.
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    if (!db.isOpen())
        throw DbError(-1, QStringLiteral("La conexión %1 no está abierta").arg(conexion));
    QSqlQuery q(db);
    // Statements run in the order of the file and the first failure stops the load; those before
    // it have already run.
    for (const QString &s : sentencias(readFile(path)))
        if (!q.exec(s))
            throw DbError::from(q.lastError());
}

QStringList filasDeInstalacion(const QString &path, const QString &table)
{
    QStringList out;
    // The name must be followed by a space or "(", with an optional backquote before it, so that
    // asking for "caja" does not also bring the rows of "caja_x". The name is escaped, to be
    // matched literally.
    const QRegularExpression re(QStringLiteral(R"(^\s*insert\s+(?:ignore\s+)?into\s+`?%1`?[\s(])")
                                    .arg(QRegularExpression::escape(table)),
                                QRegularExpression::CaseInsensitiveOption);
    for (const QString &s : sentencias(readFile(path)))
        if (re.match(s).hasMatch())
            out << s;
    return out;
}

QString carpeta()
{
    // The variable wins without a look at what the folder holds; the other candidates count only
    // if server.sql is there. With none found, the first candidate is returned, and the failure
    // comes when a file in it is read.
    const QString env = qEnvironmentVariable("DOVRANA_DB_DIR");
    if (!env.isEmpty())
        return env;
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString &c : {app + "/db", app + "/../db", app + "/../share/dovrana/db"})
        if (QFile::exists(c + "/server.sql"))
            return QDir(c).absolutePath();
    return app + "/db";
}

int longitud(const QString &conexion, const QString &tabla, const QString &columna)
{
    static QHash<QString, QHash<QString, int>> leidas;
    auto it = leidas.find(conexion);
    if (it == leidas.end()) {
        // Without the connection nothing is written either: no limit, and the
        // lengths are read when it is open.
        QSqlDatabase db = QSqlDatabase::database(conexion, false);
        if (!db.isOpen())
            return 0;
        // Through the recordset, so that a connection lost meanwhile is
        // opened again as for any statement.
        Recordset r(conexion);
        // One query brings every text column of the database, so later calls for this connection
        // need only a lookup. If it raises, nothing is kept and the next call reads again.
        r.open(QStringLiteral("select table_name, column_name, character_maximum_length "
                              "from information_schema.columns where table_schema = database() "
                              "and character_maximum_length is not null"));
        QHash<QString, int> l;
        // Column names are lowercased here and in the lookup, table names are not: the caller
        // writes the table as the database reports it. Lengths past an int, such as LONGTEXT's
        // 4294967295, become the largest int.
        for (r.moveFirst(); !r.eof(); r.moveNext())
            l.insert(
                r.field(0).toString() + '.' + r.field(1).toString().toLower(),
                int(std::min<qlonglong>(r.field(2).toLongLong(), std::numeric_limits<int>::max())));
        it = leidas.insert(conexion, l);
    }
    return it->value(tabla + '.' + columna.toLower());
}

// Two ranges that do not overlap give a minimum above the maximum, and admite() then refuses every
// value.
Rango Rango::y(const Rango &otro) const
{
    Rango r;
    r.minimo = std::max(minimo, otro.minimo);
    r.maximo = std::min(maximo, otro.maximo);
    // -1 means no limit, so the larger of the two is the real limit when either is -1: -1 and 2
    // give 2, as do 4 and 2.
    if (decimales < 0 || otro.decimales < 0)
        r.decimales = std::max(decimales, otro.decimales);
    else
        r.decimales = std::min(decimales, otro.decimales);
    return r;
}

bool Rango::admite(double valor) const
{
    // NaN is neither below the minimum nor above the maximum, so without the finite test it would
    // pass a range with no decimal limit.
    if (!std::isfinite(valor) || valor < minimo || valor > maximo)
        return false;
    if (decimales < 0)
        return true;
    // No more decimals than the column keeps (the typed text's own digits,
    // read back from the double without its last bits).
    const double escala = std::pow(10.0, decimales);
    const double x = valor * escala;
    return std::abs(x - std::round(x)) <= 1e-6 * std::max(1.0, std::abs(x));
}

Rango rango(const QString &conexion, const QString &tabla, const QString &columna)
{
    static QHash<QString, QHash<QString, Rango>> leidos;
    auto it = leidos.find(conexion);
    if (it == leidos.end()) {
        QSqlDatabase db = QSqlDatabase::database(conexion, false);
        // Returned without being kept, so that the ranges are read once the connection is open.
        if (!db.isOpen())
            return {};
        Recordset r(conexion);
        r.open(QStringLiteral("select table_name, column_name, data_type, column_type, "
                              "numeric_precision, numeric_scale from information_schema.columns "
                              "where table_schema = database() and numeric_precision is not null"));
        QHash<QString, Rango> l;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            const QString tipo = r.field(2).toString().toLower();
            // The sign shows only in column_type, as in "int(10) unsigned"; data_type says just
            // "int".
            const bool sinSigno =
                r.field(3).toString().contains(QLatin1String("unsigned"), Qt::CaseInsensitive);
            const int precision = r.field(4).toInt();
            const int escala = r.field(5).toInt();
            Rango x;
            if (tipo == QLatin1String("decimal")) {
                x.decimales = escala;
                // DECIMAL(5,2) gives 10^3 - 10^-2 = 999.99.
                x.maximo = std::pow(10.0, precision - escala) - std::pow(10.0, -escala);
                x.minimo = -x.maximo;
            } else {
                const struct
                {
                    const char *tipo;
                    int bits;
                } enteros[] = {{"tinyint", 8},
                               {"smallint", 16},
                               {"mediumint", 24},
                               {"int", 32},
                               {"bigint", 53}}; // a double's whole numbers
                for (const auto &e : enteros)
                    if (tipo == QLatin1String(e.tipo)) {
                        x.decimales = 0;
                        // A signed smallint gives 2^15 - 1 = 32767 and, below, -32768; an unsigned
                        // one gives 65535. A type that is not in the list, such as double, keeps
                        // the widest limits and decimals at -1.
                        x.maximo = std::pow(2.0, sinSigno ? e.bits : e.bits - 1) - 1;
                        x.minimo = -x.maximo - 1;
                    }
            }
            // Comes after both branches because it replaces the negative minimum either may have
            // set.
            if (sinSigno)
                x.minimo = 0;
            l.insert(r.field(0).toString() + '.' + r.field(1).toString().toLower(), x);
        }
        it = leidos.insert(conexion, l);
    }
    return it->value(tabla + '.' + columna.toLower());
}

} // namespace Esquema
