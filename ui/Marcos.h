#pragma once

class QWidget;

// The frames that a window shows over its own controls (search, charge and
// save frames): placed by twips within what holds them, and brought up.
namespace Marcos {

// Size, left and top in twips; the twips position is kept on the widget as
// Twips::setLeft and Twips::setTop keep it.
void colocar(QWidget &w, int left, int top, int width, int height);

// Paints its own background, so that the controls beneath it do not show
// through; every frame laid over other controls is made so.
void cubrir(QWidget &w);

// Shown above its siblings, covering them.
void mostrar(QWidget &w);

} // namespace Marcos
