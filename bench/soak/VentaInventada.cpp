#include "VentaInventada.h"

#include <algorithm>
#include <cmath>
#include <random>

VentaInventada VentaInventada::inventar(const Estacion::Opciones &o, int k)
{
    std::mt19937 g(o.semilla * 7919u + quint32(o.estacion) * 104729u + quint32(k));
    const auto al = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    const auto &ps = Clinica::productos();
    VentaInventada v;
    const int n = al(1, 6);
    for (int i = 0; i < n; ++i) {
        const auto &p = ps[size_t(al(0, int(ps.size()) - 1))];
        // Stocked products by weight or fraction now and then, services whole;
        // a discount of a few cents on one line in four.
        const int q = p.tipo == 2 ? 1000 : (al(0, 1) == 0 ? al(1, 4) * 1000 : al(1, 4000));
        const qint64 precio = std::llround(p.precio * 100);
        // The discount leaves the line a cent at least: a line of 0,00 (0,332 x 0,01)
        // leaves a sale of 0,00, which no payment can pay.
        const qint64 maximo = precio - (1000 + q - 1) / q;
        const qint64 d =
            al(0, 3) == 0 ? std::max<qint64>(0, std::min<qint64>(al(1, 50), maximo)) : 0;
        v.lineas << Linea{&p, p.codigo, q, d};
    }
    // A sale whose every line comes to less than a cent is one of 0,00, which
    // no payment can pay (0,002 of a syringe at 0,33, seed 303): its first
    // line is sold a cent's worth. Drawn nothing more, so that the other
    // sales of a seed stay as they were.
    const auto neto = [](const Linea &l) {
        return std::llround(l.producto->precio * 100) - l.descuento;
    };
    if (std::all_of(v.lineas.cbegin(), v.lineas.cend(),
                    [&](const Linea &l) { return neto(l) * l.milesimas < 1000; })) {
        Linea &l = v.lineas.first();
        l.milesimas = int((1000 + neto(l) - 1) / neto(l));
    }
    if (o.conFalla.contains(k))
        v.lineas.insert(al(0, int(v.lineas.size())),
                        Linea{nullptr, Clinica::productoPropio(o.estacion), 1000, 0});
    v.agrupar = al(0, 1) == 1;
    v.clienteNuevo = al(0, 2) == 0;
    v.cliente = v.clienteNuevo ? 700000 + o.estacion * 10000 + k
                               : Clinica::primerCliente + al(0, Clinica::clientesExistentes - 1);
    v.medio = al(0, 3);
    const int azar = al(0, 99);
    v.pendiente = azar < o.pendientes && !o.conFalla.contains(k);
    v.tomar = !v.pendiente && azar >= 100 - o.pendientes;
    // Drawn after the sale's own draws, so that a seed's sales stay as they were.
    const int azarNota = al(0, 99);
    const QString fiscal = o.fiscales.value(k);
    v.nota = fiscal.startsWith(QLatin1String("note-")) ||
             (!v.pendiente && !v.tomar && !o.conFalla.contains(k) && azarNota < o.notas);
    v.azarNota = quint32(al(0, 1 << 30));
    return v;
}
