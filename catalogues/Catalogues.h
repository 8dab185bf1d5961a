#pragma once

// Makes the catalogue windows known to the window registry: Form_medicamentos,
// Form_vacunas, Form_tiempos, Form_recomendaciones, TipoConsultas and the
// diagnosis sheet Form_Formato_Diagnostico.
void registerCatalogueWindows();
