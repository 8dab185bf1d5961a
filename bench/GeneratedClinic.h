#pragma once

// The generated clinic's history, part by part: each part writes its tables
// and leaves what later parts draw from (the products sold and bought, the
// owners who buy and are quoted). The parts draw from one generator in a
// fixed order, so the same seed gives the same rows.
#include "GeneratedRows.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace GeneratedClinic {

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
inline const char *const categorias[] = {"Alimentos", "Medicinas",   "Accesorios", "Vacunas",
                                         "Servicios", "Laboratorio", "Higiene",    "Cirugía"};

// What the parts share: the connection, the draws, the sizes and the span of
// days, what earlier parts made, and each table's rows in the order written.
struct History
{
    GeneratedRows::Db &db;
    GeneratedRows::Random &r;
    std::uint64_t seed;
    int years, nProducts, nOwners, nAnimals, nConsultations, nInvoices;
    int firstDay, lastDay;
    std::vector<Product> products = {};
    std::vector<std::string> owners = {}; // their keys
    std::vector<Owner> ownerRows = {};
    std::vector<std::pair<std::string, long>> counts = {};

    // The table's last rows written and its count kept.
    void done(GeneratedRows::Inserter &ins)
    {
        ins.flush();
        counts.emplace_back(ins.table(), ins.rows());
    }
};

// Staff, species and breeds, the catalogues and the products
// (GeneratedCatalogues.cpp).
void addStaff(History &h);
void addSpeciesAndBreeds(History &h);
void addCatalogues(History &h);
void addProducts(History &h);
// Owners, their animals with their histories, consultations with their
// reminders (GeneratedPatients.cpp).
void addOwners(History &h);
void addAnimals(History &h);
void addConsultations(History &h);
// Invoices with their payments, lines, stock movements and sales-book rows,
// the purchases and quotations among them (GeneratedInvoices.cpp).
void addInvoices(History &h);

} // namespace GeneratedClinic
