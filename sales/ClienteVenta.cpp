/*
 * Fills the customer of a sale either from a typed key or from a search of the owners, and signals
 * where the clerk goes next. Both ways read the owner with BusquedaClientes::buscar, send out his
 * price level, then write the customer boxes, which clave() and cliente() read back on demand: no
 * other copy of the customer is held here. construirBusqueda has to run after the constructor and
 * before any search, because it builds the frame, the grid and the model that abrirBusqueda and
 * elegirCliente use, and connects the button that opens them.
 */
#include "ClienteVenta.h"

#include "Boton_Imagen.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "ColumnaCajas.h"
#include "Conversiones.h"
#include "CriteriosCliente.h"
#include "DbError.h"
#include "FocusChain.h"
#include "Formulario_Documento.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "Modulo_SoloNumeros.h"
#include "Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>

// The boxes come from the caller in a fixed order that the methods here count on: 0 the number of
// the key, 1 the name, 2 the address, 3 the telephone. At least four are needed, since they are
// reached by index.
ClienteVenta::ClienteVenta(QWidget &ventana, QGroupBox *cobro, const QList<QLineEdit *> &datos)
    : m_ventana(ventana), m_cobro(cobro), m_datos(datos)
{
    QWidget *c = m_cobro;
    Combo_CI = Formulario_Documento::crearLista(
        c, QStringLiteral("Combo_CI"),
        {QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("J")}, 112,
        28, 54);
    Image1 =
        Formulario_Documento::crearBoton(c, QStringLiteral("Image1"), QString(), 510, 24, 32, 32);
    Image1->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    new ColumnaCajas(
        m_datos, true, [this](int i) { enter(i); }, this);
    Modulo_SoloNumeros::filtrar(*m_datos[0]);
    // The customer goes to the owners' table when new, and to every line of
    // the sale: each box takes what both hold; the key box its number, after
    // the letter and the dash.
    Cajas::limitarCliente(
        m_datos[0], m_datos[1], m_datos[2], m_datos[3], 2,
        {Cajas::columnasPropietario(),
         Cajas::columnasLineas(Modulo_Abrir::Conexion_Local, QStringLiteral("temp_venta"))});
}

QList<QWidget *> ClienteVenta::cajas() const
{
    QList<QWidget *> c{Combo_CI};
    for (QLineEdit *e : m_datos)
        c << e;
    return c;
}

void ClienteVenta::construirBusqueda()
{
    QWidget *c = m_cobro;
    Frame_BusquedaCliente = Formulario_Documento::crearMarco(
        c, QStringLiteral("Frame_BusquedaCliente"), QStringLiteral("BUSQUEDA"),
        Twips::aPixeles(240), Twips::aPixeles(360), Twips::aPixeles(10095), Twips::aPixeles(7995));
    QWidget *f = Frame_BusquedaCliente;
    Formulario_Documento::crearEtiqueta(f, QStringLiteral("Buscar por"), 10, 28, 90);
    BuscarPor = Formulario_Documento::crearLista(f, QStringLiteral("BuscarPor"),
                                                 CriteriosCliente::lista(), 100, 26, 160);
    Formulario_Documento::crearEtiqueta(f, QStringLiteral(" Palabra clave"), 280, 28, 100);
    Palabra = Formulario_Documento::crearLinea(f, QStringLiteral("Palabra"), 380, 26, 250);
    Cajas::sinColumna(Palabra); // a word searched for
    m_clientes = new ModeloGrid(&m_ventana);
    RejaConsulta = Busquedas::nuevaReja(f, QStringLiteral("RejaConsulta"), m_clientes,
                                        QRect(10, 62, f->width() - 20, f->height() - 120));
    auto *atras = Formulario_Documento::crearBoton(f, QStringLiteral("Atras"), QString(), 10,
                                                   f->height() - 50, 40, 40);
    atras->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowBack));
    connect(atras, &Boton_Imagen::clicked, Frame_BusquedaCliente, &QWidget::hide);
    connect(Image1, &Boton_Imagen::clicked, this, [this] { abrirBusqueda(); });
    // Each change of the word searches again with the criterion chosen at that moment, so another
    // criterion counts from the next change of the word. The error is caught inside the slot
    // because an exception must not run out through Qt's event loop.
    connect(Palabra, &QLineEdit::textChanged, this, [this] {
        try {
            CriteriosCliente::buscarPropietarios(BuscarPor->currentText(), Palabra->text(),
                                                 *m_clientes, false);
        } catch (const DbError &e) {
            Formulario_Documento::fallo(e);
        }
    });
    connect(RejaConsulta, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCliente(i); });
}

QString ClienteVenta::clave() const
{
    return Cajas::claveCliente(Combo_CI->currentText(), m_datos[0]->text());
}

AceptacionVenta::Cliente ClienteVenta::cliente() const
{
    return {clave(), m_datos[1]->text(), m_datos[2]->text(), m_datos[3]->text()};
}

// Box 0 looks the owner up, boxes 1 and 2 pass the focus to the next one, and box 3 ends the
// customer's data.
void ClienteVenta::enter(int i)
{
    if (i == 0)
        buscarCliente();
    else if (i < 3)
        FocusChain::focusAndSelect(m_datos[i + 1]);
    else
        emit completo();
}

void ClienteVenta::aplicarNivelCliente(const BusquedaClientes::Propietario &p)
{
    // An empty or non-numeric level reads 0 and leaves the level in force.
    emit nivelPropietario(Conversiones::enteroInicial(p.tipoPrecio));
}

void ClienteVenta::mostrarPropietario(const QString &clave, const BusquedaClientes::Propietario &p,
                                      const QString &separador)
{
    // Takes apart a key of the form clave() gives: for "V-123", left(1) is the letter V and mid(2)
    // skips the dash and leaves 123.
    Combo_CI->setCurrentText(clave.left(1));
    m_datos[0]->setText(clave.mid(2));
    m_datos[1]->setText(p.nombre + separador + p.apellido);
    m_datos[2]->setText(p.direccion);
    m_datos[3]->setText(p.telefono);
}

void ClienteVenta::buscarCliente()
{
    // The owner the sale will be stored under: the key by the one rule.
    const auto p = Mensajes::leerOAvisar([&] { return BusquedaClientes::buscar(clave()); });
    if (!p) {
        // A new customer: the clerk types the rest; the acceptance adds him.
        FocusChain::focusAndSelect(m_datos[1]);
        return;
    }
    aplicarNivelCliente(*p);
    // The letter and the number stay as typed, since they are what found him. The names are joined
    // by a dash here, and by a space when he is picked from the search.
    m_datos[1]->setText(p->nombre + QLatin1Char('-') + p->apellido);
    m_datos[2]->setText(p->direccion);
    m_datos[3]->setText(p->telefono);
    emit encontrado();
}

void ClienteVenta::abrirBusqueda()
{
    Frame_BusquedaCliente->setGeometry(Twips::aPixeles(240), Twips::aPixeles(360),
                                       Twips::aPixeles(10095), Twips::aPixeles(7995));
    Marcos::mostrar(*Frame_BusquedaCliente);
    BuscarPor->setFocus(Qt::OtherFocusReason);
}

void ClienteVenta::elegirCliente(const QModelIndex &index)
{
    // Any cell of a row takes that row's customer.
    const QVariant clave = m_clientes->claveDeFila(index);
    if (clave.isNull())
        return;
    // The grid gives only the key. The owner is read again by it, so the boxes take his data as
    // stored now and not as the search listed it.
    const auto p =
        Mensajes::leerOAvisar([&] { return BusquedaClientes::buscar(clave.toString()); });
    if (!p)
        return;
    aplicarNivelCliente(*p);
    mostrarPropietario(clave.toString(), *p, QStringLiteral(" "));
    // Hidden before the signal, so that the focus completo() leads to does not go to a control
    // behind the search.
    Frame_BusquedaCliente->hide();
    emit completo();
}
