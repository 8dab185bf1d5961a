/*
 * Generates owners, their animals and the consultations, in that order, since each step refers to
 * the ids of the one before. Owner keys are kept in the History so that animals and invoices can
 * point at real owners. Animals are numbered from 1 and share their number with their clinical
 * history, which lets consultations use one draw for both. Dates are spread evenly from firstDay
 * to lastDay by row number, so ids and dates rise together.
 */
#include "GeneratedClinic.h"

#include "ClinicWords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GeneratedClinic {

using namespace ClinicWords;
using namespace GeneratedRows;

void addOwners(History &h)
{
    Db &db = h.db;
    Random &r = h.r;
    Inserter o(db, "propietarios",
               "cedulapk, nombre, apellido, ocupacion, direccionh, direcciont, tlfcasa, "
               "tlftrabajo, telf_cel, email, notas, status, fecha_ingreso, tipo_precio");
    for (int i = 0; i < h.nOwners; ++i) {
        // The second draw splits the remaining tenth: about 90 percent V, 5 percent E and 5
        // percent J.
        const char letter = r.chance(90) ? 'V' : r.chance(50) ? 'E' : 'J';
        // Every owner has a band of 1000 numbers, so keys cannot collide: i = 2 with a draw of 45
        // gives 3002045 after the letter.
        const std::string key =
            std::string(1, letter) + "-" + std::to_string(3000000 + i * 1000 + r.below(1000));
        const std::string name = r.pick(nombres), surname = r.pick(apellidos);
        // Address and phone start empty and are filled by assignments inside the chain below, so
        // the kept copy holds exactly what the table got.
        Owner row{key, name + " " + surname, "", ""};
        // Dates start on firstDay, as i begins at 0. The last column is 1 for 85 percent outright;
        // the rest draw from 1 to 4 and can land on 1 again, which makes nearly 89 percent.
        o.row()
            .text(key)
            .text(name)
            .text(surname)
            .text(r.pick(ocupaciones))
            .text(row.address = std::string(r.pick(calles)) + ", casa " +
                                std::to_string(1 + r.below(200)) + ", Valencia")
            .text("")
            .text(row.phone = "0241-" + std::to_string(8000000 + r.below(999999)))
            .text(r.chance(40) ? "0241-" + std::to_string(8000000 + r.below(999999)) : "")
            .text("0412-" + std::to_string(1000000 + r.below(8999999)))
            .text(r.chance(60) ? "cliente" + std::to_string(i) + "@correo.com" : "")
            .text(r.chance(10) ? "Cliente frecuente" : "")
            .text(r.chance(97) ? "activo" : "inactivo")
            .date(h.firstDay + int(std::int64_t(i) * (h.lastDay - h.firstDay) / h.nOwners))
            .num(1 + (r.chance(85) ? 0 : r.below(4)))
            .end();
        // Both lists are filled after the chain has completed `row`, and they stay in the same
        // order, so one index means the same owner in each.
        h.owners.push_back(key);
        h.ownerRows.push_back(row);
    }
    h.done(o);
}

void addAnimals(History &h)
{
    Db &db = h.db;
    Random &r = h.r;
    Inserter a(db, "mascotas",
               "idmascota, nombre, idrazafk, idespeciefk, color, sexo, peso, fnacimiento, chip, "
               "descripcion, cedulafk, pedigri, foto, status, placa, fecha_ingreso");
    // Each animal gets one history, opened on its entry date.
    Inserter histories(db, "historias", "idhistoria, fecha, idmascota");
    for (int i = 1; i <= h.nAnimals; ++i) {
        // The first animals go one to each owner and the rest to random ones. With 100 owners,
        // animal 100 belongs to index 99 and animal 101 to a draw, so no owner is without an
        // animal as long as there are at least as many animals as owners.
        const int owner = i <= h.nOwners ? i - 1 : r.below(h.nOwners);
        // Chained draws give about 60 percent species 1, 32 percent species 2 (80 of the remaining
        // 40) and 8 percent spread over 3 to 8.
        const int species = r.chance(60) ? 1 : r.chance(80) ? 2 : 3 + r.below(6);
        // Must match the ids that addSpeciesAndBreeds assigns: 1 to 16 for species 1, 17 to 22 for
        // species 2, then one breed for each other species, so species 5 gives 25.
        const int breed = species == 1   ? 1 + r.below(16)
                          : species == 2 ? 17 + r.below(6)
                                         : 23 + species - 3;
        const int since = h.firstDay + int(std::int64_t(i) * (h.lastDay - h.firstDay) / h.nAnimals);
        // The birth date is counted back from the entry date, so an animal is never entered before
        // it was born.
        a.row()
            .num(i)
            .text(r.pick(mascotasNombres))
            .num(breed)
            .num(species)
            .text(r.pick(colores))
            .text(r.chance(50) ? "Macho" : "Hembra")
            .raw(std::to_string(1 + r.below(40)) + "." + std::to_string(r.below(10)))
            .date(since - r.between(60, 3650))
            .text(r.chance(30) ? "9000" + std::to_string(10000000 + r.below(89999999)) : "")
            .text(r.chance(20) ? "Muy nervioso" : "")
            .text(h.owners[size_t(owner)])
            .num(r.chance(15) ? 1 : 2)
            .text(r.chance(10) ? "C:\\Fotos\\mascota" + std::to_string(i) + ".jpg" : "")
            .text(r.chance(95) ? "activo" : "inactivo")
            .text(r.chance(20) ? "P-" + std::to_string(r.below(99999)) : "")
            .date(since)
            .end();
        histories.row().num(i).date(since).num(i).end();
    }
    h.done(a);
    h.done(histories);
}

// Animals have to exist first: the draws assume ids from 1 to nAnimals.
void addConsultations(History &h)
{
    Db &db = h.db;
    Random &r = h.r;
    std::string cols = "idconsulta, nroconsulta, idhistoria, tipoconsulta, fecha, hora, "
                       "sintomas, diagnostico, "
                       "tratamiento, idmascota, diagnostico2, indicaciones, veterinario";
    // Adds h1 to h16 and q1 to q15, 31 columns in all, the number the value loop below must
    // supply.
    for (int i = 1; i <= 16; ++i)
        cols += ", h" + std::to_string(i);
    for (int i = 1; i <= 15; ++i)
        cols += ", q" + std::to_string(i);
    cols += ", tipomascota, recipe, motivo, pcomplementarias, peso, recomendacion";
    Inserter c(db, "consultas", cols);
    Inserter rem(db, "recordatorios",
                 "idrecordatorio, nombre, descripcion, fecha, fecha2, status, idhistoria, "
                 "nrorecordatorio");
    // One place more than there are animals, because ids start at 1 and index 0 stays unused.
    std::vector<int> visits(size_t(h.nAnimals) + 1, 0);
    int reminders = 0;
    for (int i = 1; i <= h.nConsultations; ++i) {
        const int animal = 1 + r.below(h.nAnimals);
        const int day =
            h.firstDay + int(std::int64_t(i) * (h.lastDay - h.firstDay) / h.nConsultations);
        // Drawn once per consultation, so the 31 values are either all present or all null, and
        // pcomplementarias agrees with them.
        const bool lab = r.chance(25);
        // The increment happens before use, so an animal's first visit is number 1. The time goes
        // in raw with its own quotes and falls between 08:00 and 17:59. The row stays open at the
        // end of this chain.
        c.row()
            .num(i)
            .num(++visits[size_t(animal)])
            .num(animal)
            .text(r.pick(tipos))
            .date(day)
            .raw("'" + twoDigits(8 + r.below(10)) + ":" + twoDigits(r.below(60)) + ":00'")
            .text(r.pick(sintomas))
            .text(r.pick(diagnosticos))
            .text(r.pick(tratamientos))
            .num(animal)
            .text(r.chance(30) ? r.pick(diagnosticos) : "")
            .text(r.chance(50) ? "Volver en 8 días" : "")
            .text(std::string("Dr. ") + r.pick(apellidos));
        // Null columns take no draws, so consultations with and without results use up different
        // amounts of the random sequence.
        for (int k = 0; k < 31; ++k)
            lab ? c.raw(std::to_string(r.below(300)) + "." + std::to_string(r.below(100)))
                : c.null();
        // Goes on with the row begun above; end() closes it only here, after the last column.
        c.text(r.chance(60) ? "Canino" : "Felino")
            .text(r.chance(40) ? r.pick(tratamientos) : "")
            .text(r.pick(sintomas))
            .text(lab ? "Hematología" : "")
            .raw(std::to_string(1 + r.below(40)) + "." + std::to_string(r.below(10)))
            .text(r.chance(20) ? "Dieta balanceada" : "")
            .end();
        // About one consultation in five leaves a reminder, due 21 to 360 days later. It is marked
        // applied only when the visit plus 365 days is still before lastDay, so an applied
        // reminder always has a due date inside the generated span.
        if (r.chance(20)) {
            ++reminders;
            rem.row()
                .num(reminders)
                .text("Refuerzo de vacuna")
                .text("Aplicar refuerzo")
                .date(day)
                .date(day + 21 + r.below(340))
                .text(day + 365 < h.lastDay ? "aplicado" : "pendiente")
                .num(animal)
                .num(reminders)
                .end();
        }
    }
    h.done(c);
    h.done(rem);
}

} // namespace GeneratedClinic
