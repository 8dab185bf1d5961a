#include "ReferenciasMascota.h"

#include "Formulario_Registro.h"
#include "Modulo_Abrir.h"

using Modulo_Abrir::rs;

namespace ReferenciasMascota {

BusquedaDueno duenoActivo(const QString &clave)
{
    BusquedaDueno b;
    Recordset &r = *rs(QStringLiteral("rs_propietarios"));
    if (!r.isOpen() || r.recordCount() == 0)
        return b;
    // Every owner is compared: the keys as stored, without a string made per
    // row. An owner of another key met on the way clears the names shown.
    const QByteArray texto = clave.toUtf8();
    bool hallado = false;
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        if (r.fieldText(QStringLiteral("cedulapk")) != QUtf8StringView(texto)) {
            b.otroVisto = true;
        } else if (r.fieldText(QStringLiteral("status")) == QUtf8StringView("activo")) {
            hallado = true;
            break;
        }
    }
    if (!hallado) {
        r.moveFirst();
        return b;
    }
    b.activo = Dueno{r.field(QStringLiteral("nombre")).toString(),
                     r.field(QStringLiteral("apellido")).toString()};
    return b;
}

std::optional<Dueno> dueno(const QVariant &cedula)
{
    Recordset &p = *rs(QStringLiteral("rs_propietarios"));
    if (cedula.isNull() ||
        !Formulario_Registro::localizar(p, QStringLiteral("cedulapk"), cedula.toString()))
        return std::nullopt;
    Dueno d{p.field(QStringLiteral("nombre")).toString(),
            p.field(QStringLiteral("apellido")).toString()};
    p.moveFirst();
    return d;
}

QString nombrePorNumero(const QString &variable, const QString &columnaNumero,
                        const QVariant &numero, const QString &columnaNombre)
{
    Recordset &r = *rs(variable);
    if (numero.isNull() || !Formulario_Registro::localizar(r, columnaNumero, numero))
        return QString();
    const QString nombre = r.field(columnaNombre).toString();
    r.moveFirst();
    return nombre;
}

QStringList especies()
{
    QStringList nombres;
    Recordset &r = *rs(QStringLiteral("rs_especies"));
    if (!r.isOpen() || r.recordCount() == 0)
        return nombres;
    for (r.moveFirst(); !r.eof(); r.moveNext())
        nombres << r.field(QStringLiteral("especie")).toString();
    r.moveFirst();
    return nombres;
}

std::optional<QStringList> razasDe(const QString &especie)
{
    QVariant numero;
    Recordset &e = *rs(QStringLiteral("rs_especies"));
    if (Formulario_Registro::localizar(e, QStringLiteral("especie"), especie)) {
        numero = e.field(QStringLiteral("idespeciepk"));
        e.moveFirst();
    }
    Recordset &r = *rs(QStringLiteral("rs_razas"));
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
    Recordset &e = *rs(QStringLiteral("rs_especies"));
    if (!Formulario_Registro::localizar(e, QStringLiteral("especie"), especie))
        return std::nullopt;
    const int numero = e.field(QStringLiteral("idespeciepk")).toInt();
    e.moveFirst();
    return numero;
}

std::optional<int> numeroRaza(const QString &raza, int especie)
{
    Recordset &r = *rs(QStringLiteral("rs_razas"));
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

} // namespace ReferenciasMascota
