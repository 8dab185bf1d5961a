#include "RetomaPorCobrar.h"

#include "Form_venta.h"

#include "Boton_Imagen.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FacturasPorCobrar.h"
#include "FormatoGrid.h"
#include "ListasVenta.h"
#include "Marcos.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace FormatoGrid;

RetomaPorCobrar::RetomaPorCobrar(Form_venta &venta) : m_v(venta)
{
    FrameFPCB = Form_venta::crearMarco(
        &m_v, QStringLiteral("FrameFPCB"), QStringLiteral("BUSQUEDA DE FACTURAS PÒR COBRAR"),
        Twips::aPixeles(3360), Twips::aPixeles(3480), Twips::aPixeles(8175), Twips::aPixeles(6135));
    m_v.crearEtiqueta(FrameFPCB, QStringLiteral("Buscar por"), 10, 28, 80);
    Combo3 = Form_venta::crearLista(FrameFPCB, QStringLiteral("Combo3"),
                                    ListasVenta::criteriosCliente(), 90, 26, 120);
    m_v.crearEtiqueta(FrameFPCB, QStringLiteral(" Palabra clave"), 220, 28, 90);
    // The mode box beside "Modificar", both inside the frame's 545 pixels.
    Text3 = m_v.crearLinea(FrameFPCB, QStringLiteral("Text3"), 310, 26, 120);
    auto *command13 = Form_venta::crearBotonTexto(FrameFPCB, QStringLiteral("Command13"),
                                                  QStringLiteral("Modificar"), 436, 25, 70);
    Text1 = m_v.crearLinea(FrameFPCB, QStringLiteral("Text1"), 510, 26, 26);
    Text1->hide();
    m_facturas = new ModeloGrid(&m_v);
    DataGrid_facturas =
        ListasVenta::reja(FrameFPCB, QStringLiteral("DataGrid_facturas"), m_facturas, 10, 60,
                          FrameFPCB->width() - 20, FrameFPCB->height() - 70);

    connect(m_v.Boton_buscarctaporcobrar, &Boton_Imagen::clicked, this, [this] { abrir(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { filtrar(); });
    connect(DataGrid_facturas, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegir(i); });
    connect(command13, &QPushButton::clicked, this,
            [this] { Text1->setText(QStringLiteral("1")); });
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString &t) {
        // "1" (after "Modificar"): a pick in the pending-invoice list only
        // shows that invoice's lines; the box is then shown in yellow.
        const bool armado = Conversiones::numero(t).value_or(0) == 1;
        Text1->setVisible(armado);
        QPalette pal = Text1->palette();
        pal.setColor(QPalette::Base, armado ? QColor(255, 255, 0) : QColor(Qt::white));
        Text1->setPalette(pal);
    });
}

void RetomaPorCobrar::abrir()
{
    try {
        Modulo_Abrir::Abrir(QStringLiteral("facturasporcobrar"));
        Modulo_Abrir::Abrir(QStringLiteral("facturas_fpc"));
    } catch (const DbError &e) {
        Form_venta::fallo(e);
    }
    Text1->setText(QStringLiteral("0"));
    FrameFPCB->setGeometry(Twips::aPixeles(3360), Twips::aPixeles(3480), Twips::aPixeles(8175),
                           Twips::aPixeles(6135));
    Marcos::mostrar(*FrameFPCB);
    Text3->setFocus(Qt::OtherFocusReason);
    // Every pending invoice of an owner with a surname.
    listar(QStringLiteral("propietarios.apellido"), QString());
}

void RetomaPorCobrar::filtrar()
{
    const QString columna =
        ListasVenta::columnaCriterio(Combo3->currentText(), QStringLiteral("facturas_fpc"));
    if (columna.isEmpty()) {
        FormatoGrid::aplicar(*m_facturas, *DataGrid_facturas,
                             ListasVenta::formatoLista(QStringLiteral("NºFactura")));
        return;
    }
    listar(columna, Text3->text());
}

void RetomaPorCobrar::listar(const QString &columna, const QString &palabra)
{
    try {
        m_facturas->abrir(
            QStringLiteral("rs_general"), Modulo_Abrir::Conexion,
            QStringLiteral("select facturas_fpc.nu_factura, facturas_fpc.fecha AS FECHA, "
                           "propietarios.nombre AS NOMBRE, propietarios.apellido AS APELLIDO, "
                           "facturas_fpc.cedula, facturas_fpc.subtotal AS SUBTOTAL, "
                           "facturas_fpc.iva AS IVA, facturas_fpc.total AS TOTAL "
                           "from facturas_fpc inner join propietarios "
                           "on propietarios.cedulapk=facturas_fpc.cedula where ") +
                columna +
                QStringLiteral(" like ? escape '!' "
                               "order by facturas_fpc.fecha desc, facturas_fpc.nu_factura desc"),
            {Cajas::patronContiene(palabra)});
    } catch (const DbError &e) {
        Form_venta::fallo(e);
    }
    FormatoGrid::aplicar(*m_facturas, *DataGrid_facturas,
                         ListasVenta::formatoLista(QStringLiteral("NºFactura")));
}

void RetomaPorCobrar::elegir(const QModelIndex &index)
{
    // The row's number, whatever cell was clicked.
    const QVariant clave = m_facturas->claveDeFila(index);
    if (clave.isNull())
        return;
    const std::optional<int> n = Conversiones::numeroDocumento(RecordsetModel::cellText(clave));
    if (!n)
        return;
    Nu_FPC = *n;
    if (Conversiones::numero(Text1->text()).value_or(0) == 1)
        ver(Nu_FPC);
    else
        tomar(Nu_FPC);
}

void RetomaPorCobrar::ver(int numero)
{
    // Shown only: the sale and its buffer stay as they are.
    try {
        m_v.m_lineas->bind(FacturasPorCobrar::lineas(numero));
    } catch (const DbError &e) {
        Form_venta::fallo(e);
        return;
    }
    FormatoGrid::aplicar(*m_v.m_lineas, *m_v.DataGrid1,
                         {{0, QStringLiteral(" PRECIO "), 1500, derecha},
                          {1, QStringLiteral(" PRODUCTO "), 4500, {}},
                          {2, QStringLiteral(" CANT "), 800, derecha}});
    m_v.TOTALIZAR();
    FrameFPCB->hide();
}

void RetomaPorCobrar::tomar(int numero)
{
    int tomadas = 0;
    try {
        tomadas = m_v.m_buffers.tomarPendiente(numero, m_v.numeroMostrado());
    } catch (const DbError &e) {
        Form_venta::fallo(e);
        return;
    }
    if (tomadas > 0)
        m_v.Desde_FPC = 1;
    m_v.m_buffers.lineas().reabrir();
    m_v.TOTALIZAR();
    FrameFPCB->hide();
    m_v.Llenar_datagrip();
}
