/*
 * Fills the reference tables of a generated clinic: staff, species, breeds, small catalogues,
 * suppliers, medicines and products. Each function builds rows through an Inserter per table and
 * closes it with History::done, which writes the last rows and records the count. The ids are
 * assigned in fixed ranges that other generators draw from by number, so a range changed here has
 * to be changed there too. Only the products are also kept in memory, in h.products, for the
 * invoices to sell.
 */
#include "GeneratedClinic.h"

#include "ClinicWords.h"

#include <cstdint>
#include <string>

namespace GeneratedClinic {

using namespace ClinicWords;
using namespace GeneratedRows;

// Writes users 1 to 12, the range from which addInvoices draws the user of an invoice.
void addStaff(History &h)
{
    Db &db = h.db;
    Random &r = h.r;
    Inserter u(db, "usuarios",
               "id_usuario, login, clave, cedula, nombre_usuario, profesion, fnacimiento, "
               "tlfcasa, tlfcel, email, direccion, nivel, dato1, dato2, tipo, pfijo");
    // One level per user, read at i - 1, so the list and the loop's limit must keep the same
    // length.
    const char *niveles[] = {"Admin",     "Medico",    "Medico",       "Medico",
                             "Recepcion", "Recepcion", "Privilegiado", "Medico",
                             "Recepcion", "Medico",    "Medico",       "Recepcion"};
    for (int i = 1; i <= 12; ++i) {
        const std::string n = std::string(r.pick(nombres)) + " " + r.pick(apellidos);
        // Compared as std::string, since comparing two char pointers would compare addresses. The
        // flag decides five columns: user 2, a Medico, gets "10002", "2002", "A" and 30, while
        // user 1 gets two empty texts, "FIJO" and 5.
        const bool vet = std::string(niveles[i - 1]) == "Medico";
        // Values go in by position and must follow the column list above. The chained calls run
        // left to right, so the random draws also follow the columns. Birth days stop at 28, which
        // exists in every month.
        u.row()
            .num(i)
            .text("usuario" + std::to_string(i))
            .text("$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0$"
                  "aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaA")
            .num(8000000 + r.below(20000000))
            .text(n)
            .text(vet ? "Médico Veterinario" : "Asistente")
            .date(daysFrom(1970 + r.below(30), 1 + r.below(12), 1 + r.below(28)))
            .text("0241-" + std::to_string(8000000 + r.below(999999)))
            .text("0414-" + std::to_string(1000000 + r.below(8999999)))
            .text("usuario" + std::to_string(i) + "@clinica.ve")
            .text(std::string(r.pick(calles)) + ", Valencia")
            .text(niveles[i - 1])
            .text(vet ? std::to_string(10000 + i) : "")
            .text(vet ? std::to_string(2000 + i) : "")
            .text(vet ? "A" : "FIJO")
            .raw(vet ? "30" : "5")
            .end();
    }
    h.done(u);
}

// Takes no random draws: the ids are the same for every seed, and addAnimals computes breed ids
// from them.
void addSpeciesAndBreeds(History &h)
{
    Db &db = h.db;
    // The position gives the id: Canino is 1 and Felino is 2, the values the breed rows below
    // refer to.
    const char *especies[] = {"Canino",  "Felino", "Ave",    "Conejo",
                              "Hámster", "Reptil", "Equino", "Bovino"};
    Inserter e(db, "especies", "idespeciepk, especie, descripcion");
    for (int i = 0; i < 8; ++i)
        e.row().num(i + 1).text(especies[i]).text(std::string("Especie ") + especies[i]).end();
    h.done(e);
    Inserter b(db, "razas", "idrazapk, raza, descripcion, idespeciepk");
    const char *razasPerro[] = {
        "Mestizo",          "Poodle",    "Labrador",        "Pastor Alemán",
        "Golden Retriever", "Yorkshire", "Schnauzer",       "Pitbull",
        "Rottweiler",       "Chihuahua", "Beagle",          "Shih Tzu",
        "Cocker Spaniel",   "Dálmata",   "Bulldog Francés", "Husky Siberiano"};
    const char *razasGato[] = {"Mestizo", "Siamés", "Persa", "Angora", "Maine Coon", "Bengalí"};
    // Runs on across the three loops: dog breeds take 1 to 16, cat breeds 17 to 22, and the single
    // "Común" of species 3 to 8 takes 23 to 28. Adding a breed shifts the ids after it and breaks
    // the sums in addAnimals.
    int id = 1;
    for (const char *n : razasPerro)
        b.row().num(id++).text(n).text("").num(1).end();
    for (const char *n : razasGato)
        b.row().num(id++).text(n).text("").num(2).end();
    for (int s = 3; s <= 8; ++s)
        b.row().num(id++).text("Común").text("").num(s).end();
    h.done(b);
}

// Only the suppliers and medicines use random draws; the other tables come from the fixed lists.
void addCatalogues(History &h)
{
    Db &db = h.db;
    Random &r = h.r;
    Inserter t(db, "tipoconsultas", "id, nombre, descripcion");
    const char *tc[] = {"Consulta general", "Control",    "Emergencia",
                        "Vacunación",       "Peluquería", "Cirugía"};
    for (int i = 0; i < 6; ++i)
        t.row().num(i + 1).text(tc[i]).text(tc[i]).end();
    h.done(t);
    Inserter v(db, "vacunas", "cod_vacuna, vacuna");
    const char *va[] = {"Séxtuple",        "Antirrábica", "Triple felina", "Tos de las perreras",
                        "Leucemia felina", "Parvovirus",  "Moquillo"};
    for (int i = 0; i < 7; ++i)
        v.row().num(i + 1).text(va[i]).end();
    h.done(v);
    Inserter c(db, "categoria", "cod_categoria, categoria, id_grupo, porcentaje");
    // The group cycles through 1, 2 and 3. The one non-zero percentage, 30, belongs to code 5,
    // "Servicios", the category addProducts gives to services; addInvoices applies the same share
    // with a constant of its own.
    for (int i = 0; i < 8; ++i)
        c.row().num(i + 1).text(categorias[i]).num(1 + i % 3).raw(i == 4 ? "30" : "0").end();
    h.done(c);
    Inserter p(db, "proveedores",
               "id_proveedor, cod_proveedor, nombre_proveedor, telefono1, telefono2, "
               "direccion, correo, rif");
    // Ids 1 to 40 are the range addProducts draws a supplier from. The codes run from P101 to
    // P140.
    for (int i = 1; i <= 40; ++i)
        p.row()
            .num(i)
            .text("P" + std::to_string(100 + i))
            .text("Distribuidora " + std::string(r.pick(apellidos)))
            .text("0241-" + std::to_string(8000000 + r.below(999999)))
            .text("")
            .text(std::string(r.pick(calles)) + ", Zona Industrial")
            .text("ventas" + std::to_string(i) + "@proveedor.ve")
            .text("J-" + std::to_string(30000000 + r.below(9999999)) + "-" +
                  std::to_string(r.below(10)))
            .end();
    h.done(p);
    Inserter m(db, "medicamentos",
               "id_medicamento, medicamento, indicacion, id_presentacion, cantidad");
    for (int i = 1; i <= 300; ++i)
        m.row()
            .num(i)
            .text("Medicamento " + std::to_string(i))
            .text(r.pick(tratamientos))
            .num(1 + r.below(12))
            .text(std::to_string(1 + r.below(3)) + " " + (r.chance(50) ? "tabletas" : "ml"))
            .end();
    h.done(m);
    Inserter ti(db, "tiempos", "tiempo, indicacion");
    // `tt` and `ti2` are read with the same index, so each code must stand at the position of its
    // wording.
    const char *tt[] = {"C8H", "C12H", "C24H", "SOS", "C6H", "SEM"};
    const char *ti2[] = {"Cada 8 horas", "Cada 12 horas", "Una vez al día",
                         "Si hay dolor", "Cada 6 horas",  "Una vez a la semana"};
    for (int i = 0; i < 6; ++i)
        ti.row().text(tt[i]).text(ti2[i]).end();
    h.done(ti);
}

// Must run before addInvoices, which picks its sale lines from h.products. Amounts are whole cents
// until money() turns them into text.
void addProducts(History &h)
{
    Db &db = h.db;
    Random &r = h.r;
    Inserter p(db, "productos",
               "cod_producto, nombre_producto, descripcion, costo, cantidad, cantidad_min, exento, "
               "precio, precio1, precio2, precio3, preciofinal2, preciofinal3, preciofinal4, "
               "cod_categoria, foto, preciofinal, garantia, id_tipoproducto, porcentaje, "
               "porcentajeb, porcentajec, id_proveedor, ciclico");
    for (int i = 0; i < h.nProducts; ++i) {
        Product pr;
        const int base = r.below(20);
        // Type 2 is a service and type 1 an article with stock.
        pr.type = base >= 14 ? 2 : 1;
        // Each product has its own band of 1000 codes, so no two can be equal: i = 2 with a draw
        // of 45 gives 7590000002045. The LL suffix keeps the sum in 64 bits.
        pr.code = std::to_string(7590000000000LL + 1000LL * i + r.below(1000));
        pr.name = std::string(productosBase[base]) + " " + std::to_string(i + 1);
        pr.description = pr.name + (pr.type == 1 ? " x unidad" : "");
        pr.costCents = 100L * r.between(2, 800) + r.below(100);
        // Marks the cost up by 30 to 99 percent, with the fraction of a cent cut off: a cost of
        // 2540 at 145 gives 3683.
        pr.priceCents = pr.costCents * (130 + r.below(70)) / 100;
        // For the first two base products the draw is skipped, so the number of draws per product
        // varies with its base.
        pr.exempt = base < 2 || r.chance(10);
        const long vat = pr.exempt ? 0 : 16;
        // The lower price levels take 5, 10 and 15 percent off: 1000 gives 950, 900 and 850. Tax
        // is added to each level separately, so a taxed 1000 ends at 1160 and 950 at 1102.
        const long p1 = pr.priceCents, p2 = p1 * 95 / 100, p3 = p1 * 90 / 100, p4 = p1 * 85 / 100;
        const long stock = pr.type == 1 ? r.below(200) : 0;
        // The category is assigned to `pr` inside this chain: 5 for a service, a draw from 1 to 8
        // for an article.
        p.row()
            .text(pr.code)
            .text(pr.name)
            .text(pr.description)
            .raw(money(pr.costCents))
            .num(stock)
            .num(pr.type == 1 ? 5 : 0)
            .text(pr.exempt ? "SI" : "NO")
            .raw(money(p1))
            .raw(money(p2))
            .raw(money(p3))
            .raw(money(p4))
            .raw(money(p2 + p2 * vat / 100))
            .raw(money(p3 + p3 * vat / 100))
            .raw(money(p4 + p4 * vat / 100))
            .num(pr.category = 1 + (pr.type == 2 ? 4 : r.below(8)))
            .text(r.chance(20) ? "C:\\Fotos\\producto" + std::to_string(i) + ".jpg" : "")
            .raw(money(p1 + p1 * vat / 100))
            .text(r.chance(30) ? "3 meses" : "")
            .num(pr.type)
            .raw("5")
            .raw("10")
            .raw("15")
            .num(1 + r.below(40))
            .num(r.chance(5) ? 1 : 0)
            .end();
        // Comes after the row because push_back copies `pr`, and its category is set only while
        // the row is written.
        h.products.push_back(pr);
    }
    h.done(p);
}

} // namespace GeneratedClinic
