/*
 * Generates purchases and quotations in date order, as far as the day the caller has reached. Two
 * counters remember the next purchase and the next quotation, so successive until() calls continue
 * where the last one stopped and need days that do not go back. Both kinds draw from the one
 * generator m_rp, so adding, removing or reordering a draw changes the rows after it. Rows wait in
 * one Inserter per table until that statement is large enough or is flushed.
 */
#include "PurchasesAndQuotations.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GeneratedClinic {

using namespace GeneratedRows;

// Three purchases a week make 156 a year. The generator starts from h.seed + 1, and the column
// lists here fix the order in which the row chains below must give their values.
PurchasesAndQuotations::PurchasesAndQuotations(History &h, Inserter &inventory)
    : m_h(h), m_inv(inventory), m_rp(h.seed + 1), m_nPurchases(h.years * 156),
      m_nQuotations(h.nInvoices / 10),
      m_co(h.db, "compras",
           "id_compra, nu_factura, cod_proveedor, fecha, condicion, fecha_vigencia"),
      m_cp(h.db, "compras_productos",
           "id_compra, cod_producto, producto, precio, cantidad, subtotal, exento"),
      m_lc(h.db, "libro_compras",
           "id_proveedor, id_tipo_transaccion, fecha, nu_operacion, nu_factura, "
           "nu_control, nu_nota_debito, nu_nota_credito, compras_internas, monto, "
           "base_imponible, alicuota, impuesto_iva"),
      m_qh(h.db, "cotizaciones_pc",
           "nu_cotizacion, fecha, cedula, id_usuario, modo_pago, subtotal, iva, total"),
      m_ql(h.db, "cotizaciones",
           "nu_cotizacion, cedula, nombre, direccion, telefono, precio, cod_producto, "
           "descripcion, nombre_producto, modo_pago, categoria, iva, cantidad, subtotal, "
           "garantia, costo, cheque, numero_cheque, banco, iva_final, sub_final, iva_ind, "
           "iva_ind2, exento, base")
{
}

int PurchasesAndQuotations::dayOf(int k, int of) const
{
    // Spreads k = 1..of evenly over the span, with k = of landing on lastDay: over 3650 days,
    // number 780 of 1560 falls 1825 days after firstDay. The product is taken in 64 bits because
    // it can outgrow an int.
    return m_h.firstDay + int(std::int64_t(k) * (m_h.lastDay - m_h.firstDay) / of);
}

void PurchasesAndQuotations::until(int day)
{
    purchasesUntil(day);
    quotationsUntil(day);
}

// The inventory Inserter is left out because it belongs to the caller, whose own movements go
// through it too.
void PurchasesAndQuotations::done()
{
    m_h.done(m_co);
    m_h.done(m_cp);
    m_h.done(m_lc);
    m_h.done(m_qh);
    m_h.done(m_ql);
}

void PurchasesAndQuotations::purchasesUntil(int day)
{
    // The count is tested first, so with no purchases dayOf is not reached and does not divide by
    // zero.
    for (; m_purchase <= m_nPurchases && dayOf(m_purchase, m_nPurchases) <= day; ++m_purchase) {
        const int when = dayOf(m_purchase, m_nPurchases);
        const int supplier = 1 + m_rp.below(40);
        const std::string code = "P" + std::to_string(100 + supplier);
        // The supplier's invoice numbers grow; no two purchases share one.
        const std::string number = std::to_string(10000 + m_purchase * 37 + m_rp.below(37));
        // Purchase 1 draws its number from 10037 to 10073 and purchase 2 from 10074 to 10110, so
        // the ranges do not meet. The key joins header and lines.
        const std::string key = number + "-" + code;
        const bool credit = m_rp.chance(40);
        m_co.row()
            .text(key)
            .text(number)
            .text(code)
            .date(when)
            .text(credit ? "Credito" : "Contado")
            .date(credit ? when + 30 : when)
            .end();
        long base = 0, exempt = 0;
        const int lines = m_rp.between(6, 20);
        for (int l = 0; l < lines; ++l) {
            const Product &p = m_h.products[size_t(m_rp.below(m_h.nProducts))];
            const int qty = p.type == 1 ? m_rp.between(6, 48) : 1;
            const long line = p.costCents * qty;
            (p.exempt ? exempt : base) += line;
            m_cp.row()
                .text(key)
                .text(p.code)
                .text(p.name)
                .raw(money(p.costCents))
                .num(qty)
                .raw(money(line))
                .text(p.exempt ? "SI" : "NO")
                .end();
            // Products of another type are bought singly and leave no stock movement. The second
            // figure is drawn between qty and qty + 199, not tallied from earlier movements.
            if (p.type == 1)
                m_inv.row()
                    .text(p.code)
                    .text("X")
                    .text("")
                    .num(qty)
                    .num(qty + m_rp.below(200))
                    .date(when)
                    .raw(money(p.costCents))
                    .null()
                    .end();
        }
        // Tax is taken once on the taxable sum and cut to whole cents: a base of 1234 gives 197.
        // The exempt sum goes to compras_internas and is part of monto, but not of base_imponible.
        const long vat = base * 16 / 100;
        m_lc.row()
            .num(supplier)
            .num(1)
            .date(when)
            .text(std::to_string(m_purchase))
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
}

void PurchasesAndQuotations::quotationsUntil(int day)
{
    for (; m_quotation <= m_nQuotations && dayOf(m_quotation, m_nQuotations) <= day;
         ++m_quotation) {
        const Owner &o = m_h.ownerRows[size_t(m_rp.below(m_h.nOwners))];
        long base = 0, exempt = 0, vat = 0;
        struct Line
        {
            const Product *p;
            int qty;
            long amount, vat;
        };
        // The lines are drawn and totalled before any is written, because the header and the line
        // rows alike carry the totals of the whole quotation.
        std::vector<Line> lines(size_t(m_rp.between(1, 8)));
        for (Line &l : lines) {
            l.p = &m_h.products[size_t(m_rp.below(m_h.nProducts))];
            l.qty = l.p->type == 1 ? 1 + m_rp.below(3) : 1;
            l.amount = l.p->priceCents * l.qty;
            // Tax is cut to cents line by line and then summed, unlike in the purchases: two lines
            // of 99 cents give 15 + 15 = 30, where 16% of 198 would give 31.
            l.vat = l.p->exempt ? 0 : l.amount * 16 / 100;
            (l.p->exempt ? exempt : base) += l.amount;
            vat += l.vat;
        }
        const long subtotal = base + exempt;
        m_qh.row()
            .num(m_quotation)
            .date(dayOf(m_quotation, m_nQuotations))
            .text(o.key)
            .num(1 + m_rp.below(12))
            .text("")
            .raw(money(subtotal))
            .raw(money(vat))
            .raw(money(subtotal + vat))
            .end();
        // A line's amount goes to exento or to base, with NULL in the other. Categories count from
        // 1, hence the - 1 into the array.
        for (const Line &l : lines)
            m_ql.row()
                .num(m_quotation)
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
                .text(m_rp.chance(30) ? "3 meses" : "")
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
}

} // namespace GeneratedClinic
