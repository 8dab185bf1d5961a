#pragma once

#include <QString>

// The reference ranges of the laboratory panel, one column per patient group:
// texts shown as they are written ("5,0" is not "5"), never read as numbers.
namespace RangosLaboratorio {

inline constexpr int filasHematologia = 16;
inline constexpr int filasQuimica = 15;

enum class Panel { Hematologia, Quimica };

struct Rango
{
    const char *bajo;
    const char *alto;
};

// The group's column: 0 "Perro Adulto", 1 "Perro Senil", 2 "Cachorro",
// 3 "Felino Adulto"; -1 for any other text (compared exactly).
int grupo(const QString &texto);

// The range of a row for a group of grupo() >= 0.
Rango rango(Panel panel, int fila, int grupo);

} // namespace RangosLaboratorio
