/*
 * Writes a quotation to the database: storing it, accepting it or deleting it, each inside a
 * Transaccion on the shared Conexion that takes effect at commit(). The input is fixed in m_e at
 * construction, and estampa() turns its customer and totals into the values laid over the lines,
 * both those sent by guardar() and those in the local buffer. alinear() opens no transaction of
 * its own; it follows a guardar() or aceptar() that has returned.
 */
#include "AceptacionCotizacion.h"

#include "Cotizaciones.h"
#include "Modulo_Abrir.h"
#include "Propietarios.h"
#include "Recordset.h"
#include "Transaccion.h"

#include <QDate>

using Modulo_Abrir::Conexion;

AceptacionCotizacion::AceptacionCotizacion(Entrada entrada) : m_e(std::move(entrada)) {}

QVariantMap AceptacionCotizacion::estampa(bool aceptada) const
{
    const QString vacio = QStringLiteral("");
    QVariantMap e{{QStringLiteral("cedula"), m_e.cliente.clave},
                  {QStringLiteral("nombre"), m_e.cliente.nombre},
                  {QStringLiteral("direccion"), m_e.cliente.direccion},
                  {QStringLiteral("telefono"), m_e.cliente.telefono},
                  {QStringLiteral("modo_pago"), vacio},
                  {QStringLiteral("banco"), vacio},
                  {QStringLiteral("numero_cheque"), QStringLiteral("0")},
                  {QStringLiteral("iva_final"), m_e.iva},
                  {QStringLiteral("sub_final"), m_e.subtotal}};
    // cpago is blanked only for an accepted quotation; the stamp guardar() uses leaves it out.
    if (aceptada)
        e.insert(QStringLiteral("cpago"), vacio);
    return e;
}

void AceptacionCotizacion::registrarPropietario() const
{
    const Cliente &c = m_e.cliente;
    if (c.clave.isEmpty())
        return;
    Propietarios::registrarClienteCotizacion(c.clave, c.nombre, c.direccion, c.telefono);
}

Marco_Guardar::Hecho AceptacionCotizacion::guardar() const
{
    Marco_Guardar::Documento d;
    d.mostrado = m_e.numero;
    d.textoAnexo = m_e.anexo;
    // The keys of estampa(false) are all among these columns; keep the two in step when either
    // changes.
    d.columnas = QStringList{
        "cedula",      "nombre",          "direccion", "telefono",  "precio",        "cod_producto",
        "descripcion", "nombre_producto", "modo_pago", "categoria", "iva",           "cantidad",
        "subtotal",    "garantia",        "costo",     "cheque",    "numero_cheque", "banco",
        "iva_final",   "sub_final",       "iva_ind",   "iva_ind2",  "exento",        "base"};
    d.cabecera = {{QStringLiteral("fecha"), QDate::currentDate()},
                  {QStringLiteral("cedula"), m_e.cliente.clave},
                  {QStringLiteral("id_usuario"), m_e.idUsuario},
                  {QStringLiteral("modo_pago"), QStringLiteral("")}};
    // The lines as they are stored: stamped with this save's customer.
    const QVariantMap e = estampa(false);
    RecordsetPtr filas = m_e.buffer.abrir();
    for (; !filas->eof(); filas->moveNext())
        d.agregarLinea(*filas, e);
    // The header carries what the labels show and the lines are stamped with.
    d.subtotal = m_e.subtotal;
    d.iva = m_e.iva;

    // Opened only once the document is complete, so the buffer is read outside the transaction.
    // The owner and the quotation then stand or fall together, since an error raised on the way
    // skips the commit.
    Transaccion t(Conexion);
    registrarPropietario();
    const Marco_Guardar::Hecho hecho =
        Marco_Guardar({QStringLiteral("nu_cotizacion"), QStringLiteral("cotizaciones_pc"),
                       QStringLiteral("cotizaciones"), QStringLiteral("nu_cotizacion")})
            .guardar(Conexion, d);
    t.commit();
    return hecho;
}

void AceptacionCotizacion::aceptar() const
{
    Transaccion t(Conexion);
    registrarPropietario();
    // The counter only ever moves up; with no number shown it is left alone.
    if (m_e.numero >= 1) {
        Cotizaciones::subirContador(m_e.numero);
    }
    // Reached with no number too, since the owner's registration must still be kept.
    t.commit();
}

void AceptacionCotizacion::alinear(bool aceptada) const
{
    Modulo_Abrir::Abrir(QStringLiteral("nu_cotizacion"));
    m_e.buffer.estampar(estampa(aceptada));
}

qint64 AceptacionCotizacion::borrar(int n)
{
    Transaccion t(Conexion);
    // The count is held until commit() has returned, so a caller that gets it knows the deletion
    // was committed.
    const qint64 borradas = Cotizaciones::borrar(n);
    t.commit();
    return borradas;
}
