#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The small clinic the soak sells from: the same on the server (seeded by the
// coordinator) and in the workstations (which choose their sales from it).
// Prices carry odd cents (x,99, 3,33, 1,20) and are sold in quantities with
// three decimals, so that nearly every line and every VAT amount is rounded:
// the fiscal printer's totals are still compared with the stored ones to the
// cent.
namespace Clinica {

struct Producto
{
    QString codigo, descripcion;
    double precio;
    bool exento;
    int categoria; // 1 vaccines, 2 services, 6 materials and medicines
    int tipo;      // 1 stocked, 2 service
};

inline const std::vector<Producto> &productos()
{
    static const std::vector<Producto> p = {
        {"P01", "VACUNA RABIA", 12.99, false, 1, 1},  {"P02", "PIPETA", 3.33, false, 1, 1},
        {"P03", "TORUNDA", 1.20, false, 1, 1},        {"P04", "ALIMENTO 2KG", 0.99, true, 1, 1},
        {"P05", "SHAMPOO", 6.47, false, 1, 1},        {"M01", "GASA ESTERIL", 1.01, true, 6, 1},
        {"M02", "JERINGA", 0.33, false, 6, 1},        {"M03", "ANTIBIOTICO", 9.99, false, 6, 1},
        {"M04", "ALGODON", 2.05, true, 6, 1},         {"S01", "BANO", 20.01, false, 2, 2},
        {"S02", "CORTE DE PELO", 29.99, false, 2, 2}, {"S03", "CONSULTA", 25.00, true, 2, 2},
    };
    return p;
}

// Each workstation's own stocked product: only the sales with a fault on
// their schedule carry it, so that a lock held on its row stops that one
// acceptance and no other.
inline QString productoPropio(int estacion)
{
    return QStringLiteral("W%1").arg(estacion, 2, 10, QLatin1Char('0'));
}

constexpr double existenciaInicial = 100000;
constexpr int clientesExistentes = 30; // V-5000 … V-5029, each with one animal
constexpr int primerCliente = 5000;
constexpr int primeraFactura = 1000; // the counter before the soak
// The workstations' own users (the logged-in user of workstation i is
// usuarioBase + i); the providers of services are 901 and 902.
constexpr int usuarioBase = 910;
inline const QStringList proveedores = {QStringLiteral("Ana"), QStringLiteral("Beto")};

} // namespace Clinica
