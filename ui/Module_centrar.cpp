#include "Module_centrar.h"

#include "Twips.h"
#include "WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include <cmath>

namespace Module_centrar {

long long divisionEntera(double a, double b)
{
    // nearbyint rounds a half to the even neighbour in the default mode.
    const long long x = (long long)std::nearbyint(a);
    const long long y = (long long)std::nearbyint(b);
    return x / y; // C++ truncates toward zero, as the windows' division does
}

double arribaCentrado(double alturaContenedor, double altura)
{
    const long long mitad = divisionEntera(altura, 2);
    return double(divisionEntera(alturaContenedor, 2) - mitad - divisionEntera(double(mitad), 3));
}

double izquierdaCentrada(double anchoContenedor, double ancho)
{
    return double(divisionEntera(anchoContenedor, 2) - divisionEntera(ancho, 2));
}

namespace {

// The space a frame is placed in, in twips, and whether it is bounded by its
// top-left corner (everything but a window of its own, on the screen). A
// window loading into the main window has no space yet: the registry places
// it when it opens, so it has none here.
struct Espacio
{
    double ancho = 0, alto = 0;
    bool acotado = false;
    bool ninguno = false;
};

Espacio espacioDe(const QWidget &marco, bool framePorPantalla = false)
{
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(&marco); sub && sub->mdiArea()) {
        const QSize v = sub->mdiArea()->viewport()->size();
        return {Twips::desdePixeles(v.width()), Twips::desdePixeles(v.height()), true};
    }
    if (marco.isWindow()) {
        if (WindowRegistry::areaDeCarga())
            return {0, 0, true, true};
        return {Twips::anchoPantalla(marco), Twips::altoPantalla(marco), false};
    }
    if (framePorPantalla)
        return {Twips::anchoPantalla(marco), Twips::altoPantalla(marco), true};
    const QWidget *p = marco.parentWidget();
    return {Twips::width(*p), Twips::height(*p), true};
}

double acotar(const Espacio &e, double v)
{
    return e.acotado ? std::max(0.0, v) : v;
}

} // namespace

void Centrar_Pantalla(QWidget &marco)
{
    const Espacio e = espacioDe(marco, true);
    if (e.ninguno)
        return;
    Twips::setTop(marco, acotar(e, arribaCentrado(e.alto, Twips::height(marco))));
    Twips::setLeft(marco, acotar(e, izquierdaCentrada(e.ancho, Twips::width(marco))));
}

void Centrar_Horizontal(QWidget &marco)
{
    const Espacio e = espacioDe(marco);
    if (e.ninguno)
        return;
    Twips::setLeft(marco, acotar(e, izquierdaCentrada(e.ancho, Twips::width(marco))));
}

void centrarEnArea(QWidget &subventana, const QSize &area)
{
    const Espacio e{Twips::desdePixeles(area.width()), Twips::desdePixeles(area.height()), true};
    Twips::setTop(subventana, acotar(e, arribaCentrado(e.alto, Twips::height(subventana))));
    Twips::setLeft(subventana, acotar(e, izquierdaCentrada(e.ancho, Twips::width(subventana))));
}

void Centrar_Contenedor(QWidget &marco, const QWidget &contenedor)
{
    Twips::setTop(marco, arribaCentrado(Twips::height(contenedor), Twips::height(marco)));
    Twips::setLeft(marco, izquierdaCentrada(Twips::width(contenedor), Twips::width(marco)));
}

} // namespace Module_centrar
