#include "BufferNotaCredito.h"

#include "ComandosFiscales.h"
#include "Linea_Documento.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion_Local;

BufferNotaCredito::BufferNotaCredito(BufferDocumento lineas) : m_lineas(std::move(lineas)) {}

BufferNotaCredito::Leidas BufferNotaCredito::leer() const
{
    Leidas l;
    RecordsetPtr r = m_lineas.abrir();
    for (; !r->eof(); r->moveNext()) {
        const auto d = [&](const char *k) { return r->field(QLatin1String(k)).toDouble(); };
        const auto t = [&](const char *k) {
            const QVariant v = r->field(QLatin1String(k));
            return v.isNull() ? QString() : v.toString();
        };
        l.filas << r->field(QStringLiteral("id_temp_venta"));
        l.lineas << AceptacionNotaCredito::Linea{t("cod_producto"),
                                                 t("descripcion"),
                                                 t("categoria"),
                                                 d("precio"),
                                                 d("cantidad"),
                                                 d("iva_ind2"),
                                                 t("iva_ind") != QLatin1String("(E)"),
                                                 d("iva")};
    }
    return l;
}

void BufferNotaCredito::ponerAceptada(const AceptacionNotaCredito &nota, const Aceptada &a) const
{
    const AceptacionNotaCredito::Entrada &e = nota.entrada();
    Transaccion t(Conexion_Local);
    Modulo_Abrir::ejecutar(
        Conexion_Local,
        QStringLiteral("update temp_venta set cedula=?,nombre=?,direccion=?,"
                       "telefono=?,sub_final=?,iva_final=?,nu_factura=?") +
            m_lineas.donde(),
        QVariantList{e.clave, e.nombre, e.direccion, e.telefono, a.subtotal, a.iva, a.numero} +
            m_lineas.valores());
    if (nota.hayPlegadas()) {
        // The folded lines leave the note's rows by their keys (the table's
        // collation would also match another spelling of the category), and
        // the grouped lines, one per rate, take their place.
        for (qsizetype i = 0; i < e.lineas.size(); ++i)
            if (nota.plegada(e.lineas[i]))
                Modulo_Abrir::ejecutar(
                    Conexion_Local, QStringLiteral("delete from temp_venta where id_temp_venta=?"),
                    {a.filas[i]});
    }
    for (const ComandosFiscales::Grupo &g : nota.grupos()) {
        const double monto = g.monto;
        Linea_Documento l;
        l.nu_factura = a.numero;
        l.cedula = e.clave;
        l.nombre = e.nombre;
        l.direccion = e.direccion;
        l.telefono = e.telefono;
        l.precio = monto;
        l.cod_producto = QStringLiteral("4");
        l.descripcion = AceptacionNotaCredito::categoriaAgrupada;
        l.nombre_producto = AceptacionNotaCredito::categoriaAgrupada;
        l.modo_pago = QStringLiteral("");
        l.categoria = e.lineas.last().categoria;
        l.iva = a.porIva;
        l.cantidad = 1;
        l.subtotal = monto;
        l.garantia = a.garantia;
        l.costo = 0;
        l.dividirGrupo(g.gravado, monto, g.iva_ind2, a.porIva);
        l.mascota = QStringLiteral("");
        l.sub_final = a.subtotal;
        l.iva_final = a.iva;
        m_lineas.agregar(l);
    }
    t.commit();
    m_lineas.reabrir();
}
