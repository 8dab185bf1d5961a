#include "Module_centrar.h"

#include "Twips.h"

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

void Centrar_Pantalla(QWidget &marco)
{
    Twips::setTop(marco, arribaCentrado(Twips::altoPantalla(marco), Twips::height(marco)));
    Twips::setLeft(marco, izquierdaCentrada(Twips::anchoPantalla(marco), Twips::width(marco)));
}

void Centrar_Horizontal(QWidget &marco)
{
    Twips::setLeft(marco, izquierdaCentrada(Twips::anchoPantalla(marco), Twips::width(marco)));
}

void Centrar_Contenedor(QWidget &marco, const QWidget &contenedor)
{
    Twips::setTop(marco, arribaCentrado(Twips::height(contenedor), Twips::height(marco)));
    Twips::setLeft(marco, izquierdaCentrada(Twips::width(contenedor), Twips::width(marco)));
}

} // namespace Module_centrar
