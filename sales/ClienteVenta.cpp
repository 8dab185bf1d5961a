#include "ClienteVenta.h"

#include "Form_venta.h"

#include "Boton_Imagen.h"
#include "Cajas.h"
#include "CobroVenta.h"
#include "ColumnaCajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FocusChain.h"
#include "ListasVenta.h"
#include "Marcos.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "Modulo_SoloNumeros.h"
#include "Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

ClienteVenta::ClienteVenta(Form_venta &venta) : m_v(venta)
{
    QWidget *c = m_v.Frame5;
    Combo_CI = Form_venta::crearLista(
        c, QStringLiteral("Combo_CI"),
        {QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("J")}, 112,
        28, 54);
    Image1 = m_v.crearBoton(c, QStringLiteral("Image1"), QString(), 510, 24, 32, 32);
    Image1->setIcon(m_v.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    new ColumnaCajas(
        m_v.Text_Datos, true, [this](int i) { enter(i); }, this);
    Modulo_SoloNumeros::filtrar(*m_v.Text_Datos[0]);
    // The customer goes to the owners' table when new, and to every line of
    // the sale: each box takes what both hold; the key box its number, after
    // the letter and the dash.
    Cajas::limitarCliente(
        m_v.Text_Datos[0], m_v.Text_Datos[1], m_v.Text_Datos[2], m_v.Text_Datos[3], 2,
        {Cajas::columnasPropietario(),
         Cajas::columnasLineas(Modulo_Abrir::Conexion_Local, QStringLiteral("temp_venta"))});
}

void ClienteVenta::construirBusqueda()
{
    QWidget *c = m_v.Frame5;
    Frame_BusquedaCliente = Form_venta::crearMarco(
        c, QStringLiteral("Frame_BusquedaCliente"), QStringLiteral("BUSQUEDA"),
        Twips::aPixeles(240), Twips::aPixeles(360), Twips::aPixeles(10095), Twips::aPixeles(7995));
    QWidget *f = Frame_BusquedaCliente;
    m_v.crearEtiqueta(f, QStringLiteral("Buscar por"), 10, 28, 90);
    BuscarPor = Form_venta::crearLista(
        f, QStringLiteral("BuscarPor"),
        {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")}, 100, 26,
        160);
    m_v.crearEtiqueta(f, QStringLiteral(" Palabra clave"), 280, 28, 100);
    Palabra = m_v.crearLinea(f, QStringLiteral("Palabra"), 380, 26, 250);
    m_clientes = new ModeloGrid(&m_v);
    RejaConsulta = ListasVenta::reja(f, QStringLiteral("RejaConsulta"), m_clientes, 10, 62,
                                     f->width() - 20, f->height() - 120);
    auto *atras =
        m_v.crearBoton(f, QStringLiteral("Atras"), QString(), 10, f->height() - 50, 40, 40);
    atras->setIcon(m_v.style()->standardIcon(QStyle::SP_ArrowBack));
    connect(atras, &Boton_Imagen::clicked, Frame_BusquedaCliente, &QWidget::hide);
    connect(Image1, &Boton_Imagen::clicked, this, [this] { abrirBusqueda(); });
    connect(Palabra, &QLineEdit::textChanged, this,
            [this] { buscarClientes(*BuscarPor, *Palabra, *m_clientes, false); });
    connect(RejaConsulta, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCliente(i); });
}

QString ClienteVenta::clave() const
{
    return Cajas::claveCliente(Combo_CI->currentText(), m_v.Text_Datos[0]->text());
}

AceptacionVenta::Cliente ClienteVenta::cliente() const
{
    return {clave(), m_v.Text_Datos[1]->text(), m_v.Text_Datos[2]->text(),
            m_v.Text_Datos[3]->text()};
}

void ClienteVenta::enter(int i)
{
    const QList<QLineEdit *> &datos = m_v.Text_Datos;
    if (i == 0)
        buscarCliente();
    else if (i < 3)
        FocusChain::focusAndSelect(datos[i + 1]);
    else
        m_v.m_cobro->modoPago()->setFocus(Qt::OtherFocusReason);
}

bool ClienteVenta::irAPropietario(const QString &clave)
{
    m_propietario = BusquedaClientes::buscar(clave);
    return m_propietario.has_value();
}

void ClienteVenta::aplicarNivelCliente()
{
    // An empty or non-numeric level reads 0 and leaves the level in force.
    const qint64 nivel = Conversiones::enteroInicial(m_propietario->tipoPrecio);
    if (nivel > 1)
        m_v.Tipo_Precio = int(nivel - 1);
    for (int j = 0; j < 4; ++j)
        m_v.Image_p[j]->setBorderStyle(j == m_v.Tipo_Precio ? 1 : 0);
}

void ClienteVenta::mostrarPropietario(const QString &clave, const QString &separador)
{
    const BusquedaClientes::Propietario &p = *m_propietario;
    Combo_CI->setCurrentText(clave.left(1));
    m_v.Text_Datos[0]->setText(clave.mid(2));
    m_v.Text_Datos[1]->setText(p.nombre + separador + p.apellido);
    m_v.Text_Datos[2]->setText(p.direccion);
    m_v.Text_Datos[3]->setText(p.telefono);
}

void ClienteVenta::buscarCliente()
{
    const QList<QLineEdit *> &datos = m_v.Text_Datos;
    // The key as it stands: no blank removed, no case changed.
    const QString clave = Combo_CI->currentText() + QLatin1Char('-') + datos[0]->text();
    if (!irAPropietario(clave)) {
        // A new customer: the clerk types the rest; the acceptance adds him.
        FocusChain::focusAndSelect(datos[1]);
        return;
    }
    aplicarNivelCliente();
    const BusquedaClientes::Propietario &p = *m_propietario;
    datos[1]->setText(p.nombre + QLatin1Char('-') + p.apellido);
    datos[2]->setText(p.direccion);
    datos[3]->setText(p.telefono);
    FocusChain::focusAndSelect(m_v.m_cobro->efectivo());
}

void ClienteVenta::abrirBusqueda()
{
    Frame_BusquedaCliente->setGeometry(Twips::aPixeles(240), Twips::aPixeles(360),
                                       Twips::aPixeles(10095), Twips::aPixeles(7995));
    Marcos::mostrar(*Frame_BusquedaCliente);
    BuscarPor->setFocus(Qt::OtherFocusReason);
}

void ClienteVenta::buscarClientes(const QComboBox &criterio, const QLineEdit &palabra,
                                  ModeloGrid &modelo, bool todosContienen)
{
    const QString c = criterio.currentText();
    const QString texto = palabra.text();
    QString columna;
    QString patron;
    if (c == QStringLiteral("Cédula")) {
        columna = QStringLiteral("cedulapk");
        patron = Cajas::patronContiene(texto);
    } else if (c == QLatin1String("Nombre") || c == QLatin1String("Apellido")) {
        columna =
            c == QLatin1String("Nombre") ? QStringLiteral("nombre") : QStringLiteral("apellido");
        patron = todosContienen ? Cajas::patronContiene(texto) : Cajas::patronEmpieza(texto);
    } else {
        return;
    }
    try {
        BusquedaClientes::abrir(modelo, columna, patron);
    } catch (const DbError &e) {
        Form_venta::fallo(e);
    }
}

void ClienteVenta::elegirCliente(const QModelIndex &index)
{
    // Any cell of a row takes that row's customer.
    const QVariant clave = m_clientes->claveDeFila(index);
    if (clave.isNull() || !irAPropietario(clave.toString()))
        return;
    aplicarNivelCliente();
    mostrarPropietario(clave.toString(), QStringLiteral(" "));
    Frame_BusquedaCliente->hide();
    m_v.m_cobro->modoPago()->setFocus(Qt::OtherFocusReason);
}
