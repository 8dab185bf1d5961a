#pragma once

#include "GeneratedClinic.h"

namespace GeneratedClinic {

// Purchases, as the purchase window stores them (header, lines, the stock
// movement of each stored product) and the purchase book's row the clerk
// types for each; quotations, as the quotation window stores them (header
// and lines stamped with the customer). Three purchases a week from the
// distributors and one quotation for every ten invoices, spread over the
// years among the invoices so that every movement keeps its date's order.
// Their own seed: the rest of the history stays as it was without them.
class PurchasesAndQuotations
{
public:
    // Their stock movements go to `inventory`, the invoices' own.
    PurchasesAndQuotations(History &h, GeneratedRows::Inserter &inventory);

    // The purchases, then the quotations, dated up to that day.
    void until(int day);
    // Each table's last rows written and its count kept.
    void done();
    int quotations() const { return m_nQuotations; }

private:
    int dayOf(int k, int of) const;
    void purchasesUntil(int day);
    void quotationsUntil(int day);

    History &m_h;
    GeneratedRows::Inserter &m_inv;
    GeneratedRows::Random m_rp;
    const int m_nPurchases, m_nQuotations;
    int m_purchase = 1, m_quotation = 1;
    GeneratedRows::Inserter m_co, m_cp, m_lc, m_qh, m_ql;
};

} // namespace GeneratedClinic
