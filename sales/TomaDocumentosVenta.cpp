#include "TomaDocumentosVenta.h"

#include "Form_venta.h"

#include "Boton_Imagen.h"
#include "Busqueda_Procedimiento.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FormatoGrid.h"
#include "ListasVenta.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "ProveedorVenta.h"
#include "Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>

TomaDocumentosVenta::TomaDocumentosVenta(Form_venta &venta) : m_v(venta)
{
    Frame_cotizaciones = Form_venta::crearMarco(
        &m_v, QStringLiteral("Frame_cotizaciones"), QStringLiteral("BUSQUEDA DE PRESUPUESTOS"),
        Twips::aPixeles(4320), Twips::aPixeles(3240), Twips::aPixeles(7815), Twips::aPixeles(5895));
    QWidget *f = Frame_cotizaciones;
    m_v.crearEtiqueta(f, QStringLiteral("Buscar por"), 10, 28, 80);
    Combo4 = Form_venta::crearLista(f, QStringLiteral("Combo4"), ListasVenta::criteriosCliente(),
                                    90, 26, 120);
    m_v.crearEtiqueta(f, QStringLiteral(" Palabra clave"), 220, 28, 90);
    Text4 = m_v.crearLinea(f, QStringLiteral("Text4"), 310, 26, 150);
    m_cotizaciones = new ModeloGrid(&m_v);
    DataGrid_cotizaciones =
        ListasVenta::reja(f, QStringLiteral("DataGrid_cotizaciones"), m_cotizaciones, 10, 60,
                          f->width() - 20, f->height() - 70);

    // The procedure panel: the filtered list shows number and name only.
    Frame_Procedimientos =
        new Busqueda_Procedimiento(Busqueda_Procedimiento::deDocumento(true), &m_v);
    Frame_Procedimientos->hide();

    connect(m_v.boton_cotizaciones, &Boton_Imagen::clicked, this, [this] { abrirCotizaciones(); });
    connect(Text4, &QLineEdit::textChanged, this, [this] { filtrarCotizaciones(); });
    connect(DataGrid_cotizaciones, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCotizacion(i); });
    connect(m_v.Command3, &Boton_Imagen::clicked, this, [this] { abrirProcedimientos(); });
    connect(Frame_Procedimientos, &Busqueda_Procedimiento::elegido, this,
            [this](qint64 n) { elegirProcedimiento(n); });
}

void TomaDocumentosVenta::abrirCotizaciones()
{
    Frame_cotizaciones->setGeometry(Twips::aPixeles(4320), Twips::aPixeles(3240),
                                    Twips::aPixeles(7815), Twips::aPixeles(5895));
    Marcos::mostrar(*Frame_cotizaciones);
    Text4->setFocus(Qt::OtherFocusReason);
    try {
        Modulo_Abrir::Abrir(QStringLiteral("cotizaciones"));
        Modulo_Abrir::Abrir(QStringLiteral("cotizaciones_pc"));
    } catch (const DbError &e) {
        Form_venta::fallo(e);
    }
    // Every quotation whose customer is a registered owner.
    listarCotizaciones(QString(), QString());
}

void TomaDocumentosVenta::filtrarCotizaciones()
{
    const QString columna =
        ListasVenta::columnaCriterio(Combo4->currentText(), QStringLiteral("cotizaciones_pc"));
    if (columna.isEmpty()) {
        FormatoGrid::aplicar(*m_cotizaciones, *DataGrid_cotizaciones,
                             ListasVenta::formatoLista(QStringLiteral("NºCotización")));
        return;
    }
    listarCotizaciones(columna, Text4->text());
}

void TomaDocumentosVenta::listarCotizaciones(const QString &columna, const QString &palabra)
{
    QString sql = QStringLiteral(
        "select cotizaciones_pc.nu_cotizacion, cotizaciones_pc.fecha AS FECHA, "
        "propietarios.nombre AS NOMBRE, propietarios.apellido AS APELLIDO, cotizaciones_pc.cedula, "
        "cotizaciones_pc.subtotal AS SUBTOTAL, cotizaciones_pc.iva AS IVA, "
        "cotizaciones_pc.total AS TOTAL from cotizaciones_pc inner join propietarios "
        "on propietarios.cedulapk=cotizaciones_pc.cedula");
    QVariantList valores;
    if (!columna.isEmpty()) {
        sql += QStringLiteral(" where ") + columna + QStringLiteral(" like ? escape '!'");
        valores << Cajas::patronContiene(palabra);
    }
    sql += QStringLiteral(" order by cotizaciones_pc.nu_cotizacion desc");
    try {
        m_cotizaciones->abrir(QStringLiteral("rs_general"), Modulo_Abrir::Conexion, sql, valores);
    } catch (const DbError &e) {
        Form_venta::fallo(e);
    }
    FormatoGrid::aplicar(*m_cotizaciones, *DataGrid_cotizaciones,
                         ListasVenta::formatoLista(QStringLiteral("NºCotización")));
}

void TomaDocumentosVenta::elegirCotizacion(const QModelIndex &index)
{
    // The row's number, whatever cell was clicked.
    const QVariant clave = m_cotizaciones->claveDeFila(index);
    if (clave.isNull())
        return;
    if (const auto n = Conversiones::numeroDocumento(RecordsetModel::cellText(clave)))
        tomarCotizacion(*n);
}

void TomaDocumentosVenta::tomarCotizacion(qint64 numero)
{
    BuffersVenta &buffers = m_v.m_buffers;
    Form_venta::Producto &producto = m_v.m_producto;
    try {
        m_v.leerIva(); // the quotation's taxed lines at today's rate
        buffers.tomarCotizacion(numero, m_v.numeroMostrado(), m_v.Por_Iva,
                                [this, &producto](const BuffersVenta::LineaTomada &l) {
                                    producto.precio = l.precio;
                                    // A product no longer sold is taken as quoted, without a
                                    // provider.
                                    if (!l.productoHallado)
                                        return;
                                    producto.id_tipoproducto = l.idTipoProducto;
                                    producto.porcentaje = l.porcentaje;
                                    producto.porcentajeb = l.porcentajeb;
                                    producto.porcentajec = l.porcentajec;
                                    if (producto.id_tipoproducto == 2)
                                        m_v.m_proveedor->paso(l.precio, l.cantidad, l.codigo,
                                                              l.nombreProducto);
                                });
    } catch (const DbError &e) {
        buffers.lineas().reabrir();
        buffers.servicios().reabrir();
        Mensajes::MsgBox(QStringLiteral("El presupuesto no pudo agregarse: ") + e.description(),
                         Mensajes::vbCritical, QStringLiteral("VERIFICACIÓN DE LA INFORMACIÓN"));
        return;
    }
    buffers.lineas().reabrir();
    buffers.servicios().reabrir();
    m_v.TOTALIZAR();
    m_v.Llenar_datagrip();
    Frame_cotizaciones->hide();
}

void TomaDocumentosVenta::abrirProcedimientos()
{
    try {
        Modulo_Abrir::Abrir(QStringLiteral("procedimientos"));
        Modulo_Abrir::Abrir(QStringLiteral("procedimientos_pc"));
    } catch (const DbError &e) {
        Form_venta::fallo(e);
    }
    Frame_Procedimientos->setGeometry(Twips::aPixeles(3360), Twips::aPixeles(3480),
                                      Twips::aPixeles(8295), Twips::aPixeles(6135));
    Marcos::mostrar(*Frame_Procedimientos);
    Frame_Procedimientos->Text_NProcedimiento->setFocus(Qt::OtherFocusReason);
    Frame_Procedimientos->mostrarTodos();
}

void TomaDocumentosVenta::elegirProcedimiento(qint64 numero)
{
    m_v.Boton_mover->setEnabled(true);
    Frame_Procedimientos->hide();
    m_v.expandirProcedimiento(numero);
    m_v.m_buffers.servicios().reabrir();
}
