#include "Formulario_Documento.h"

#include "Conversiones.h"
#include "DbError.h"
#include "Dinero.h"
#include "LecturasDocumento.h"
#include "Linea_Documento.h"
#include "Mensajes.h"
#include "ModeloLineas.h"
#include "Transaccion.h"

#include <QLabel>
#include <QTableView>

// The document's lines in its buffer: a procedure's lines added, the own
// lines deleted, the grid and the totals shown, and an accepted document
// whose lines the buffer still holds.

namespace {

const QString tituloVerificacion = QStringLiteral("Verificación de la Información");

} // namespace

int Formulario_Documento::expandirProcedimiento(qint64 numero)
{
    const qint64 d = Conversiones::enteroInicial(Label_NuFactura->text());
    const int nivel = Tipo_Precio >= 1 && Tipo_Precio <= 3 ? Tipo_Precio : 0;
    QStringList perdidos;
    int agregadas = 0;
    try {
        // Read afresh: a product deleted since the window loaded is gone.
        RecordsetPtr lineas = LecturasDocumento::lineasProcedimiento(numero);
        leerIva(); // the procedure's lines are taxed at today's rate
        Transaccion t(m_config.buffer.conexion());
        for (; !lineas->eof(); lineas->moveNext()) {
            const QString c = textoCampo(lineas->field(QStringLiteral("cod_producto")));
            const double q = lineas->field(QStringLiteral("cantidad")).toDouble();
            // A product whose group is gone gets no group name.
            const RecordsetPtr producto = LecturasDocumento::productoDeLinea(c);
            if (producto->eof()) {
                perdidos << c;
                continue;
            }
            Producto p = leerProducto(*producto);
            p.categoria = textoCampo(producto->field(QStringLiteral("nombre_del_grupo")));
            p.grupoEncontrado = !producto->field(QStringLiteral("nombre_del_grupo")).isNull();
            p.precio = p.precios[nivel];
            m_producto = p;

            Linea_Documento linea;
            linea.nu_factura = d;
            clienteDeLinea(linea);
            linea.precio = p.precio;
            linea.cod_producto = c;
            linea.descripcion = p.descripcion;
            linea.nombre_producto = p.nombre_producto;
            linea.categoria = p.categoria;
            linea.iva = Por_Iva;
            linea.cantidad = q;
            linea.subtotal = Dinero::montoLinea(p.precio, q);
            linea.garantia = p.garantia;
            linea.costo = p.costo;
            linea.numero_cheque = QStringLiteral("0");
            linea.banco = QStringLiteral("");
            linea.mascota = QStringLiteral("");
            linea.dividirIva(p.exento, p.precio, q, Por_Iva);
            // The amount that does not apply holds 0 here.
            if (linea.base.isNull())
                linea.base = 0.0;
            if (linea.exento.isNull())
                linea.exento = 0.0;
            completarLineaProcedimiento(linea);
            m_config.buffer.agregar(linea);
            despuesDeLineaProcedimiento(p.precio, q);
            ++agregadas;
        }
        t.commit();
    } catch (const DbError &e) {
        fallo(e);
        agregadas = 0;
    }
    m_config.buffer.reabrir();
    if (!perdidos.isEmpty())
        Mensajes::MsgBox(QStringLiteral("El número del código no existe: ") +
                             perdidos.join(QStringLiteral(", ")),
                         Mensajes::vbInformation, QStringLiteral("BUSQUEDA DE PROCEDIMIENTOS"));
    TOTALIZAR();
    Llenar_datagrip();
    return agregadas;
}

bool Formulario_Documento::borrarConsumoConfirmado()
{
    if (Mensajes::MsgBox(QStringLiteral(" Esta usted seguro de borrar el consumo actual "),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("Eliminacion de Venta")) != Mensajes::vbYes)
        return false;
    try {
        m_config.buffer.vaciar();
    } catch (const DbError &e) {
        fallo(e);
        return false;
    }
    return true;
}

void Formulario_Documento::escribirLinea(const Linea_Documento &linea)
{
    m_config.buffer.agregar(linea);
}

void Formulario_Documento::Llenar_datagrip()
{
    try {
        m_lineas->bind(m_config.buffer.abrir(m_config.columnasGrid), true);
        FormatoGrid::aplicar(*m_lineas, *DataGrid1, m_config.formatoGrid);
        m_config.buffer.reabrir();
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Formulario_Documento::mostrarLineaNueva()
{
    // The grid holds the lines before it: only the new one is read.
    if (!m_lineas->propias()) {
        Llenar_datagrip();
        return;
    }
    try {
        RecordsetPtr nueva = m_config.buffer.ultima(m_config.columnasGrid);
        if (!nueva) {
            Llenar_datagrip();
            return;
        }
        m_lineas->agregar(nueva);
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Formulario_Documento::TOTALIZAR()
{
    try {
        totalizar();
    } catch (const DbError &err) {
        fallo(err);
    }
}

BufferDocumento::Totales Formulario_Documento::totalizar()
{
    const BufferDocumento::Totales t = m_config.buffer.totales();
    m_config.buffer.reabrir();
    label_subtotal->setText(Conversiones::moneda(t.subtotal));
    Label_iva->setText(Conversiones::moneda(t.iva));
    Label_total->setText(Conversiones::moneda(t.total()));
    return t;
}

bool Formulario_Documento::sinLineas(const BufferDocumento::Totales &t)
{
    if (t.lineas > 0)
        return false;
    Mensajes::MsgBox(QStringLiteral("El documento no tiene productos"), Mensajes::vbCritical,
                     tituloVerificacion);
    return true;
}
