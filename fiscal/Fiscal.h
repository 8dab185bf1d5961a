#pragma once

// Makes the fiscal printer's operations known: the actions "Reporte X",
// "Reporte Z", "Documentos pendientes" and "Salida fiscal" that the main
// window runs by name, and the window Form_auditoria.
void registerFiscal();
