// Fills a server database with a plausible history of one busy clinic over
// a number of years: owners, animals, consultations with their histories,
// invoices with their payments and lines, stock movements, purchases with
// their lines and the purchase book, quotations, products and the catalogues. Deterministic: the
// same seed gives the same rows.
//
//   dovrana-bench-generate --socket PATH --account A [--years N] [--products N] [--seed S]
//   (the account's password is read from standard input)
#include "GeneratedClinic.h"
#include "GeneratedRows.h"

#include <mysql.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

using namespace GeneratedRows;

// Parses the options, connects through a local socket, empties the clinic's tables and refills
// them in one transaction. The target sizes, the day range, the connection and the random
// generator travel in one History that is handed from part to part, so the parts depend on their
// order of calls. The invoice counter is set before the commit, and the row counts gathered in the
// History are printed at the end. Exits with 2 for bad arguments and 1 when the connection fails.
int main(int argc, char **argv)
{
    std::string socket, account;
    int years = 10;
    int nProducts = 3000;
    std::uint64_t seed = 20261215;
    // Arguments are taken in pairs: an unknown name is skipped together with its value, and a last
    // name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--socket")
            socket = argv[i + 1];
        else if (a == "--account")
            account = argv[i + 1];
        else if (a == "--years")
            years = std::atoi(argv[i + 1]);
        else if (a == "--products")
            nProducts = std::atoi(argv[i + 1]);
        else if (a == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    // atoi gives 0 for text that is not a number, so "--years x" ends here too, before anything is
    // connected or deleted.
    if (socket.empty() || account.empty() || years < 1 || nProducts < 1) {
        std::fprintf(
            stderr,
            "usage: dovrana-bench-generate --socket PATH --account A [--years N] [--products N] "
            "[--seed S]\n");
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);

    Db db;
    db.m = mysql_init(nullptr);
    if (!mysql_real_connect(db.m, nullptr, account.c_str(), password.c_str(), "bd_veterinaria_orvo",
                            0, socket.c_str(), 0)) {
        std::fprintf(stderr, "generate: %s\n", mysql_error(db.m));
        return 1;
    }
    mysql_set_character_set(db.m, "utf8mb4");
    const auto started = std::chrono::steady_clock::now();
    Random r(seed);

    // Sizes are set for ten years and scale in proportion: 5 years give 0.5, so 10000 owners and
    // 75000 invoices. The number of products does not scale.
    const double scale = years / 10.0;
    const int nOwners = int(20000 * scale), nAnimals = int(30000 * scale);
    const int nConsultations = int(90000 * scale), nInvoices = int(150000 * scale);
    // The last day is fixed instead of taken from the clock, or the same seed would give other
    // dates on another day.
    const int lastDay = daysFrom(2026, 12, 14);
    // A year counts as 365 days with no leap days added, so 10 years reach back 3650 days.
    const int firstDay = lastDay - years * 365;

    // Whatever these tables held is lost: the deletes come before the transaction starts, so
    // rolling back the fill does not bring the old rows back.
    for (const char *t : {"usuarios",
                          "propietarios",
                          "mascotas",
                          "especies",
                          "razas",
                          "historias",
                          "consultas",
                          "recordatorios",
                          "tipoconsultas",
                          "vacunas",
                          "categoria",
                          "proveedores",
                          "productos",
                          "facturas",
                          "pagos",
                          "ventas",
                          "venta_productos",
                          "inventario_fiscal",
                          "servicios_proveedores",
                          "libro_ventas",
                          "compras",
                          "compras_productos",
                          "libro_compras",
                          "cotizaciones",
                          "cotizaciones_pc",
                          "medicamentos",
                          "tiempos",
                          "fotos",
                          "fotos_lab"})
        db.exec(std::string("delete from ") + t);
    // With this off, InnoDB may skip uniqueness checks on secondary indexes, so the generated rows
    // must be free of duplicates by themselves. It lasts for this session only.
    db.exec("set unique_checks = 0");
    db.exec("start transaction");
    // The parts in this order: each draws after the one before.
    GeneratedClinic::History h{.db = db,
                               .r = r,
                               .seed = seed,
                               .years = years,
                               .nProducts = nProducts,
                               .nOwners = nOwners,
                               .nAnimals = nAnimals,
                               .nConsultations = nConsultations,
                               .nInvoices = nInvoices,
                               .firstDay = firstDay,
                               .lastDay = lastDay};
    // An extra random draw in one part can change the rows of the parts after it, even with the
    // same seed.
    GeneratedClinic::addStaff(h);
    GeneratedClinic::addSpeciesAndBreeds(h);
    GeneratedClinic::addCatalogues(h);
    GeneratedClinic::addProducts(h);
    GeneratedClinic::addOwners(h);
    GeneratedClinic::addAnimals(h);
    GeneratedClinic::addConsultations(h);
    GeneratedClinic::addInvoices(h);
    // The counter's table is not emptied above, and an update adds no row: it must already hold
    // one for the number to be stored.
    db.exec("update nu_factura set numero = " + std::to_string(nInvoices));
    db.exec("commit");

    // Covers the deletes, the fill and the commit, but not the connection.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const auto &[table, rows] : h.counts)
        std::printf("%-24s %10ld\n", table.c_str(), rows);
    std::printf("generated %d years in %.1f s\n", years, seconds);
    mysql_close(db.m);
    return 0;
}
