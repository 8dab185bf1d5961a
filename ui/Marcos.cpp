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

void mostrar(QWidget &w)
{
    w.show();
    w.raise();
}

} // namespace Marcos
