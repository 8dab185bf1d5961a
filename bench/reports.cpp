// What a listing report costs as it grows: the owners' list, the animal list
// and the product inventory, built with Report::run as the viewer builds them,
// their first page drawn as the viewer draws it and the whole report written
// as PDF, against the floor measured in the same run: a bare read of the same
// rows from the server and a plain QPainter table of them written to PDF. The headline is (build +
// PDF) / floor, each run against its own floor; the growth from one size to the next is given for
// both sides and as the growth of that ratio.
//
//   dovrana-bench-reports --socket PATH --account A [--runs N] [--sizes 1000,5000,20000] (password
//   on stdin)
//
// The rows are copies of the generated clinic's active owners, of its
// animals with their owners and of its stocked products, in temporary tables of the connection the
// template reads (they hide the tables of the same name for that session
// only): the database is left as it was.
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Options.h"
#include "Report.h"
#include "ReportDocument.h"
#include "Settings.h"
#include "Stats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace {

using Stats::median;

QString loadAverage()
{
    return Stats::loadAverage(1);
}

void exec(const QString &connection, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::exit(1);
    }
}

int scalar(const QString &connection, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.exec(sql) || !q.next()) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::exit(1);
    }
    return q.value(0).toInt();
}

// The temporary table `table` of the connection filled with `rows` copies of
// the rows of `source` (repeated as often as it takes). Given `columns`, the
// temporary table is made like the clinic's table of that name, with its keys,
// and only those columns are copied: its own key numbers the copies afresh.
void fill(const QString &connection, const QString &table, const QString &source, int rows,
          const QString &columns = {})
{
    exec(connection, QString("drop temporary table if exists %1").arg(table));
    if (columns.isEmpty())
        exec(connection,
             QString("create temporary table %1 as select * from %2 limit 0").arg(table, source));
    else {
        // The clinic's table is its shape while no temporary table of its
        // name hides it (the first fill); it cannot be copied by its own name.
        exec(connection,
             QString("create temporary table if not exists bench_forma_%1 like %1").arg(table));
        exec(connection, QString("create temporary table %1 like bench_forma_%1").arg(table));
    }
    const int have = scalar(connection, QString("select count(*) from %1").arg(source));
    if (have == 0) {
        std::fprintf(stderr, "no rows in %s\n", qPrintable(source));
        std::exit(1);
    }
    const QString list = columns.isEmpty() ? QString() : " (" + columns + ")";
    const QString read = columns.isEmpty() ? QStringLiteral("*") : columns;
    for (int done = 0; done < rows; done += std::min(have, rows - done))
        exec(connection, QString("insert into %1%2 select %3 from %4 limit %5")
                             .arg(table, list, read, source)
                             .arg(std::min(have, rows - done)));
}

// The rows the template reads, as text, read once for the floor.
QList<QStringList> texts(const QString &connection, const QString &statement)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.setForwardOnly(true);
    if (!q.exec(statement)) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        std::exit(1);
    }
    QList<QStringList> out;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.record().count(); ++c)
            row << q.value(c).toString();
        out << row;
    }
    return out;
}

// The floor: the rows in equal columns, one line of text each, a line under
// each row and the columns' lines, the header row on every page, landscape
// Letter as the report prints them, written to PDF.
double floorMs(const QList<QStringList> &rows, const QStringList &header, bool landscape,
               const QString &path)
{
    QElapsedTimer t;
    t.start();
    QPdfWriter pdf(path);
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&pdf);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    p.setFont(font);
    const QFontMetricsF fm(font, &pdf);
    const double longSide = 11 * 96, shortSide = 8.5 * 96;
    const double left = 48, top = 48 + 34, width = (landscape ? longSide : shortSide) - 96,
                 bottom = (landscape ? shortSide : longSide) - 48 - 28;
    const double rowHeight = fm.height() + 7, column = width / header.size();
    double y = top;
    int page = 0;
    auto drawRow = [&](const QStringList &cells) {
        for (int c = 0; c < cells.size(); ++c)
            p.drawText(QPointF(left + c * column + 3.5, y + 3.5 + fm.ascent()), cells[c]);
        p.drawLine(QLineF(left, y + rowHeight, left + width, y + rowHeight));
        y += rowHeight;
    };
    auto startPage = [&] {
        if (page++ > 0)
            pdf.newPage();
        y = top;
        p.drawText(QPointF(left, 60), QStringLiteral("Página %1").arg(page));
        drawRow(header);
    };
    auto endPage = [&] {
        for (int c = 0; c <= header.size(); ++c)
            p.drawLine(QLineF(left + c * column, top, left + c * column, y));
    };
    startPage();
    for (const QStringList &r : rows) {
        if (y + rowHeight > bottom) {
            endPage();
            startPage();
        }
        drawRow(r);
    }
    endPage();
    p.end();
    return t.nsecsElapsed() / 1e6;
}

struct Figures
{
    std::vector<double> build, firstPage, exportPdf, read, table, floor; // floor: read + table
    std::vector<double> total; // (build + PDF) / floor, each run against its own floor
    int pages = 0;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const Options option(args);
    const QString socket = option("--socket"), account = option("--account");
    const int runs = std::max(1, option("--runs", "3").toInt());
    QList<int> sizes;
    for (const QString &s : option("--sizes", "1000,5000,20000").split(',', Qt::SkipEmptyParts))
        sizes << s.toInt();
    if (socket.isEmpty() || account.isEmpty()) {
        std::fprintf(
            stderr,
            "usage: dovrana-bench-reports --socket PATH --account A [--runs N] [--sizes A,B,C]\n");
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);
    QTemporaryDir dir;
    ConnectionSettings c{"localhost", 3306, socket, account, QString::fromStdString(password)};
    try {
        Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, c);
        Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion_Local, c);
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }

    struct Listing
    {
        QString name, file, connection, table, source, select;
        QStringList header;
        bool landscape = true;
        QString columns; // copied alone, the table's own key numbering them (see fill)
    };
    const QString server = Modulo_Abrir::Conexion;
    exec(server, "create temporary table bench_propietarios as select * from propietarios where "
                 "status = 'activo'");
    // The animals that have their owner: the list shows no other.
    exec(server, "create temporary table bench_mascotas as select m.* from mascotas m "
                 "inner join propietarios p on p.cedulapk = m.cedulafk");
    exec(server, "create temporary table bench_productos as select * from productos where "
                 "id_tipoproducto = 1");
    const QList<Listing> listings = {
        {"owners (Propietarios.rpt)",
         "Propietarios.rpt",
         server,
         "propietarios",
         "bench_propietarios",
         "select cedulapk, nombre, apellido, tlfcasa, telf_cel, email, direccionh from "
         "propietarios "
         "where status = 'activo' order by apellido, nombre, cedulapk",
         {"Cédula", "Nombre", "Apellido", "Teléfono", "Celular", "Correo", "Dirección"},
         true,
         {}},
        {"animals (Mascotas.rpt)",
         "Mascotas.rpt",
         server,
         "mascotas",
         "bench_mascotas",
         "select m.idmascota, m.nombre, m.fnacimiento, m.sexo, trim(concat_ws(' ', p.nombre, "
         "p.apellido)), p.cedulapk, m.descripcion from mascotas m "
         "inner join propietarios p on p.cedulapk = m.cedulafk order by m.idmascota",
         {"Nº", "Mascota", "Nacimiento", "Sexo", "Propietario", "Cédula", "Descripción"},
         true,
         "nombre, idrazafk, idespeciefk, color, sexo, peso, fnacimiento, chip, descripcion, "
         "cedulafk, pedigri, foto, status, placa, fecha_ingreso"},
        {"products (RP_Inventario.rpt)",
         "RP_Inventario.rpt",
         server,
         "productos",
         "bench_productos",
         "select p.cod_producto, p.nombre_producto, p.cantidad, p.cantidad_min, p.costo, "
         "p.cantidad * p.costo from productos p "
         "left join categoria c on c.cod_categoria = p.cod_categoria "
         "where p.id_tipoproducto = 1 order by coalesce(c.categoria, 'Sin grupo'), "
         "p.nombre_producto",
         {"Código", "Producto", "Existencia", "Mínimo", "Costo", "Valor"},
         false,
         {}},
    };

    std::printf("load average before: %s; %d runs, medians\n", qPrintable(loadAverage()), runs);
    std::printf("%-28s %6s %6s %15s %9s %11s %10s %8s %9s %13s\n", "report", "rows", "pages",
                "(build+PDF)/fl", "build ms", "1st page ms", "PDF ms", "read ms", "floor ms",
                "PDF / table");
    for (const Listing &l : listings) {
        QList<double> totalBy, floorBy, ratioBy;
        for (int rows : sizes) {
            fill(l.connection, l.table, l.source, rows, l.columns);
            QList<QStringList> cells = texts(l.connection, l.select);
            Report report;
            report.open(Report::folder() + '/' + l.file);
            Figures f;
            for (int run = 0; run <= runs; ++run) { // run 0 warms up
                const QString floorPdf = dir.filePath("floor.pdf"),
                              reportPdf = dir.filePath("report.pdf");
                QElapsedTimer read;
                read.start();
                cells = texts(l.connection, l.select);
                const double bare = read.nsecsElapsed() / 1e6;
                const double floor = bare + floorMs(cells, l.header, l.landscape, floorPdf);
                QElapsedTimer t;
                t.start();
                const auto doc = report.run();
                const double build = t.nsecsElapsed() / 1e6;
                t.restart();
                const QImage first = doc->pageImage(0, 1.0);
                const double firstPage = t.nsecsElapsed() / 1e6;
                t.restart();
                QString error;
                if (!doc->exportPdf(reportPdf, &error)) {
                    std::fprintf(stderr, "%s\n", qPrintable(error));
                    return 1;
                }
                const double exported = t.nsecsElapsed() / 1e6;
                f.pages = doc->pageCount();
                if (run == 0 || first.isNull())
                    continue;
                f.build.push_back(build);
                f.firstPage.push_back(firstPage);
                f.exportPdf.push_back(exported);
                f.read.push_back(bare);
                f.table.push_back(floor - bare);
                f.floor.push_back(floor);
                f.total.push_back((build + exported) / floor);
            }
            const double b = median(f.build), e = median(f.exportPdf), fl = median(f.floor),
                         rd = median(f.read);
            std::vector<double> sums;
            for (size_t i = 0; i < f.build.size(); ++i)
                sums.push_back(f.build[i] + f.exportPdf[i]);
            totalBy << median(sums);
            floorBy << fl;
            ratioBy << median(f.total);
            std::printf("%-28s %6d %6d %15.2f %9.1f %11.1f %10.1f %8.1f %9.1f %13.2f\n",
                        qPrintable(l.name), rows, f.pages, median(f.total), b, median(f.firstPage),
                        e, rd, fl, e / median(f.table));
            std::fflush(stdout);
        }
        // Growth from each size to the next: the report's (build + PDF) and
        // the floor's, and the report's against its floor.
        for (int i = 1; i < sizes.size(); ++i)
            std::printf("%-28s %d -> %d rows (x%.1f): build + PDF x%.2f, floor x%.2f, "
                        "(build+PDF)/floor x%.2f\n",
                        qPrintable(l.name), sizes[i - 1], sizes[i], double(sizes[i]) / sizes[i - 1],
                        totalBy[i] / totalBy[i - 1], floorBy[i] / floorBy[i - 1],
                        ratioBy[i] / ratioBy[i - 1]);
        // The clinic's own table again for the listings after it (the
        // animals join the clinic's owners).
        exec(l.connection, QString("drop temporary table if exists %1").arg(l.table));
    }
    std::printf("load average after: %s\n", qPrintable(loadAverage()));
    return 0;
}
