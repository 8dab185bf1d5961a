/*
 * Copies a VAT book's rows one by one into the staging table through CargaListado, adding the
 * period to each row, and returns how the load ended.
 */
#include "ListadoLibroIva.h"

#include "Conversiones.h"
#include "RecordsetModel.h"

namespace ListadoLibroIva {

namespace {

// Keeps null as null; cellText alone would turn it into a text.
QVariant textoONulo(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(RecordsetModel::cellText(v));
}

} // namespace

CargaListado::Escenificado escenificar(const Entrada &e)
{
    // These sixteen names and the values given to agregar below pair up by position, so a change
    // to one order needs the same change in the other.
    CargaListado carga(QStringLiteral("rpt_libro_compras"),
                       {QStringLiteral("proveedor"), QStringLiteral("tipo_transaccion"),
                        QStringLiteral("fecha"), QStringLiteral("nu_operacion"),
                        QStringLiteral("nu_factura"), QStringLiteral("nu_control"),
                        QStringLiteral("nu_nota_debito"), QStringLiteral("nu_nota_credito"),
                        QStringLiteral("compras_internas"), QStringLiteral("monto"),
                        QStringLiteral("base_imponible"), QStringLiteral("alicuota"),
                        QStringLiteral("impuesto_iva"), QStringLiteral("fecha_inicio"),
                        QStringLiteral("fecha_final"), QStringLiteral("rif")},
                       e.ventana);
    const RecordsetPtr &listado = e.listado;
    // A null or closed listing counts as 0 rows and still goes through terminar.
    const int filas = listado && listado->isOpen() ? listado->recordCount() : 0;
    carga.total(filas);
    const QString final_ = Conversiones::fechaStaging(e.hasta);
    for (int f = 0; f < filas; ++f) {
        auto v = [&](int c) { return listado->value(f, c); };
        // False stops the copy early; terminar then tells the outcome. Grid columns 2, 3 and 8 are
        // not staged.
        if (!carga.agregar({v(colNombre), v(colTipo), v(1), textoONulo(v(0)), textoONulo(v(4)),
                            textoONulo(v(5)), v(6), v(7), v(9), v(10), v(11), v(12), v(13), e.desde,
                            final_, v(colRif)}))
            break;
    }
    return carga.terminar();
}

} // namespace ListadoLibroIva
