/*
 * Generates the sales history, one invoice after another in date order, writing each sale to all
 * the tables that record it. An invoice draws an owner and five products, adds up taxed and exempt
 * amounts, and then writes its header, its payments and its sales-book row. Purchases and
 * quotations are advanced to the same day before each invoice, through an object that shares the
 * stock-movement inserter. Owners and products must already be in the History.
 */
#include "GeneratedClinic.h"

#include "ClinicWords.h"
#include "PurchasesAndQuotations.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace GeneratedClinic {

using namespace ClinicWords;
using namespace GeneratedRows;

// Indexes h.owners and h.products by draws below nOwners and nProducts, so both lists must hold at
// least that many entries.
void addInvoices(History &h)
{
    Db &db = h.db;
    Random &r = h.r;
    Inserter f(db, "facturas",
               "nu_factura, fecha, cedula, id_usuario, modo_pago, subtotal, iva, total");
    Inserter pg(db, "pagos", "numero, banco, fecha, monto, nu_factura, tipo_tarjeta, tipo, cedula");
    Inserter v(db, "ventas",
               "nu_factura, precio, cod_producto, descripcion, nombre_producto, cantidad, "
               "subtotal, costo");
    Inserter vp(db, "venta_productos", "cod_producto, cantidad, fecha, nu_factura");
    Inserter inv(db, "inventario_fiscal",
                 "cod_producto, entrada, salida, cantidad, total, fecha, costo, nu_factura");
    Inserter sp(
        db, "servicios_proveedores",
        "nu_factura, fecha, cantidad, cod_producto, facturado, apagar, id_usuario, idmascota");
    Inserter lv(db, "libro_ventas",
                "id_tipo_transaccion, fecha, nu_operacion, nu_factura, nu_control, nu_nota_debito, "
                "nu_nota_credito, ventas_internas, monto, base_imponible, alicuota, impuesto_iva, "
                "cedulapk, mes");
    // Receives `inv` so that its stock movements and those of the sales go through one inserter.
    PurchasesAndQuotations documents(h, inv);
    int opInMonth = 0, lastMonth = -1;
    for (int n = 1; n <= h.nInvoices; ++n) {
        // Spreads the invoices evenly and puts the last one on lastDay: with 5000 invoices over
        // 1000 days, number 2500 falls on firstDay + 500. The 64-bit product avoids overflow with
        // large counts.
        const int day = h.firstDay + int(std::int64_t(n) * (h.lastDay - h.firstDay) / h.nInvoices);
        documents.until(day);
        const std::string date = dateText(day);
        // Takes the two month digits from the date text: "2023-07-15" gives 7.
        const int month = std::atoi(date.substr(5, 2).c_str());
        // Numbers the sales-book entries within a month, starting again at 1 when the month
        // changes. The initial -1 matches no month, so the first invoice gets 1.
        opInMonth = month == lastMonth ? opInMonth + 1 : 1;
        lastMonth = month;
        const std::string owner = h.owners[size_t(r.below(h.nOwners))];
        long base = 0, exempt = 0;
        for (int l = 0; l < 5; ++l) {
            const Product &p = h.products[size_t(r.below(h.nProducts))];
            // A service is sold once and takes no draw; an article is sold in ones, twos or
            // threes.
            const int qty = p.type == 1 ? 1 + r.below(3) : 1;
            // The line is added to the exempt or to the taxed sum, never to both.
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
            // The "X" stands in the salida column with entrada left empty, which makes the
            // movement an outgoing one.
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
            // Services also get a row with 30 percent of the line to be paid: a line of 10000
            // cents gives 3000.
            if (p.type == 2)
                sp.row()
                    .num(n)
                    .text(date)
                    .num(qty)
                    .text(p.code)
                    .raw(money(line))
                    .raw(money(line * 30 / 100))
                    .num(2 + r.below(4))
                    .num(1 + r.below(h.nAnimals))
                    .end();
        }
        // Tax falls on the taxed sum alone: 10000 taxed and 2000 exempt give 1600 of tax and a
        // total of 13600.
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
        // The second payment is the remainder, not another half, so odd totals still add up: 13601
        // splits into 6800 and 6801.
        const long first = split ? total / 2 : total;
        // Cash takes number "0" and no bank. Only "TC" gets a card brand.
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
        // The second part is in cash whatever the first was, matching the "+ Efectivo" in the
        // invoice's mode.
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
    // Must precede h.done(inv), since it may still add stock movements. With no invoices the loop
    // never runs and this is the only advance.
    documents.until(h.lastDay);
    h.done(f);
    h.done(pg);
    h.done(v);
    h.done(vp);
    h.done(inv);
    h.done(sp);
    h.done(lv);
    documents.done();
    // Has no where clause, so it sets every row of the table. It comes after documents.done(),
    // when the number of quotations is final.
    db.exec("update nu_cotizacion set numero = " + std::to_string(documents.quotations()));
}

} // namespace GeneratedClinic
