#pragma once

// Makes the catalogue windows known to the window registry: Form_medicamentos,
// Form_vacunas, Form_tiempos and Form_recomendaciones.
void registerCatalogueWindows();
