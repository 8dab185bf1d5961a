#include "ListadoMascotas.h"
#include "Compartidos.h"

#include "CargaListado.h"
#include "Modulo_Abrir.h"

namespace ListadoMascotas {

const QStringList &columnas()
{
    static const QStringList nombres{
        QStringLiteral("idmascota"),        QStringLiteral("mascota"),
        QStringLiteral("fecha_nacimiento"), QStringLiteral("sexo"),
        QStringLiteral("descripcion"),      QStringLiteral("cliente_nombre"),
        QStringLiteral("cliente_apellido"), QStringLiteral("cliente_cedula")};
    return nombres;
}

void cargar(CargaListado &carga)
{
    RecordsetPtr &general = Compartidos::general();
    general = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    RecordsetPtr lista = general;
    lista->open(QStringLiteral(
        "SELECT m.idmascota as idmascota, m.nombre as mascota,m.fnacimiento as "
        "fecha_nacimiento, "
        "m.sexo as sexo,m.descripcion as descripcion, p.nombre as cliente_nombre, p.apellido "
        "as "
        "cliente_apellido, p.cedulapk as cliente_cedula FROM mascotas m,propietarios p where "
        "p.cedulapk=m.cedulafk"));
    carga.total(lista->recordCount());
    const int n = int(columnas().size());
    for (; !lista->eof(); lista->moveNext()) {
        QVariantList fila;
        for (int c = 0; c < n; ++c)
            fila << lista->field(c);
        if (!carga.agregar(fila))
            break;
    }
    if (lista->recordCount() > 0)
        lista->moveFirst();
}

} // namespace ListadoMascotas
