/*
 * Turns the text of a report template into a ReportTemplate, or throws a ReportError at the first
 * fault found. One pass over the lines feeds a small state machine: key = value settings come
 * first, lines starting with @ open sections, and the layout takes whatever remains of the text.
 * The lines of a statement are gathered until the next @ line or the end, then stored through a
 * pointer into the query they belong to. Checks that need the whole template, such as a chart
 * naming a known query, run after the pass.
 */
#include "ReportTemplate.h"

#include "ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

[[noreturn]] void invalid(const QString &fileName, int line, const QString &what)
{
    // The free text is filled in last, so a %1 quoted from the template is left as it is.
    throw ReportError(ReportError::invalidTemplate,
                      QStringLiteral("Plantilla de reporte no válida (%1, línea %2): %3")
                          .arg(fileName)
                          .arg(line)
                          .arg(what));
}

// Commas and whitespace both separate, in any run, and empty parts are dropped: "a, b,,c" gives a,
// b, c, and an empty value gives an empty list.
QStringList listOf(const QString &value)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    return value.split(separators, Qt::SkipEmptyParts);
}

// "@consulta filas montos=a,b agrupar=c": the name and the options.
QHash<QString, QString> options(const QStringList &tokens, const QString &fileName, int line,
                                const QStringList &allowed)
{
    QHash<QString, QString> out;
    for (const QString &t : tokens) {
        const int eq = t.indexOf('=');
        // Rejects both a missing "=" and an empty name. Only the first "=" splits, so a value may
        // hold others.
        if (eq <= 0)
            invalid(fileName, line, QStringLiteral("se esperaba nombre=valor en «%1»").arg(t));
        const QString key = t.left(eq).toLower();
        if (!allowed.contains(key))
            invalid(fileName, line, QStringLiteral("opción desconocida «%1»").arg(key));
        // A name given twice keeps its last value. The name is lower-cased, the value keeps its
        // case.
        out.insert(key, t.mid(eq + 1));
    }
    return out;
}

} // namespace

ReportTemplate ReportTemplate::load(const QString &path)
{
    QFile f(path);
    // The isFile test turns away directories as well as missing paths.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ReportError(ReportError::templateNotFound,
                          QStringLiteral("No se puede abrir el archivo de reporte %1").arg(path));
    return parse(QString::fromUtf8(f.readAll()), QFileInfo(path).fileName());
}

ReportTemplate ReportTemplate::parse(const QString &text, const QString &fileName)
{
    ReportTemplate t;
    t.fileName = fileName;
    enum class Section { Header, Query, Layout } section = Section::Header;
    QStringList statement;
    QString *target = nullptr; // the statement the lines of a query section go to
    QStringList layout;
    bool sawLayout = false;

    // Stores the gathered lines in the current target. It must run before a new section changes
    // `target` or appends to `queries`, which could move the elements `target` points into.
    auto endQuery = [&] {
        if (section == Section::Query) {
            *target = statement.join('\n').trimmed();
            statement.clear();
        }
    };
    // Finds only queries already read, by exact case; the pointer holds until the next query is
    // appended.
    auto queryNamed = [&](const QString &name) -> ReportQuery * {
        for (ReportQuery &q : t.queries)
            if (q.name == name)
                return &q;
        return nullptr;
    };

    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Text handed straight to parse may still have CRLF line ends.
        if (line.endsWith('\r'))
            line.chop(1);
        const int number = i + 1;
        // Tested before the @ check: once the layout begins, nothing ends it, and its blank, # and
        // @ lines are kept untouched.
        if (section == Section::Layout) {
            layout << line;
            continue;
        }
        const QString trimmed = line.trimmed();
        // Indentation doesn't matter here, so no line of a statement can begin with @.
        if (trimmed.startsWith('@')) {
            endQuery();
            // Only spaces separate tokens, so an option's list must be written without them: in
            // "montos=a, b" the "b" becomes a token of its own and is rejected for lacking "=".
            const QStringList tokens = trimmed.mid(1).split(' ', Qt::SkipEmptyParts);
            const QString kind = tokens.value(0).toLower();
            // The accented spelling needs a UTF-16 literal, as QLatin1String would read its UTF-8
            // bytes as separate characters.
            if (kind == QLatin1String("diseno") || kind == QStringLiteral("diseño")) {
                section = Section::Layout;
                sawLayout = true;
            } else if (kind == QLatin1String("consulta")) {
                if (tokens.size() < 2)
                    invalid(fileName, number, QStringLiteral("la consulta no tiene nombre"));
                ReportQuery q;
                q.name = tokens[1];
                for (const ReportQuery &other : std::as_const(t.queries))
                    if (other.name == q.name)
                        invalid(fileName, number,
                                QStringLiteral("consulta repetida «%1»").arg(q.name));
                const auto o = options(tokens.mid(2), fileName, number,
                                       {QStringLiteral("montos"), QStringLiteral("totales"),
                                        QStringLiteral("agrupar")});
                q.amounts = listOf(o.value(QStringLiteral("montos")));
                q.totals = listOf(o.value(QStringLiteral("totales")));
                q.groupBy = o.value(QStringLiteral("agrupar"));
                t.queries << q;
                // Taken after the append, so it points at the stored copy and not at the local
                // `q`.
                target = &t.queries.last().statement;
                section = Section::Query;
            } else if (kind == QLatin1String("grupos") || kind == QLatin1String("grupo")) {
                ReportQuery *q = tokens.size() == 2 ? queryNamed(tokens[1]) : nullptr;
                if (!q)
                    invalid(fileName, number,
                            QStringLiteral("«@%1» debe nombrar una consulta anterior").arg(kind));
                target = kind == QLatin1String("grupos") ? &q->groupsStatement : &q->groupStatement;
                // The endQuery call above has already stored any earlier text, so a second section
                // of the same kind shows up here.
                if (!target->isEmpty())
                    invalid(fileName, number,
                            QStringLiteral("«@%1 %2» repetido").arg(kind, q->name));
                section = Section::Query;
            } else if (kind == QLatin1String("grafico")) {
                if (tokens.size() < 2)
                    invalid(fileName, number, QStringLiteral("el gráfico no dice su consulta"));
                const auto o = options(tokens.mid(2), fileName, number,
                                       {QStringLiteral("etiqueta"), QStringLiteral("valor")});
                ReportChartSpec c{tokens[1], o.value(QStringLiteral("etiqueta")),
                                  o.value(QStringLiteral("valor"))};
                if (c.labelColumn.isEmpty() || c.valueColumn.isEmpty())
                    invalid(fileName, number,
                            QStringLiteral("el gráfico necesita etiqueta= y valor="));
                t.charts << c;
                // A chart has no body, so the lines after it are read as settings again.
                section = Section::Header;
            } else {
                invalid(fileName, number, QStringLiteral("sección desconocida «%1»").arg(kind));
            }
            continue;
        }
        if (section == Section::Query) {
            // Kept untrimmed, blank and # lines included; only the ends of the joined statement
            // are trimmed.
            statement << line;
            continue;
        }
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        const int eq = trimmed.indexOf('=');
        // "titulo = A = B" gives the title "A = B"; an empty value passes, an empty key does not.
        if (eq <= 0)
            invalid(fileName, number, QStringLiteral("se esperaba clave = valor"));
        const QString key = trimmed.left(eq).trimmed().toLower();
        const QString value = trimmed.mid(eq + 1).trimmed();
        if (key == QLatin1String("titulo")) {
            t.title = value;
        } else if (key == QLatin1String("conexion")) {
            if (value == QLatin1String("estacion"))
                t.connection = Connection::Workstation;
            else if (value == QLatin1String("servidor"))
                t.connection = Connection::Server;
            else
                invalid(fileName, number, QStringLiteral("conexión desconocida «%1»").arg(value));
        } else if (key == QLatin1String("parametros")) {
            t.parameters = listOf(value);
        } else if (key == QLatin1String("horizontal")) {
            // Any value other than "si", in any case, means portrait and raises no error.
            t.landscape = value.compare(QLatin1String("si"), Qt::CaseInsensitive) == 0;
        } else {
            invalid(fileName, number, QStringLiteral("clave desconocida «%1»").arg(key));
        }
    }
    // Closes a query still open when the text ends without a layout.
    endQuery();
    if (!sawLayout)
        invalid(fileName, int(lines.size()), QStringLiteral("falta la sección @diseno"));
    t.layout = layout.join('\n');
    for (const ReportQuery &q : std::as_const(t.queries)) {
        if (q.statement.isEmpty())
            invalid(fileName, 0, QStringLiteral("la consulta «%1» no tiene sentencia").arg(q.name));
        // The two group statements come together or not at all.
        if (q.groupsStatement.isEmpty() != q.groupStatement.isEmpty())
            invalid(fileName, 0,
                    QStringLiteral("la consulta «%1» necesita «@grupos» y «@grupo»").arg(q.name));
    }
    // Checked only now, so a chart may stand before the query it draws from.
    for (const ReportChartSpec &c : std::as_const(t.charts)) {
        bool known = false;
        for (const ReportQuery &q : std::as_const(t.queries))
            known = known || q.name == c.query;
        if (!known)
            invalid(fileName, 0,
                    QStringLiteral("el gráfico usa una consulta que no existe: «%1»").arg(c.query));
    }
    return t;
}
