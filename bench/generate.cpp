// Fills a server database with a plausible history of one busy clinic over
// a number of years: owners, animals, consultations with their histories,
// invoices with their payments and lines, stock movements, purchases with
// their lines and the purchase book, quotations, products and the catalogues. Deterministic: the
// same seed gives the same rows.
//
//   dovrana-bench-generate --socket PATH --account A [--years N] [--products N] [--seed S]
//   (the account's password is read from standard input)
#include "ClinicWords.h"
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

namespace {

using namespace ClinicWords;
using namespace GeneratedRows;

struct Product
{
    std::string code, name, description;
    long priceCents, costCents;
    bool exempt;
    int type, category;
};

struct Owner
{
    std::string key, name, address, phone;
};

// The groups' names, in their codes' order (1 to 8).
const char *const categorias[] = {"Alimentos", "Medicinas",   "Accesorios", "Vacunas",
                                  "Servicios", "Laboratorio", "Higiene",    "Cirugía"};

} // namespace

int main(int argc, char **argv)
{
    std::string socket, account;
    int years = 10;
    int nProducts = 3000;
    std::uint64_t seed = 20261215;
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

    const double scale = years / 10.0;
    const int nOwners = int(20000 * scale), nAnimals = int(30000 * scale);
    const int nConsultations = int(90000 * scale), nInvoices = int(150000 * scale);
    const int lastDay = daysFrom(2026, 12, 14);
    const int firstDay = lastDay - years * 365;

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
    db.exec("set unique_checks = 0");
    db.exec("start transaction");
    std::vector<std::pair<std::string, long>> counts;
    auto done = [&](Inserter &ins) {
        ins.flush();
        counts.emplace_back(ins.table(), ins.rows());
    };

    // Staff.
    {
        Inserter u(db, "usuarios",
                   "id_usuario, login, clave, cedula, nombre_usuario, profesion, fnacimiento, "
                   "tlfcasa, tlfcel, email, direccion, nivel, dato1, dato2, tipo, pfijo");
        const char *niveles[] = {"Admin",     "Medico",    "Medico",       "Medico",
                                 "Recepcion", "Recepcion", "Privilegiado", "Medico",
                                 "Recepcion", "Medico",    "Medico",       "Recepcion"};
        for (int i = 1; i <= 12; ++i) {
            const std::string n = std::string(r.pick(nombres)) + " " + r.pick(apellidos);
            const bool vet = std::string(niveles[i - 1]) == "Medico";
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
        done(u);
    }
    // Species and breeds.
    {
        const char *especies[] = {"Canino",  "Felino", "Ave",    "Conejo",
                                  "Hámster", "Reptil", "Equino", "Bovino"};
        Inserter e(db, "especies", "idespeciepk, especie, descripcion");
        for (int i = 0; i < 8; ++i)
            e.row().num(i + 1).text(especies[i]).text(std::string("Especie ") + especies[i]).end();
        done(e);
        Inserter b(db, "razas", "idrazapk, raza, descripcion, idespeciepk");
        const char *razasPerro[] = {
            "Mestizo",          "Poodle",    "Labrador",        "Pastor Alemán",
            "Golden Retriever", "Yorkshire", "Schnauzer",       "Pitbull",
            "Rottweiler",       "Chihuahua", "Beagle",          "Shih Tzu",
            "Cocker Spaniel",   "Dálmata",   "Bulldog Francés", "Husky Siberiano"};
        const char *razasGato[] = {"Mestizo", "Siamés", "Persa", "Angora", "Maine Coon", "Bengalí"};
        int id = 1;
        for (const char *n : razasPerro)
            b.row().num(id++).text(n).text("").num(1).end();
        for (const char *n : razasGato)
            b.row().num(id++).text(n).text("").num(2).end();
        for (int s = 3; s <= 8; ++s)
            b.row().num(id++).text("Común").text("").num(s).end();
        done(b);
    }
    // Catalogues.
    {
        Inserter t(db, "tipoconsultas", "id, nombre, descripcion");
        const char *tc[] = {"Consulta general", "Control",    "Emergencia",
                            "Vacunación",       "Peluquería", "Cirugía"};
        for (int i = 0; i < 6; ++i)
            t.row().num(i + 1).text(tc[i]).text(tc[i]).end();
        done(t);
        Inserter v(db, "vacunas", "cod_vacuna, vacuna");
        const char *va[] = {
            "Séxtuple",        "Antirrábica", "Triple felina", "Tos de las perreras",
            "Leucemia felina", "Parvovirus",  "Moquillo"};
        for (int i = 0; i < 7; ++i)
            v.row().num(i + 1).text(va[i]).end();
        done(v);
        Inserter c(db, "categoria", "cod_categoria, categoria, id_grupo, porcentaje");
        for (int i = 0; i < 8; ++i)
            c.row().num(i + 1).text(categorias[i]).num(1 + i % 3).raw(i == 4 ? "30" : "0").end();
        done(c);
        Inserter p(db, "proveedores",
                   "id_proveedor, cod_proveedor, nombre_proveedor, telefono1, telefono2, "
                   "direccion, correo, rif");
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
        done(p);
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
        done(m);
        Inserter ti(db, "tiempos", "tiempo, indicacion");
        const char *tt[] = {"C8H", "C12H", "C24H", "SOS", "C6H", "SEM"};
        const char *ti2[] = {"Cada 8 horas", "Cada 12 horas", "Una vez al día",
                             "Si hay dolor", "Cada 6 horas",  "Una vez a la semana"};
        for (int i = 0; i < 6; ++i)
            ti.row().text(tt[i]).text(ti2[i]).end();
        done(ti);
    }
    // Products.
    std::vector<Product> products;
    {
        Inserter p(
            db, "productos",
            "cod_producto, nombre_producto, descripcion, costo, cantidad, cantidad_min, exento, "
            "precio, precio1, precio2, precio3, preciofinal2, preciofinal3, preciofinal4, "
            "cod_categoria, foto, preciofinal, garantia, id_tipoproducto, porcentaje, "
            "porcentajeb, porcentajec, id_proveedor, ciclico");
        for (int i = 0; i < nProducts; ++i) {
            Product pr;
            const int base = r.below(20);
            pr.type = base >= 14 ? 2 : 1;
            pr.code = std::to_string(7590000000000LL + 1000LL * i + r.below(1000));
            pr.name = std::string(productosBase[base]) + " " + std::to_string(i + 1);
            pr.description = pr.name + (pr.type == 1 ? " x unidad" : "");
            pr.costCents = 100L * r.between(2, 800) + r.below(100);
            pr.priceCents = pr.costCents * (130 + r.below(70)) / 100;
            pr.exempt = base < 2 || r.chance(10);
            const long vat = pr.exempt ? 0 : 16;
            const long p1 = pr.priceCents, p2 = p1 * 95 / 100, p3 = p1 * 90 / 100,
                       p4 = p1 * 85 / 100;
            const long stock = pr.type == 1 ? r.below(200) : 0;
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
            products.push_back(pr);
        }
        done(p);
    }
    // Owners and their animals.
    std::vector<std::string> owners;
    std::vector<Owner> ownerRows;
    {
        Inserter o(db, "propietarios",
                   "cedulapk, nombre, apellido, ocupacion, direccionh, direcciont, tlfcasa, "
                   "tlftrabajo, telf_cel, email, notas, status, fecha_ingreso, tipo_precio");
        for (int i = 0; i < nOwners; ++i) {
            const char letter = r.chance(90) ? 'V' : r.chance(50) ? 'E' : 'J';
            const std::string key =
                std::string(1, letter) + "-" + std::to_string(3000000 + i * 1000 + r.below(1000));
            const std::string name = r.pick(nombres), surname = r.pick(apellidos);
            Owner row{key, name + " " + surname, "", ""};
            o.row()
                .text(key)
                .text(name)
                .text(surname)
                .text(r.pick(ocupaciones))
                .text(row.address = std::string(r.pick(calles)) + ", casa " +
                                    std::to_string(1 + r.below(200)) + ", Valencia")
                .text("")
                .text(row.phone = "0241-" + std::to_string(8000000 + r.below(999999)))
                .text(r.chance(40) ? "0241-" + std::to_string(8000000 + r.below(999999)) : "")
                .text("0412-" + std::to_string(1000000 + r.below(8999999)))
                .text(r.chance(60) ? "cliente" + std::to_string(i) + "@correo.com" : "")
                .text(r.chance(10) ? "Cliente frecuente" : "")
                .text(r.chance(97) ? "activo" : "inactivo")
                .date(firstDay + int(std::int64_t(i) * (lastDay - firstDay) / nOwners))
                .num(1 + (r.chance(85) ? 0 : r.below(4)))
                .end();
            owners.push_back(key);
            ownerRows.push_back(row);
        }
        done(o);
    }
    std::vector<int> animalOwner(size_t(nAnimals) + 1);
    {
        Inserter a(
            db, "mascotas",
            "idmascota, nombre, idrazafk, idespeciefk, color, sexo, peso, fnacimiento, chip, "
            "descripcion, cedulafk, pedigri, foto, status, placa, fecha_ingreso");
        Inserter h(db, "historias", "idhistoria, fecha, idmascota");
        for (int i = 1; i <= nAnimals; ++i) {
            const int owner = i <= nOwners ? i - 1 : r.below(nOwners);
            animalOwner[size_t(i)] = owner;
            const int species = r.chance(60) ? 1 : r.chance(80) ? 2 : 3 + r.below(6);
            const int breed = species == 1   ? 1 + r.below(16)
                              : species == 2 ? 17 + r.below(6)
                                             : 23 + species - 3;
            const int since = firstDay + int(std::int64_t(i) * (lastDay - firstDay) / nAnimals);
            a.row()
                .num(i)
                .text(r.pick(mascotasNombres))
                .num(breed)
                .num(species)
                .text(r.pick(colores))
                .text(r.chance(50) ? "Macho" : "Hembra")
                .raw(std::to_string(1 + r.below(40)) + "." + std::to_string(r.below(10)))
                .date(since - r.between(60, 3650))
                .text(r.chance(30) ? "9000" + std::to_string(10000000 + r.below(89999999)) : "")
                .text(r.chance(20) ? "Muy nervioso" : "")
                .text(owners[size_t(owner)])
                .num(r.chance(15) ? 1 : 2)
                .text(r.chance(10) ? "C:\\Fotos\\mascota" + std::to_string(i) + ".jpg" : "")
                .text(r.chance(95) ? "activo" : "inactivo")
                .text(r.chance(20) ? "P-" + std::to_string(r.below(99999)) : "")
                .date(since)
                .end();
            h.row().num(i).date(since).num(i).end();
        }
        done(a);
        done(h);
    }
    // Consultations and reminders.
    {
        std::string cols = "idconsulta, nroconsulta, idhistoria, tipoconsulta, fecha, hora, "
                           "sintomas, diagnostico, "
                           "tratamiento, idmascota, diagnostico2, indicaciones, veterinario";
        for (int i = 1; i <= 16; ++i)
            cols += ", h" + std::to_string(i);
        for (int i = 1; i <= 15; ++i)
            cols += ", q" + std::to_string(i);
        cols += ", tipomascota, recipe, motivo, pcomplementarias, peso, recomendacion";
        Inserter c(db, "consultas", cols);
        Inserter rem(db, "recordatorios",
                     "idrecordatorio, nombre, descripcion, fecha, fecha2, status, idhistoria, "
                     "nrorecordatorio");
        std::vector<int> visits(size_t(nAnimals) + 1, 0);
        int reminders = 0;
        for (int i = 1; i <= nConsultations; ++i) {
            const int animal = 1 + r.below(nAnimals);
            const int day = firstDay + int(std::int64_t(i) * (lastDay - firstDay) / nConsultations);
            const bool lab = r.chance(25);
            c.row()
                .num(i)
                .num(++visits[size_t(animal)])
                .num(animal)
                .text(r.pick(tipos))
                .date(day)
                .raw("'" + twoDigits(8 + r.below(10)) + ":" + twoDigits(r.below(60)) + ":00'")
                .text(r.pick(sintomas))
                .text(r.pick(diagnosticos))
                .text(r.pick(tratamientos))
                .num(animal)
                .text(r.chance(30) ? r.pick(diagnosticos) : "")
                .text(r.chance(50) ? "Volver en 8 días" : "")
                .text(std::string("Dr. ") + r.pick(apellidos));
            for (int k = 0; k < 31; ++k)
                lab ? c.raw(std::to_string(r.below(300)) + "." + std::to_string(r.below(100)))
                    : c.null();
            c.text(r.chance(60) ? "Canino" : "Felino")
                .text(r.chance(40) ? r.pick(tratamientos) : "")
                .text(r.pick(sintomas))
                .text(lab ? "Hematología" : "")
                .raw(std::to_string(1 + r.below(40)) + "." + std::to_string(r.below(10)))
                .text(r.chance(20) ? "Dieta balanceada" : "")
                .end();
            if (r.chance(20)) {
                ++reminders;
                rem.row()
                    .num(reminders)
                    .text("Refuerzo de vacuna")
                    .text("Aplicar refuerzo")
                    .date(day)
                    .date(day + 21 + r.below(340))
                    .text(day + 365 < lastDay ? "aplicado" : "pendiente")
                    .num(animal)
                    .num(reminders)
                    .end();
            }
        }
        done(c);
        done(rem);
    }
    // Invoices with their payments, lines, stock movements and sales-book rows.
    {
        Inserter f(db, "facturas",
                   "nu_factura, fecha, cedula, id_usuario, modo_pago, subtotal, iva, total");
        Inserter pg(db, "pagos",
                    "numero, banco, fecha, monto, nu_factura, tipo_tarjeta, tipo, cedula");
        Inserter v(db, "ventas",
                   "nu_factura, precio, cod_producto, descripcion, nombre_producto, cantidad, "
                   "subtotal, costo");
        Inserter vp(db, "venta_productos", "cod_producto, cantidad, fecha, nu_factura");
        Inserter inv(db, "inventario_fiscal",
                     "cod_producto, entrada, salida, cantidad, total, fecha, costo, nu_factura");
        Inserter sp(
            db, "servicios_proveedores",
            "nu_factura, fecha, cantidad, cod_producto, facturado, apagar, id_usuario, idmascota");
        Inserter lv(
            db, "libro_ventas",
            "id_tipo_transaccion, fecha, nu_operacion, nu_factura, nu_control, nu_nota_debito, "
            "nu_nota_credito, ventas_internas, monto, base_imponible, alicuota, impuesto_iva, "
            "cedulapk, mes");
        // Purchases, as the purchase window stores them (header, lines, the stock
        // movement of each stored product) and the purchase book's row the clerk
        // types for each; quotations, as the quotation window stores them (header
        // and lines stamped with the customer). Three purchases a week from the
        // distributors and one quotation for every ten invoices, spread over the
        // years among the invoices so that every movement keeps its date's order.
        // Their own seed: the rest of the history stays as it was without them.
        Random rp(seed + 1);
        const int nPurchases = years * 156, nQuotations = nInvoices / 10;
        Inserter co(db, "compras",
                    "id_compra, nu_factura, cod_proveedor, fecha, condicion, fecha_vigencia");
        Inserter cp(db, "compras_productos",
                    "id_compra, cod_producto, producto, precio, cantidad, subtotal, exento");
        Inserter lc(db, "libro_compras",
                    "id_proveedor, id_tipo_transaccion, fecha, nu_operacion, nu_factura, "
                    "nu_control, nu_nota_debito, nu_nota_credito, compras_internas, monto, "
                    "base_imponible, alicuota, impuesto_iva");
        Inserter qh(db, "cotizaciones_pc",
                    "nu_cotizacion, fecha, cedula, id_usuario, modo_pago, subtotal, iva, total");
        Inserter ql(db, "cotizaciones",
                    "nu_cotizacion, cedula, nombre, direccion, telefono, precio, cod_producto, "
                    "descripcion, nombre_producto, modo_pago, categoria, iva, cantidad, subtotal, "
                    "garantia, costo, cheque, numero_cheque, banco, iva_final, sub_final, iva_ind, "
                    "iva_ind2, exento, base");
        auto dayOf = [&](int k, int of) {
            return firstDay + int(std::int64_t(k) * (lastDay - firstDay) / of);
        };
        int purchase = 1, quotation = 1;
        auto purchasesUntil = [&](int day) {
            for (; purchase <= nPurchases && dayOf(purchase, nPurchases) <= day; ++purchase) {
                const int when = dayOf(purchase, nPurchases);
                const int supplier = 1 + rp.below(40);
                const std::string code = "P" + std::to_string(100 + supplier);
                // The supplier's invoice numbers grow; no two purchases share one.
                const std::string number = std::to_string(10000 + purchase * 37 + rp.below(37));
                const std::string key = number + "-" + code;
                const bool credit = rp.chance(40);
                co.row()
                    .text(key)
                    .text(number)
                    .text(code)
                    .date(when)
                    .text(credit ? "Credito" : "Contado")
                    .date(credit ? when + 30 : when)
                    .end();
                long base = 0, exempt = 0;
                const int lines = rp.between(6, 20);
                for (int l = 0; l < lines; ++l) {
                    const Product &p = products[size_t(rp.below(nProducts))];
                    const int qty = p.type == 1 ? rp.between(6, 48) : 1;
                    const long line = p.costCents * qty;
                    (p.exempt ? exempt : base) += line;
                    cp.row()
                        .text(key)
                        .text(p.code)
                        .text(p.name)
                        .raw(money(p.costCents))
                        .num(qty)
                        .raw(money(line))
                        .text(p.exempt ? "SI" : "NO")
                        .end();
                    if (p.type == 1)
                        inv.row()
                            .text(p.code)
                            .text("X")
                            .text("")
                            .num(qty)
                            .num(qty + rp.below(200))
                            .date(when)
                            .raw(money(p.costCents))
                            .null()
                            .end();
                }
                const long vat = base * 16 / 100;
                lc.row()
                    .num(supplier)
                    .num(1)
                    .date(when)
                    .text(std::to_string(purchase))
                    .text(number)
                    .text("00-" + number)
                    .text("")
                    .text("")
                    .raw(money(exempt))
                    .raw(money(base + exempt + vat))
                    .raw(money(base))
                    .raw("16")
                    .raw(money(vat))
                    .end();
            }
        };
        auto quotationsUntil = [&](int day) {
            for (; quotation <= nQuotations && dayOf(quotation, nQuotations) <= day; ++quotation) {
                const Owner &o = ownerRows[size_t(rp.below(nOwners))];
                long base = 0, exempt = 0, vat = 0;
                struct Line
                {
                    const Product *p;
                    int qty;
                    long amount, vat;
                };
                std::vector<Line> lines(size_t(rp.between(1, 8)));
                for (Line &l : lines) {
                    l.p = &products[size_t(rp.below(nProducts))];
                    l.qty = l.p->type == 1 ? 1 + rp.below(3) : 1;
                    l.amount = l.p->priceCents * l.qty;
                    l.vat = l.p->exempt ? 0 : l.amount * 16 / 100;
                    (l.p->exempt ? exempt : base) += l.amount;
                    vat += l.vat;
                }
                const long subtotal = base + exempt;
                qh.row()
                    .num(quotation)
                    .date(dayOf(quotation, nQuotations))
                    .text(o.key)
                    .num(1 + rp.below(12))
                    .text("")
                    .raw(money(subtotal))
                    .raw(money(vat))
                    .raw(money(subtotal + vat))
                    .end();
                for (const Line &l : lines)
                    ql.row()
                        .num(quotation)
                        .text(o.key)
                        .text(o.name)
                        .text(o.address)
                        .text(o.phone)
                        .raw(money(l.p->priceCents))
                        .text(l.p->code)
                        .text(l.p->description)
                        .text(l.p->name)
                        .text("")
                        .text(categorias[l.p->category - 1])
                        .raw(l.p->exempt ? "0" : "16")
                        .num(l.qty)
                        .raw(money(l.amount))
                        .text(rp.chance(30) ? "3 meses" : "")
                        .raw(money(l.p->costCents))
                        .null()
                        .text("0")
                        .text("")
                        .raw(money(vat))
                        .raw(money(subtotal))
                        .text(l.p->exempt ? "(E)" : "16")
                        .raw(money(l.vat))
                        .raw(l.p->exempt ? money(l.amount) : "NULL")
                        .raw(l.p->exempt ? "NULL" : money(l.amount))
                        .end();
            }
        };
        int opInMonth = 0, lastMonth = -1;
        for (int n = 1; n <= nInvoices; ++n) {
            const int day = firstDay + int(std::int64_t(n) * (lastDay - firstDay) / nInvoices);
            purchasesUntil(day);
            quotationsUntil(day);
            const std::string date = dateText(day);
            const int month = std::atoi(date.substr(5, 2).c_str());
            opInMonth = month == lastMonth ? opInMonth + 1 : 1;
            lastMonth = month;
            const std::string owner = owners[size_t(r.below(nOwners))];
            long base = 0, exempt = 0;
            for (int l = 0; l < 5; ++l) {
                const Product &p = products[size_t(r.below(nProducts))];
                const int qty = p.type == 1 ? 1 + r.below(3) : 1;
                const long line = p.priceCents * qty;
                (p.exempt ? exempt : base) += line;
                v.row()
                    .num(n)
                    .raw(money(p.priceCents))
                    .text(p.code)
                    .text(p.description)
                    .text(p.name)
                    .num(qty)
                    .raw(money(line))
                    .raw(money(p.costCents))
                    .end();
                vp.row().text(p.code).num(qty).text(date).num(n).end();
                inv.row()
                    .text(p.code)
                    .text("")
                    .text("X")
                    .num(qty)
                    .num(r.below(200))
                    .text(date)
                    .raw(money(p.costCents))
                    .num(n)
                    .end();
                if (p.type == 2)
                    sp.row()
                        .num(n)
                        .text(date)
                        .num(qty)
                        .text(p.code)
                        .raw(money(line))
                        .raw(money(line * 30 / 100))
                        .num(2 + r.below(4))
                        .num(1 + r.below(nAnimals))
                        .end();
            }
            const long vat = base * 16 / 100, total = base + exempt + vat;
            const bool split = r.chance(20);
            const char *kinds[] = {"EF", "TD", "TC", "CH"};
            const std::string kind = kinds[r.below(4)];
            const char *modes[] = {"Efectivo", "Tarjeta Debito", "Tarjeta de Credito", "Cheque"};
            const std::string mode = kind == "EF"   ? modes[0]
                                     : kind == "TD" ? modes[1]
                                     : kind == "TC" ? modes[2]
                                                    : modes[3];
            f.row()
                .num(n)
                .text(date)
                .text(owner)
                .num(1 + r.below(12))
                .text(split ? mode + " + Efectivo" : mode)
                .raw(money(base + exempt))
                .raw(money(vat))
                .raw(money(total))
                .end();
            const long first = split ? total / 2 : total;
            pg.row()
                .text(kind == "EF" ? "0" : std::to_string(100000 + r.below(899999)))
                .text(kind == "EF" ? "" : r.pick(bancos))
                .text(date)
                .raw(money(first))
                .num(n)
                .text(kind == "TC" ? (r.chance(50) ? "VISA" : "MASTER") : "")
                .text(kind)
                .text(owner)
                .end();
            if (split)
                pg.row()
                    .text("0")
                    .text("")
                    .text(date)
                    .raw(money(total - first))
                    .num(n)
                    .text("")
                    .text("EF")
                    .text(owner)
                    .end();
            lv.row()
                .num(1)
                .text(date)
                .num(opInMonth)
                .num(n)
                .num(n)
                .text("")
                .text("")
                .raw(money(exempt)) // the untaxed sales, as the sale books them
                .raw(money(total))
                .raw(money(base))
                .raw("16")
                .raw(money(vat))
                .text(owner)
                .text(twoDigits(month))
                .end();
        }
        purchasesUntil(lastDay);
        quotationsUntil(lastDay);
        done(f);
        done(pg);
        done(v);
        done(vp);
        done(inv);
        done(sp);
        done(lv);
        done(co);
        done(cp);
        done(lc);
        done(qh);
        done(ql);
        db.exec("update nu_cotizacion set numero = " + std::to_string(nQuotations));
    }
    db.exec("update nu_factura set numero = " + std::to_string(nInvoices));
    db.exec("commit");

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const auto &[table, rows] : counts)
        std::printf("%-24s %10ld\n", table.c_str(), rows);
    std::printf("generated %d years in %.1f s\n", years, seconds);
    mysql_close(db.m);
    return 0;
}
