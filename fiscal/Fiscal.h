#pragma once

// Makes the fiscal printer's operations known: the actions "Reporte X",
// "Reporte Z", "Documentos pendientes" and "Salida fiscal" that the main
// window runs by name, and the window Form_auditoria.
void registerFiscal();

// The main window's fiscal menu items, as the main window runs them: the
// questions asked and what the job met told here, in the boxes; the jobs
// themselves (Modulo_Fiscal, ImpresionFiscal) tell nothing.
namespace MenuFiscal {

// "Reporte X" and "Reporte Z": asked, then the documents stored and not yet
// printed sent first, in their order (the report counts what the books
// hold), asked again when some stay unprinted, then the report printed.
// With the switch off they end silently.
void Reporte_X();
void Reporte_Z();
// Prints the documents stored and not yet printed, in their order, as the
// next fiscal job would; with the switch off it ends silently, as the
// reports do.
void Imprimir_Pendientes();

} // namespace MenuFiscal
