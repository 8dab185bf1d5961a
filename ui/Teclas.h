#pragma once

class QEvent;
class QKeyEvent;

namespace Teclas {

// Return or the keypad's Enter.
bool esEnter(const QKeyEvent *k);
// A key press of Return or Enter (any other event is not).
bool esEnter(const QEvent *e);

} // namespace Teclas
