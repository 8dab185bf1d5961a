// Several workstations invoicing at once against one server, with faults on
// a seeded schedule, then the checks and the figures.
//
//   dovrana-bench-soak [--workstations K] [--sales N] [--seed S] [--kills N]
//                      [--connection-kills N] [--lock-waits N] [--fiscal-kills N]
//                      [--refusals N] [--pending PERCENT] [--credit-notes PERCENT]
//                      [--note-kills N] [--lost-answers N] [--server-dir DIR]
//                      [--work DIR] [--keep] [--check-only] [--wipe] [--vat PERCENT]
//   dovrana-bench-soak --worker --station I --sales N --from K --seed S --pending PERCENT
//   --notes PERCENT --faults K1,K2… --fiscal-faults K:commit|item|closing|refuse|note-commit|
//   note-item|note-closing|answer|note-answer,…
//
// The soak empties the invoices, products, owners and animals of its server:
// a server that already holds invoices is refused unless --wipe is given.
// --vat sets the clinic's VAT and programs every workstation's printer with it
// (16 by default).
//
// Exit status 0 when every check holds, 1 on any anomaly, 2 on wrong usage
// or a server refused, 3 when the soak itself could not run (or was
// interrupted).
#include "Application.h"
#include "Estacion.h"
#include "Soak.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

QString opcion(const QStringList &a, const QString &nombre, const QString &defecto = {})
{
    const qsizetype i = a.indexOf(nombre);
    return i >= 0 && i + 1 < a.size() ? a[i + 1] : defecto;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList a;
    for (int i = 0; i < argc; ++i)
        a << QString::fromLocal8Bit(argv[i]);
    try {
        if (a.contains(QStringLiteral("--worker"))) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            Application app(argc, argv);
            Estacion::Opciones o;
            o.estacion = opcion(a, QStringLiteral("--station"), QStringLiteral("1")).toInt();
            o.ventas = opcion(a, QStringLiteral("--sales"), QStringLiteral("200")).toInt();
            o.desde = opcion(a, QStringLiteral("--from"), QStringLiteral("0")).toInt();
            o.semilla = opcion(a, QStringLiteral("--seed"), QStringLiteral("1")).toUInt();
            o.pendientes = opcion(a, QStringLiteral("--pending"), QStringLiteral("10")).toInt();
            o.notas = opcion(a, QStringLiteral("--notes"), QStringLiteral("5")).toInt();
            for (const QString &k :
                 opcion(a, QStringLiteral("--faults")).split(QLatin1Char(','), Qt::SkipEmptyParts))
                o.conFalla.insert(k.toInt());
            for (const QString &f : opcion(a, QStringLiteral("--fiscal-faults"))
                                        .split(QLatin1Char(','), Qt::SkipEmptyParts))
                o.fiscales.insert(f.section(QLatin1Char(':'), 0, 0).toInt(),
                                  f.section(QLatin1Char(':'), 1));
            return Estacion::ejecutar(o);
        }
        QCoreApplication app(argc, argv);
        Soak::Opciones o;
        o.estaciones = opcion(a, QStringLiteral("--workstations"), QStringLiteral("4")).toInt();
        o.ventas = opcion(a, QStringLiteral("--sales"), QStringLiteral("200")).toInt();
        o.semilla = opcion(a, QStringLiteral("--seed"), QStringLiteral("1")).toUInt();
        o.muertes = opcion(a, QStringLiteral("--kills"), QStringLiteral("-1")).toInt();
        o.cortes = opcion(a, QStringLiteral("--connection-kills"), QStringLiteral("-1")).toInt();
        o.esperas = opcion(a, QStringLiteral("--lock-waits"), QStringLiteral("1")).toInt();
        o.muertesFiscales =
            opcion(a, QStringLiteral("--fiscal-kills"), QStringLiteral("-1")).toInt();
        o.rechazos = opcion(a, QStringLiteral("--refusals"), QStringLiteral("1")).toInt();
        o.pendientes = opcion(a, QStringLiteral("--pending"), QStringLiteral("10")).toInt();
        o.notas = opcion(a, QStringLiteral("--credit-notes"), QStringLiteral("5")).toInt();
        o.muertesNotas = opcion(a, QStringLiteral("--note-kills"), QStringLiteral("-1")).toInt();
        o.respuestas = opcion(a, QStringLiteral("--lost-answers"), QStringLiteral("-1")).toInt();
        o.servidor = opcion(a, QStringLiteral("--server-dir"));
        o.trabajo = opcion(a, QStringLiteral("--work"));
        o.conservar = a.contains(QStringLiteral("--keep"));
        o.soloComprobar = a.contains(QStringLiteral("--check-only"));
        o.borrar = a.contains(QStringLiteral("--wipe"));
        bool iva = false;
        o.iva = opcion(a, QStringLiteral("--vat"), QStringLiteral("16")).toDouble(&iva);
        if (o.estaciones < 1 || o.ventas < 3) {
            std::fprintf(stderr, "dovrana-bench-soak: at least one workstation and three sales\n");
            return 2;
        }
        if (!iva || o.iva < 0 || o.iva >= 100) {
            std::fprintf(stderr, "dovrana-bench-soak: --vat takes a percent below 100\n");
            return 2;
        }
        return Soak(o).ejecutar();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "dovrana-bench-soak: %s\n", e.what());
        return 3;
    }
}
