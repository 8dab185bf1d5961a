#pragma once

class QSize;
class QWidget;

// Placing a frame by the size of the screen or of another frame. Sizes and
// positions are twips; a frame's Left and Top count from whatever holds it.
// A window inside the main window is placed in the main window's visible
// client area and a frame inside a window in that window, never beyond
// their top-left corner: what is larger than its space starts at the corner
// and the space scrolls to the rest. Only a window of its own is placed by
// the screen.
namespace Module_centrar {

// `a \ b` as the windows compute it: each operand rounded to a whole number
// (a half to the even neighbour), the quotient truncated toward zero.
long long divisionEntera(double a, double b);

// The Top that centres a height in a container's height, raised by about a
// sixth of it: CH \ 2 - H \ 2 - (H \ 2) \ 3. Nothing is clamped.
double arribaCentrado(double alturaContenedor, double altura);
// The Left that centres a width: CW \ 2 - W \ 2.
double izquierdaCentrada(double anchoContenedor, double ancho);

// Top, then Left, by the size of the frame's space (see above); a frame inside
// a window by the screen's size, not beyond the window's top-left corner.
void Centrar_Pantalla(QWidget &marco);
// Left only, by the width of the frame's space; Top stays.
void Centrar_Horizontal(QWidget &marco);
// A window in the main window's client area: centred, not beyond its top-left
// corner. The window registry places every child so when it opens.
void centrarEnArea(QWidget &subventana, const QSize &area);
// Top, then Left, by the container's size; where the container stands is not read.
void Centrar_Contenedor(QWidget &marco, const QWidget &contenedor);

} // namespace Module_centrar
