/*
 * Places a frame by twips and lays it over its siblings: mostrar fills its background, then shows
 * it and raises it to the top.
 */
#include "Marcos.h"

#include "Twips.h"

#include <QWidget>

namespace Marcos {

void colocar(QWidget &w, int left, int top, int width, int height)
{
    w.resize(Twips::aPixeles(width), Twips::aPixeles(height));
    Twips::setLeft(w, left);
    Twips::setTop(w, top);
}

void cubrir(QWidget &w)
{
    w.setAutoFillBackground(true);
}

void mostrar(QWidget &w)
{
    cubrir(w);
    w.show();
    w.raise();
}

} // namespace Marcos
