#pragma once

class QComboBox;
class QWidget;

// Shared window procedures: placing a window, the slide of a registry
// window's two frames, and refusing typing into a list meant for choosing.
namespace Utilidades {

// Places the window centred across and raised above the middle by about a
// sixth of its height: a window of its own on the screen (nothing clamped), a
// window inside the main window in the main window's visible client area,
// never beyond its top-left corner (Module_centrar).
void Centrar_Formulario(QWidget &ventana);

// Keeps the list's text, says it is for choosing only, and puts the text back.
void Aviso_Solo_Seleccion(QComboBox &lista);

// 3,001 steps: the record frame 3 twips right and the search frame 2 twips
// up each, 9,003 and 6,002 in all. Relative to where the frames stand; the
// caller goes on when the slide is over.
void Deslizar_Adelante(QWidget &marcoDatos, QWidget &marcoBusqueda);
// The same steps the other way, which undoes the forward slide exactly.
void Deslizar_Atras(QWidget &marcoDatos, QWidget &marcoBusqueda);

// Makes every key pressed in the list run Aviso_Solo_Seleccion, as the
// search-by lists do (Tab still moves on).
void soloSeleccion(QComboBox &lista);

} // namespace Utilidades
