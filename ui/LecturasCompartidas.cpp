/*
 * Copies rows and names out of the shared catalogue snapshots, so that callers keep values and not
 * the recordset. The search for a row and the walk over the users both move the snapshot's own
 * cursor and put it back on the first row; usuario builds on fila and gives its columns types.
 */
#include "LecturasCompartidas.h"

#include "Compartidos.h"
#include "LecturasRegistro.h"

namespace LecturasCompartidas {

std::optional<Fila> fila(const RecordsetPtr &lista, const QString &columna, const QVariant &valor)
{
    // The pointer is tested before it is dereferenced; a hit leaves the cursor on the row copied
    // below.
    if (!lista || !LecturasRegistro::localizar(*lista, columna, valor))
        return std::nullopt;
    Fila f;
    for (const QString &c : lista->columnNames())
        f.insert(c, lista->field(c));
    lista->moveFirst();
    return f;
}

QStringList veterinarios()
{
    QStringList nombres;
    Recordset &u = *Compartidos::usuarios();
    if (!u.isOpen() || u.recordCount() == 0)
        return nombres;
    // The level is compared exactly: "medico" or "Médico" would not be listed.
    for (u.moveFirst(); !u.eof(); u.moveNext())
        if (u.field(QStringLiteral("nivel")).toString() == QLatin1String("Medico"))
            nombres << u.field(QStringLiteral("nombre_usuario")).toString();
    u.moveFirst();
    return nombres;
}

std::optional<Usuario> usuario(const QString &nombre)
{
    const std::optional<Fila> f =
        fila(Compartidos::usuarios(), QStringLiteral("nombre_usuario"), nombre);
    if (!f)
        return std::nullopt;
    auto texto = [&f](const char *c) { return f->value(QString::fromLatin1(c)).toString(); };
    return Usuario{texto("nombre_usuario"),
                   texto("nivel"),
                   texto("dato1"),
                   texto("dato2"),
                   texto("profesion"),
                   texto("clave"),
                   f->value(QStringLiteral("id_usuario")).toInt()};
}

} // namespace LecturasCompartidas
