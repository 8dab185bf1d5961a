#pragma once

class QWidget;

// Placing a frame by the size of the screen or of another frame. Sizes and
// positions are twips; a frame's Left and Top count from whatever holds it.
namespace Module_centrar {

// `a \ b` as the windows compute it: each operand rounded to a whole number
// (a half to the even neighbour), the quotient truncated toward zero.
long long divisionEntera(double a, double b);

// The Top that centres a height in a container's height, raised by about a
// sixth of it: CH \ 2 - H \ 2 - (H \ 2) \ 3. Nothing is clamped.
double arribaCentrado(double alturaContenedor, double altura);
// The Left that centres a width: CW \ 2 - W \ 2.
double izquierdaCentrada(double anchoContenedor, double ancho);

// Top, then Left, by the screen's size.
void Centrar_Pantalla(QWidget &marco);
// Left only, by the screen's width; Top stays.
void Centrar_Horizontal(QWidget &marco);
// Top, then Left, by the container's size; where the container stands is not read.
void Centrar_Contenedor(QWidget &marco, const QWidget &contenedor);

} // namespace Module_centrar
