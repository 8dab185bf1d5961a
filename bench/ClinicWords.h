/*
 * Holds the fixed word lists that the row generators pick from at random to fill text columns.
 * They are defined inline so that several source files can include them and share one definition.
 * The generators index into them, so reordering or rewording a list changes the rows that a given
 * seed produces.
 */
#pragma once

// The words the generated clinic's rows are drawn from: people, animals,
// consultations, banks and products.
namespace ClinicWords {

// Drawn for staff and for owners, each time paired with a surname from `apellidos`.
inline const char *nombres[] = {
    "José",      "María",   "Luis",      "Carmen",    "Carlos",   "Ana",      "Jesús",   "Rosa",
    "Miguel",    "Luisa",   "Pedro",     "Elena",     "Rafael",   "Gabriela", "Andrés",  "Isabel",
    "Manuel",    "Daniela", "Francisco", "Valentina", "Antonio",  "Sofía",    "Juan",    "Mariana",
    "Alejandro", "Lucía",   "Ricardo",   "Patricia",  "Fernando", "Beatriz",  "Eduardo", "Yolanda",
    "Ramón",     "Inés",    "Héctor",    "Nuria",     "Óscar",    "Begoña",   "Iñaki",   "Ángela"};
// Besides people's surnames, these complete the suppliers' names after "Distribuidora" and the
// veterinarians' after "Dr.".
inline const char *apellidos[] = {
    "González", "Rodríguez", "Pérez",  "Hernández", "García",   "Martínez", "López",
    "Sánchez",  "Ramírez",   "Torres", "Díaz",      "Morales",  "Rojas",    "Vargas",
    "Castillo", "Gutiérrez", "Romero", "Mendoza",   "Álvarez",  "Silva",    "Núñez",
    "Medina",   "Acosta",    "Peña",   "Quintero",  "Briceño",  "Salazar",  "Contreras",
    "Ortega",   "Carrasco",  "Ibáñez", "Muñoz",     "Zambrano", "Paredes",  "Fuentes",
    "Cordero",  "Villalobos"};
inline const char *ocupaciones[] = {"Docente",  "Ingeniero",  "Comerciante", "Abogada",
                                    "Médico",   "Estudiante", "Contador",    "Enfermera",
                                    "Chofer",   "Arquitecta", "Jubilado",    "Administradora",
                                    "Mecánico", "Periodista", "Agricultor"};
// Only the start of an address: the callers append the rest, such as ", Valencia", ", Zona
// Industrial" or a house number, so an entry must not end in a comma.
inline const char *calles[] = {"Av. Bolívar",     "Calle Sucre",      "Av. Miranda",
                               "Calle Páez",      "Urb. Los Pinos",   "Av. Las Delicias",
                               "Calle El Carmen", "Urb. La Floresta", "Av. Universidad",
                               "Sector La Ceiba", "Calle Real",       "Urb. El Paraíso"};
// Drawn without regard to the animal's species or sex.
inline const char *mascotasNombres[] = {
    "Firulais", "Luna",   "Max",  "Rocky",     "Toby",   "Nala",   "Simba",   "Lola",
    "Coco",     "Bruno",  "Kira", "Thor",      "Canela", "Pelusa", "Manchas", "Chispa",
    "Oreo",     "Frida",  "Zeus", "Mía",       "Tommy",  "Bella",  "Negro",   "Princesa",
    "Tango",    "Pancho", "Niño", "Chocolate", "Loki",   "Maya"};
inline const char *colores[] = {"Negro", "Blanco", "Marrón",   "Dorado",         "Atigrado",
                                "Gris",  "Crema",  "Tricolor", "Blanco y negro", "Canela"};
// A consultation draws from this list twice, for its symptoms and for its reason, so the two texts
// can differ.
inline const char *sintomas[] = {"Vómitos desde hace dos días",
                                 "Decaimiento y falta de apetito",
                                 "Cojera del miembro posterior derecho",
                                 "Prurito intenso en orejas",
                                 "Diarrea con moco",
                                 "Tos seca nocturna",
                                 "Control de rutina",
                                 "Herida en almohadilla",
                                 "Caída de pelo en zonas",
                                 "Secreción ocular",
                                 "Fiebre y temblores",
                                 "Dificultad para orinar"};
// Each consultation gets one, and about 30 in 100 get a second, drawn separately, which can repeat
// the first.
inline const char *diagnosticos[] = {
    "Gastroenteritis",        "Otitis externa",        "Dermatitis alérgica", "Traqueobronquitis",
    "Parasitosis intestinal", "Conjuntivitis",         "Esguince leve",       "Cistitis",
    "Paciente sano",          "Piodermia superficial", "Hemoparásitos",       "Obesidad"};
// Serves three columns: a consultation's treatment, its optional prescription and a medicine's
// indication.
inline const char *tratamientos[] = {
    "Dieta blanda por 3 días e hidratación", "Limpieza ótica y gotas cada 12 horas",
    "Antihistamínico oral por 7 días",       "Antibiótico oral por 10 días",
    "Desparasitación y control en 15 días",  "Colirio cada 8 horas",
    "Reposo y antiinflamatorio por 5 días",  "Baños medicados semanales"};
// Written as they stand into a consultation's tipoconsulta, as text and not as an id of the
// catalogue that addCatalogues fills.
inline const char *tipos[] = {"consulta", "control", "emergecia", "vacunacion", "peluqueria"};
// Used for payments other than cash; a cash payment is written with an empty bank.
inline const char *bancos[] = {"Banco de Venezuela", "Banesco",      "Mercantil",
                               "Provincial",         "Bicentenario", "Exterior"};
// The position carries meaning in addProducts, which draws an index below 20. Entries 0 and 1, the
// foods, are exempt from tax; 0 to 13 are goods with stock; 14 onwards, from "Consulta general",
// are services. A new or moved entry needs those bounds changed with it.
inline const char *productosBase[] = {
    "Alimento seco adulto", "Alimento cachorro",       "Antipulgas pipeta", "Champú medicado",
    "Collar antipulgas",    "Desparasitante tabletas", "Vitaminas jarabe",  "Arena sanitaria",
    "Correa de nylon",      "Juguete de goma",         "Cama acolchada",    "Comedero acero",
    "Vacuna séxtuple",      "Vacuna antirrábica",      "Consulta general",  "Baño y corte",
    "Ecografía abdominal",  "Hematología completa",    "Cirugía menor",     "Limpieza dental"};

} // namespace ClinicWords
