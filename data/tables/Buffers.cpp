/*
 * Reads and writes the workstation's temporary tables, each function sending a single statement
 * with bound values over Conexion_Local. The lines' state lives in the table itself: `guardado` is
 * null while a document is being built, starts with "incierta " when its outcome is unknown, and
 * holds any other text once stored. The stamping functions write that state and the totals, and
 * the query functions read it back. The kept print jobs follow a similar pattern, with flags set
 * on a row until it is deleted.
 */
#include "Buffers.h"

#include "Modulo_Abrir.h"

using Modulo_Abrir::Conexion_Local;
using Modulo_Abrir::ejecutar;

namespace Buffers {

namespace {

// Makes a null and an empty text the same to the caller, so that a `previo` cleared by
// quitarPrevio() reads back as empty.
QString textoCampo(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

void ponerMascota(const QString &ventana, const QString &mascota)
{
    // The result is not looked at, here or in the other updates and deletes: a window with no rows
    // is no error.
    ejecutar(Conexion_Local, QStringLiteral("update temp_venta set mascota=? where ventana=?"),
             {mascota, ventana});
}

void sellarCliente(const QString &ventana, const Cliente &c, const QString &modoPago)
{
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_venta set cedula=?,nombre=?,direccion=?,telefono=?,"
                            "modo_pago=? where ventana=?"),
             {c.cedula, c.nombre, c.direccion, c.telefono, modoPago, ventana});
}

void sellarFactura(const QString &ventana, const Factura &f)
{
    const Cliente &c = f.cliente;
    // cpago='Contado' is the mark facturaSinEstampa() searches for. `guardado` is not written
    // here, so lines without a stamp are found by that function until estampar() gives them one.
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_venta set cedula=?,nombre=?,direccion=?,telefono=?,"
                            "modo_pago=?,numero_cheque=?,banco=?,sub_final=?,iva_final=?,"
                            "cpago='Contado',nu_factura=? where ventana=?"),
             {c.cedula, c.nombre, c.direccion, c.telefono, f.modoPago, f.numeroCheque,
              f.bancoCheque, f.subtotal, f.iva, f.numero, ventana});
}

void sellarPorCobrar(const QString &ventana, const PorCobrar &p)
{
    const Cliente &c = p.cliente;
    // The stamp goes in with the totals in one statement, so no separate estampar() call is needed
    // for estampa() to find these lines. Neither `cpago` nor `nu_factura` is touched.
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_venta set cedula=?,nombre=?,direccion=?,telefono=?,"
                            "modo_pago=?,numero_cheque=?,banco=?,sub_final=?,iva_final=?,"
                            "guardado=? where ventana=?"),
             {c.cedula, c.nombre, c.direccion, c.telefono, QStringLiteral(""), p.numeroCheque,
              p.bancoCheque, p.subtotal, p.iva, p.guardado, ventana});
}

void sellarNotaCredito(const QString &ventana, const Cliente &c, double subtotal, double iva,
                       int numero)
{
    // A non-null `sub_final` is what notaSinEstampa() later takes as the sign of an accepted note.
    // `guardado` stays as it was, and so does the payment mode.
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_venta set cedula=?,nombre=?,direccion=?,"
                            "telefono=?,sub_final=?,iva_final=?,nu_factura=? where ventana=?"),
             {c.cedula, c.nombre, c.direccion, c.telefono, subtotal, iva, numero, ventana});
}

void quitarCategoria(const QString &ventana, const QString &categoria)
{
    // `binary` compares byte for byte, so removing "Vacunas" leaves a line of category "vacunas"
    // in place even where the column's collation holds them equal.
    ejecutar(Conexion_Local,
             QStringLiteral("delete from temp_venta where ventana=? and binary categoria=?"),
             {ventana, categoria});
}

void quitarLinea(const QVariant &id)
{
    // The key alone picks the line; no window is checked, so the caller must pass the id of one of
    // its own lines.
    ejecutar(Conexion_Local, QStringLiteral("delete from temp_venta where id_temp_venta=?"), {id});
}

void estampar(const QString &ventana, const QString &guardado)
{
    // The text decides who finds the lines afterwards: one starting with "incierta " is seen by
    // selloIncierto(), any other by estampa(). It replaces whatever stamp was there.
    ejecutar(Conexion_Local, QStringLiteral("update temp_venta set guardado=? where ventana=?"),
             {guardado, ventana});
}

std::optional<QString> estampa(const QString &ventana)
{
    // A sale of unknown outcome is not stored (selloIncierto).
    RecordsetPtr r = ejecutar(Conexion_Local,
                              QStringLiteral("select guardado from temp_venta where ventana=? "
                                             "and guardado is not null and guardado not like "
                                             "'incierta %' limit 1"),
                              {ventana});
    // The space in the pattern counts: "incierta 12" is left out of this search, while a bare
    // "incierta" would be returned as an ordinary stamp. One line is enough because the stamping
    // functions write all the window's lines alike.
    if (r->eof())
        return std::nullopt;
    return r->field(QStringLiteral("guardado")).toString();
}

qint64 facturaSinEstampa(const QString &ventana)
{
    // Any stamp, even one of unknown outcome, takes a line out of this search, since `guardado`
    // must be null.
    RecordsetPtr r = ejecutar(Conexion_Local,
                              QStringLiteral("select nu_factura from temp_venta where ventana=? "
                                             "and (cpago='Contado' and guardado is null) limit 1"),
                              {ventana});
    // No matching line and a line whose number is null both come out as 0, so 0 cannot be used as
    // a real invoice number.
    return r->eof() ? 0 : r->field(QStringLiteral("nu_factura")).toLongLong();
}

qint64 notaSinEstampa(const QString &ventana)
{
    // Only `sub_final` is tested, and sellarFactura() and sellarPorCobrar() set it too. The answer
    // means a note only when the window's lines are those of a credit note.
    RecordsetPtr r = ejecutar(Conexion_Local,
                              QStringLiteral("select nu_factura from temp_venta where ventana=? "
                                             "and (sub_final is not null) limit 1"),
                              {ventana});
    return r->eof() ? 0 : r->field(QStringLiteral("nu_factura")).toLongLong();
}

int lineasDePendiente(const QString &ventana, int numero)
{
    RecordsetPtr ya = ejecutar(Conexion_Local,
                               QStringLiteral("select count(*) as n from temp_venta where "
                                              "ventana=? and nu_facturaporcobrar=?"),
                               {ventana, numero});
    // count(*) without grouping returns one row even when nothing matches, so the field is read
    // without asking eof().
    return ya->field(QStringLiteral("n")).toInt();
}

std::optional<QString> selloIncierto(const QString &ventana)
{
    // The same pattern that estampa() excludes: a stamped line is found by one of the two
    // functions and never by both.
    RecordsetPtr r = ejecutar(Conexion_Local,
                              QStringLiteral("select guardado from temp_venta where ventana=? "
                                             "and guardado like 'incierta %' limit 1"),
                              {ventana});
    if (r->eof())
        return std::nullopt;
    return r->field(QStringLiteral("guardado")).toString();
}

void quitarSelloIncierto(const QString &ventana)
{
    // The pattern is repeated in the condition so that a definite stamp survives. Cleared lines
    // have a null `guardado` again, as while the document is being built.
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_venta set guardado=null where ventana=? and guardado "
                            "like 'incierta %'"),
             {ventana});
}

void ponerMascotaServicios(const QString &ventana, int idMascota)
{
    // This table takes the animal's numeric id, whereas ponerMascota() writes a text on the sale's
    // lines.
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_servicios_proveedores set idmascota=? where ventana=?"),
             {idMascota, ventana});
}

void ponerFacturaServicios(const QString &ventana, int numero)
{
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_servicios_proveedores set nu_factura=? where ventana=?"),
             {numero, ventana});
}

QVariant sumaPagos()
{
    // There is no window condition: the whole table is added up. Over an empty table, sum() still
    // returns one row, holding null, so it is that field, rather than the eof() branch, that gives
    // the null result.
    RecordsetPtr total =
        ejecutar(Conexion_Local, QStringLiteral("select sum(monto) as total from temp_pagos"), {});
    return total->eof() ? QVariant() : total->field(QStringLiteral("total"));
}

QList<Impresion> impresiones()
{
    // The order by the key is what gives callers the documents in the order they were kept.
    RecordsetPtr r =
        ejecutar(Conexion_Local,
                 QStringLiteral("select id_impresion, tipo, numero, id_usuario, cedula, total, "
                                "comandos, previo, avisado, incierto from temp_impresion_pendiente "
                                "order by id_impresion"),
                 {});
    QList<Impresion> out;
    for (; !r->eof(); r->moveNext()) {
        Impresion i;
        i.id = r->field(QStringLiteral("id_impresion")).toLongLong();
        i.tipo = r->field(QStringLiteral("tipo")).toString();
        i.numero = r->field(QStringLiteral("numero")).toInt();
        i.idUsuario = r->field(QStringLiteral("id_usuario")).toInt();
        i.cedula = r->field(QStringLiteral("cedula")).toString();
        i.total = r->field(QStringLiteral("total")).toDouble();
        i.comandos = r->field(QStringLiteral("comandos")).toString();
        i.previo = textoCampo(r->field(QStringLiteral("previo")));
        // The flags are stored as numbers: any value but 0 is true, and a null converts to 0 and
        // so to false.
        i.avisado = r->field(QStringLiteral("avisado")).toInt() != 0;
        i.incierto = r->field(QStringLiteral("incierto")).toInt() != 0;
        out << i;
    }
    return out;
}

void agregarImpresion(const Impresion &i)
{
    // Only six members are stored. The `id`, `previo`, `avisado` and `incierto` of the argument
    // are ignored, and those columns take the table's own defaults.
    ejecutar(Conexion_Local,
             QStringLiteral("insert into temp_impresion_pendiente (tipo, numero, id_usuario, "
                            "cedula, total, comandos) values (?,?,?,?,?,?)"),
             {i.tipo, i.numero, i.idUsuario, i.cedula, i.total, i.comandos});
}

int cuentaImpresiones()
{
    RecordsetPtr r = ejecutar(
        Conexion_Local, QStringLiteral("select count(*) as n from temp_impresion_pendiente"), {});
    return r->field(QStringLiteral("n")).toInt();
}

void quitarImpresion(qint64 id)
{
    ejecutar(Conexion_Local,
             QStringLiteral("delete from temp_impresion_pendiente where id_impresion=?"), {id});
}

void olvidarImpresion(const QString &tipo, int numero)
{
    // Works without the key, from what the caller knows of the document; if several rows share
    // type and number, all of them go, where quitarImpresion() removes one.
    ejecutar(Conexion_Local,
             QStringLiteral("delete from temp_impresion_pendiente where tipo=? and numero=?"),
             {tipo, numero});
}

void marcarAvisada(qint64 id)
{
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_impresion_pendiente set avisado=1 where id_impresion=?"),
             {id});
}

void marcarIncierta(const QString &tipo, int numero, bool si)
{
    // Works in both directions: `si` false takes the mark off again, unlike marcarAvisada(), which
    // can only set its own.
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_impresion_pendiente set incierto=? where tipo=? and "
                            "numero=?"),
             {si ? 1 : 0, tipo, numero});
}

void ponerPrevio(qint64 id, const QString &previo)
{
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_impresion_pendiente set previo=? where id_impresion=?"),
             {previo, id});
}

void quitarPrevio(qint64 id)
{
    // Null, not an empty text; impresiones() returns it as empty through textoCampo().
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_impresion_pendiente set previo=null where "
                            "id_impresion=?"),
             {id});
}

void olvidarPrevio(const QString &previo)
{
    // Matches by value and not by key: if two rows hold the same `previo`, both are cleared. Rows
    // where it is already null never match.
    ejecutar(Conexion_Local,
             QStringLiteral("update temp_impresion_pendiente set previo=null where previo=?"),
             {previo});
}

} // namespace Buffers
