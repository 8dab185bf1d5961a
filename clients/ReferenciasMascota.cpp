#include "ReferenciasMascota.h"
#include "ClientesDatos.h"

#include "LecturasRegistro.h"
#include "ListaCatalogo.h"

namespace ReferenciasMascota {

BusquedaDueno duenoActivo(const QString &clave)
{
    // The owner of the key, read by it, and whether any other owner is
    // stored: the walk over every owner that this stands for meets another
    // owner whenever there is one, and then clears the names shown.
    BusquedaDueno b;
    for (const Propietarios::Propietario &p : ClientesDatos::propietarioYOtro(clave)) {
        // The keys compared exactly: the database's comparison ignores case.
        if (p.cedula != clave)
            b.otroVisto = true;
        else if (p.status == QStringLiteral("activo"))
            b.activo = Dueno{p.nombre, p.apellido};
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

std::optional<QStringList> razasDe(const QString &especie)
{
    const std::optional<ListaCatalogo::Fila> e = ListaCatalogo::especies.filaDeNombre(especie);
    if (ListaCatalogo::razas.vacia() || !e || e->numero.isNull())
        return std::nullopt;
    QStringList nombres;
    for (const ListaCatalogo::Fila &r :
         ListaCatalogo::razas.filas(QStringLiteral("idespeciepk"), e->numero))
        nombres << r.valor("raza").toString();
    return nombres;
}

std::optional<int> numeroEspecie(const QString &especie)
{
    const std::optional<ListaCatalogo::Fila> e = ListaCatalogo::especies.filaDeNombre(especie);
    return e ? std::optional<int>(e->numero.toInt()) : std::nullopt;
}

std::optional<int> numeroRaza(const QString &raza, int especie)
{
    for (const ListaCatalogo::Fila &r :
         ListaCatalogo::razas.filas(QStringLiteral("idespeciepk"), especie))
        if (r.valor("raza").toString() == raza)
            return r.numero.toInt();
    return std::nullopt;
}

std::optional<Raza> raza(int numero)
{
    const std::optional<ListaCatalogo::Fila> f = ListaCatalogo::razas.fila(numero);
    if (!f)
        return std::nullopt;
    const std::optional<ListaCatalogo::Fila> e =
        ListaCatalogo::especies.fila(f->valor("idespeciepk"));
    return Raza{f->valor("raza").toString(), f->valor("descripcion").toString(),
                e ? std::optional<QString>(e->nombre) : std::nullopt};
}

} // namespace ReferenciasMascota
