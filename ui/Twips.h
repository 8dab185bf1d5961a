#pragma once

#include <QtGlobal>

class QWidget;

// The windows' own unit: positions and sizes in twips, 15 to a (device
// independent) pixel at 96 dpi. A position written in twips is kept exactly
// on the widget, so that steps smaller than a pixel add up as they do in the
// system's layouts; reading it back gives the kept value as long as the
// widget has not been moved by other means.
namespace Twips {

constexpr int porPixel = 15;

constexpr double desdePixeles(int pixels)
{
    return double(pixels) * porPixel;
}
int aPixeles(double twips);

// The thing that stands for a window on the screen: its MDI sub-window when
// it opens inside the main window, otherwise the window itself.
QWidget &marco(QWidget &w);

double left(const QWidget &w);
double top(const QWidget &w);
double width(const QWidget &w);
double height(const QWidget &w);
void setLeft(QWidget &w, double twips);
void setTop(QWidget &w, double twips);

// The whole screen the widget is on (the primary screen before it has one).
double anchoPantalla(const QWidget &w);
double altoPantalla(const QWidget &w);

} // namespace Twips
