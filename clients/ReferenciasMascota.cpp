#include "ReferenciasMascota.h"
#include "ClientesDatos.h"
#include "Compartidos.h"

#include "LecturasCompartidas.h"
#include "LecturasRegistro.h"

namespace ReferenciasMascota {

BusquedaDueno duenoActivo(const QString &clave)
{
    // The owner of the key, read by it, and whether any other owner is
    // stored: the walk over every owner that this stands for meets another
    // owner whenever there is one, and then clears the names shown.
    BusquedaDueno b;
    RecordsetPtr r = ClientesDatos::propietarioYOtro(clave);
    for (; !r->eof(); r->moveNext()) {
        // The keys compared exactly: the database's comparison ignores case.
        if (r->field(QStringLiteral("cedulapk")).toString() != clave)
            b.otroVisto = true;
        else if (r->field(QStringLiteral("status")).toString() == QStringLiteral("activo"))
            b.activo = Dueno{r->field(QStringLiteral("nombre")).toString(),
                             r->field(QStringLiteral("apellido")).toString()};
    }
    return b;
}

std::optional<Dueno> dueno(const QVariant &cedula)
{
    if (cedula.isNull())
        return std::nullopt;
    const RecordsetPtr p = LecturasRegistro::filaExacta(
        QStringLiteral("propietarios"), QStringLiteral("cedulapk"), cedula.toString());
    if (!p)
        return std::nullopt;
    return Dueno{p->field(QStringLiteral("nombre")).toString(),
                 p->field(QStringLiteral("apellido")).toString()};
}

QStringList especies()
{
    return Compartidos::nombres(Compartidos::especies(), QStringLiteral("especie"));
}

std::optional<QStringList> razasDe(const QString &especie)
{
    QVariant numero;
    Recordset &e = *Compartidos::especies();
    if (LecturasRegistro::localizar(e, QStringLiteral("especie"), especie)) {
        numero = e.field(QStringLiteral("idespeciepk"));
        e.moveFirst();
    }
    Recordset &r = *Compartidos::razas();
    if (!r.isOpen() || r.recordCount() == 0 || numero.isNull())
        return std::nullopt;
    QStringList nombres;
    for (r.moveFirst(); !r.eof(); r.moveNext())
        if (r.field(QStringLiteral("idespeciepk")).toInt() == numero.toInt() &&
            !r.field(QStringLiteral("idespeciepk")).isNull())
            nombres << r.field(QStringLiteral("raza")).toString();
    r.moveFirst();
    return nombres;
}

std::optional<int> numeroEspecie(const QString &especie)
{
    Recordset &e = *Compartidos::especies();
    if (!LecturasRegistro::localizar(e, QStringLiteral("especie"), especie))
        return std::nullopt;
    const int numero = e.field(QStringLiteral("idespeciepk")).toInt();
    e.moveFirst();
    return numero;
}

std::optional<int> numeroRaza(const QString &raza, int especie)
{
    Recordset &r = *Compartidos::razas();
    if (!r.isOpen() || r.recordCount() == 0)
        return std::nullopt;
    std::optional<int> numero;
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        const QVariant de = r.field(QStringLiteral("idespeciepk"));
        if (r.field(QStringLiteral("raza")).toString() == raza && !de.isNull() &&
            de.toInt() == especie) {
            numero = r.field(QStringLiteral("idrazapk")).toInt();
            break;
        }
    }
    r.moveFirst();
    return numero;
}

QString nombreRaza(const QVariant &numero)
{
    return Compartidos::nombreDeNumero(Compartidos::razas(), QStringLiteral("idrazapk"),
                                       QStringLiteral("raza"), numero);
}

QString nombreEspecie(const QVariant &numero)
{
    return Compartidos::nombreDeNumero(Compartidos::especies(), QStringLiteral("idespeciepk"),
                                       QStringLiteral("especie"), numero);
}

std::optional<Especie> especie(int numero)
{
    const auto f =
        LecturasCompartidas::fila(Compartidos::especies(), QStringLiteral("idespeciepk"), numero);
    if (!f)
        return std::nullopt;
    return Especie{f->value(QStringLiteral("especie")).toString(),
                   f->value(QStringLiteral("descripcion")).toString()};
}

std::optional<Raza> raza(int numero)
{
    const auto f =
        LecturasCompartidas::fila(Compartidos::razas(), QStringLiteral("idrazapk"), numero);
    if (!f)
        return std::nullopt;
    const QVariant de = f->value(QStringLiteral("idespeciepk"));
    const std::optional<Especie> e = de.isNull() ? std::nullopt : especie(de.toInt());
    return Raza{f->value(QStringLiteral("raza")).toString(),
                f->value(QStringLiteral("descripcion")).toString(),
                e ? std::optional<QString>(e->nombre) : std::nullopt};
}

bool razaListada(const QString &nombre)
{
    return LecturasCompartidas::fila(Compartidos::razas(), QStringLiteral("raza"), nombre)
        .has_value();
}

} // namespace ReferenciasMascota
