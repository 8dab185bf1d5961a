#pragma once

class QWidget;

// The digits-only key filter.
namespace Modulo_SoloNumeros {

// The key code to keep, or 0 to drop the key: the ten digits, "/" and "-",
// Backspace (8) and Enter (13) are kept, everything else is dropped.
int SoloNumeros(int KeyAscii);

// Runs every typed character of the box through SoloNumeros, as the boxes
// that take only numbers do. Keys that type nothing (arrows, Delete) pass.
void filtrar(QWidget &caja);

} // namespace Modulo_SoloNumeros
