#pragma once

class QWidget;

// The frames that a window shows over its own controls (search, charge and
// save frames): placed by twips within what holds them, and brought up.
namespace Marcos {

// Size, left and top in twips; the twips position is kept on the widget as
// Twips::setLeft and Twips::setTop keep it.
void colocar(QWidget &w, int left, int top, int width, int height);

// Shown above its siblings.
void mostrar(QWidget &w);

} // namespace Marcos
