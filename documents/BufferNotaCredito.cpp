/*
 * Carries a credit note's lines between the workstation's buffer and AceptacionNotaCredito, and
 * brings the rows in line once the note has a number. Reading gives two parallel lists, the lines
 * and their row keys; the keys come back inside Aceptada, where a line's index finds its row. The
 * note decides which lines are folded and how they are grouped, so the rows written here follow
 * the same rule as its acceptance.
 */
#include "BufferNotaCredito.h"

#include "Buffers.h"
#include "ComandosFiscales.h"
#include "Facturas.h"
#include "LineaAgrupada.h"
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
        // One key for each line appended below: filas[i] is the row of lineas[i], and
        // ponerAceptada() removes rows by that index.
        l.filas << r->field(QStringLiteral("id_temp_venta"));
        // Only the exact text "(E)" makes a line exempt; a null iva_ind is read as empty text and
        // so counts as taxed. A null number is read as 0.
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

qint64 BufferNotaCredito::aceptada() const
{
    const qint64 n = Buffers::notaSinEstampa(m_lineas.ventana());
    // The local stamp is tested first, so the server is asked only about a number from 1 up.
    return n >= 1 && Facturas::hayDevoluciones(n) ? n : 0;
}

void BufferNotaCredito::ponerAceptada(const AceptacionNotaCredito &nota, const Aceptada &a) const
{
    const AceptacionNotaCredito::Entrada &e = nota.entrada();
    Transaccion t(Conexion_Local);
    Buffers::sellarNotaCredito(m_lineas.ventana(), {e.clave, e.nombre, e.direccion, e.telefono},
                               a.subtotal, a.iva, a.numero);
    if (nota.hayPlegadas()) {
        // The folded lines leave the note's rows by their keys (the table's
        // collation would also match another spelling of the category), and
        // the grouped lines, one per rate, take their place.
        for (qsizetype i = 0; i < e.lineas.size(); ++i)
            if (nota.plegada(e.lineas[i]))
                Buffers::quitarLinea(a.filas[i]);
    }
    const QList<ComandosFiscales::Grupo> grupos = nota.grupos();
    // Without folded lines there is nothing to add. The test also guards lineas.last() below,
    // which needs a line to exist.
    if (!grupos.isEmpty()) {
        const LineaAgrupada::Documento d{a.numero,
                                         e.clave,
                                         e.nombre,
                                         e.direccion,
                                         e.telefono,
                                         QStringLiteral(""),
                                         e.lineas.last().categoria,
                                         a.garantia,
                                         a.porIva,
                                         a.subtotal,
                                         a.iva};
        for (const ComandosFiscales::Grupo &g : grupos)
            m_lineas.agregar(LineaAgrupada::linea(d, g));
    }
    t.commit();
    // After the commit, so that the recordset is read again with the stamped and grouped rows in
    // place.
    m_lineas.reabrir();
}
