#pragma once

class QLineEdit;

// The digits-only boxes.
namespace Modulo_SoloNumeros {

// The key code to keep, or 0 to drop the key: the ten digits, "/" and "-",
// Backspace (8) and Enter (13) are kept, everything else is dropped.
int SoloNumeros(int KeyAscii);

// The box holds only the characters SoloNumeros keeps: its text is checked
// whichever way it comes (typed, pasted, dropped), and anything else is left
// out of it. Editing keys (Ctrl+A, Backspace, arrows) work as in any box.
void filtrar(QLineEdit &caja);

} // namespace Modulo_SoloNumeros
