#include "ClavesPropietarios.h"

#include "VersionEsquema.h"

#include <QSet>

#include <string>

namespace ClavesPropietarios {

namespace {

const QString columnas = QStringLiteral(
    "p.nombre as NOMBRE,p.apellido as APELLIDO,p.ocupacion as OCUPACION,p.direccionh as "
    "DIRECCION_HAB,p.tlfcasa as TELF_CASA,p.tlftrabajo as TELF_TRAB,p.email as EMAIL,p.notas as "
    "NOTA ");

// A key contained anywhere ("%V-99%") is served by no index's order of
// beginnings: the walk reads the compact index of the keys alone in their
// order and an owner's row only for a key that matches, where a walk of the
// table itself reads every owner's whole row.
const QString recorrido =
    QStringLiteral("select k.cedulapk as CEDULA,") + columnas +
    QStringLiteral("from propietarios k force index (ix_propietarios_cedula) "
                   "straight_join propietarios p force index (primary) on p.cedulapk = k.cedulapk "
                   "where k.cedulapk like ? escape '!'");

// The fragments the schema stores, by their length.
constexpr size_t fragmentoMinimo = 3;
constexpr size_t fragmentoMaximo = 6;
// A longer word's runs of six beyond these add statement, not selection: one
// run of six is held by a handful of keys already.
constexpr int fragmentosPorBusqueda = 8;

// The like pattern of a word contained anywhere, its own %, _ and ! as
// themselves (the '!' escape the boxes' patterns use too).
QString patronContiene(const QString &palabra)
{
    QString p = palabra;
    p.replace(QLatin1Char('!'), QStringLiteral("!!"));
    p.replace(QLatin1Char('%'), QStringLiteral("!%"));
    p.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return QLatin1Char('%') + p + QLatin1Char('%');
}

// The fragments the search looks up: the word itself when the schema stores
// it whole; otherwise its runs of six, those that do not overlap first (the
// least alike), then the others, each once, up to the bound. None for a word
// too short to be a fragment.
QStringList buscados(const QString &palabra)
{
    const std::u32string c = palabra.toStdU32String();
    if (c.size() < fragmentoMinimo)
        return {};
    if (c.size() <= fragmentoMaximo)
        return {palabra};
    QStringList primero, despues;
    QSet<QString> vistos;
    for (size_t i = 0; i + fragmentoMaximo <= c.size(); ++i) {
        const QString f = QString::fromStdU32String(c.substr(i, fragmentoMaximo));
        if (vistos.contains(f.toCaseFolded()))
            continue;
        vistos.insert(f.toCaseFolded());
        (i % fragmentoMaximo == 0 ? primero : despues) << f;
    }
    return (primero + despues).mid(0, fragmentosPorBusqueda);
}

} // namespace

QStringList fragmentos(const QString &texto)
{
    QStringList f;
    QSet<QString> vistos;
    const std::u32string c = texto.toStdU32String();
    for (size_t i = 0; i + fragmentoMinimo <= c.size(); ++i) {
        for (size_t n = fragmentoMinimo; n <= fragmentoMaximo && i + n <= c.size(); ++n) {
            const QString x = QString::fromStdU32String(c.substr(i, n));
            if (!vistos.contains(x.toCaseFolded())) {
                vistos.insert(x.toCaseFolded());
                f << x;
            }
        }
    }
    return f;
}

ConsultaPaginas segunPatron(const QVariant &patron)
{
    return {recorrido, {patron}, {QStringLiteral("CEDULA")}};
}

ConsultaPaginas contienen(const QString &palabra)
{
    const QString patron = patronContiene(palabra);
    const QStringList f = buscados(palabra);
    // The table and its triggers come with the server schema's version: a
    // database below it has neither, or has them only half-filled.
    if (f.isEmpty() || !VersionEsquema::alDia())
        return segunPatron(patron);
    // The key shown is the first fragment's: each fragment's keys are in key
    // order, so that for a word held whole the page's order is the index's
    // and the read stops at a page; for a longer one the server drives from
    // the rarest run (by its estimate of each) and sorts the few keys it finds.
    // The owners' rows come after the fragments: a fragment every key holds
    // would otherwise have the server walk the owners and sort them all.
    QString desde = QStringLiteral("propietarios_fragmentos f1 ");
    QString donde = QStringLiteral("where f1.fragmento = ? ");
    for (qsizetype i = 1; i < f.size(); ++i) {
        const QString a = QStringLiteral("f%1").arg(i + 1);
        desde +=
            QStringLiteral("join propietarios_fragmentos %1 on %1.cedulapk = f1.cedulapk ").arg(a);
        donde += QStringLiteral("and %1.fragmento = ? ").arg(a);
    }
    QVariantList valores;
    for (const QString &x : f)
        valores << x;
    valores << patron;
    return {QStringLiteral("select f1.cedulapk as CEDULA,") + columnas + QStringLiteral("from ") +
                desde +
                QStringLiteral("straight_join propietarios p on p.cedulapk = f1.cedulapk ") +
                donde + QStringLiteral("and p.cedulapk like ? escape '!'"),
            valores,
            {QStringLiteral("CEDULA")}};
}

} // namespace ClavesPropietarios
