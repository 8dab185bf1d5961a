/*
 * Turns the sale being built into a pending invoice instead of an accepted one. The window's
 * button leads through a confirmation to the save frame, where the customer is typed or picked
 * from a nested search, and the save then runs as a chain of checks, one read and one write.
 * Failures before the write leave the sale unmarked, so it can be tried again. After the write the
 * shared sale state is marked first, then the buffers are stamped and the window is told by
 * signal, and it is the window that closes the sale.
 */
#include "GuardaPorCobrar.h"

#include "Boton_Imagen.h"
#include "BuffersVenta.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "ColumnaCajas.h"
#include "Conversiones.h"
#include "CriteriosCliente.h"
#include "DbError.h"
#include "EstadoVenta.h"
#include "FacturasPorCobrar.h"
#include "FocusChain.h"
#include "Formulario_Documento.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Twips.h"
#include "VentanaVenta.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace {

const QString tituloPorCobrar = QStringLiteral("FACTURAS POR COBRAR");

} // namespace

// The buffers, the sale state and the window are kept as references, so they must outlive this
// object. The controls are built into `ventana`, not owned here.
GuardaPorCobrar::GuardaPorCobrar(QWidget &ventana, Boton_Imagen *mover, const BuffersVenta &buffers,
                                 EstadoVenta &estado, VentanaVenta &venta)
    : m_buffers(buffers), m_estado(estado), m_venta(venta)
{
    // `preguntar` sets these same four measures again each time it opens the frame, so a change of
    // place or size belongs in both.
    Frame_porcobrar = Formulario_Documento::crearMarco(
        &ventana, QStringLiteral("Frame_porcobrar"),
        QStringLiteral("DATOS DEL CLIENTE - FACTURAS POR COBRAR"), Twips::aPixeles(3360),
        Twips::aPixeles(3480), Twips::aPixeles(8415), Twips::aPixeles(6375));
    QWidget *pc = Frame_porcobrar;
    Formulario_Documento::crearEtiqueta(pc, QStringLiteral("Nº de Factura por Cobrar"), 10, 30,
                                        160);
    Text_nfacporcobrar =
        Formulario_Documento::crearLinea(pc, QStringLiteral("Text_nfacporcobrar"), 180, 28, 100);
    Cajas::sinColumna(Text_nfacporcobrar); // numbers: the pending invoice's, and the one annexed to
    const QStringList datos{QStringLiteral("Cédula ó RIF"), QStringLiteral("Nombre"),
                            QStringLiteral("Dirección"), QStringLiteral("Teléfonos")};
    // Rows are 32 pixels apart: the boxes fall at 72, 104, 136 and 168, which leaves the annex box
    // at 208 clear. The index is also the field's meaning everywhere below: 0 key, 1 name, 2
    // address, 3 telephones.
    for (int i = 0; i < 4; ++i) {
        Formulario_Documento::crearEtiqueta(pc, datos[i], 10, 74 + i * 32, 120);
        Text_Datos_PorCobrar << Formulario_Documento::crearLinea(
            pc, QStringLiteral("Text_Datos_PorCobrar_%1").arg(i), 140, 72 + i * 32, 330);
    }
    new ColumnaCajas(
        Text_Datos_PorCobrar, true, [this](int i) { enter(i); }, this);
    // The key typed whole; the customer goes to the owners' table when new
    // and to every line of the pending invoice.
    Cajas::limitarCliente(
        Text_Datos_PorCobrar[0], Text_Datos_PorCobrar[1], Text_Datos_PorCobrar[2],
        Text_Datos_PorCobrar[3], 0,
        {Cajas::columnasPropietario(),
         Cajas::columnasLineas(Modulo_Abrir::Conexion, QStringLiteral("facturasporcobrar"))});
    auto *image3 =
        Formulario_Documento::crearBoton(pc, QStringLiteral("Image3"), QString(), 480, 66, 36, 36);
    image3->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Formulario_Documento::crearEtiqueta(pc, QStringLiteral("Anexar a Factura"), 10, 210, 120);
    Text_fpc = Formulario_Documento::crearLinea(pc, QStringLiteral("Text_fpc"), 140, 208, 100);
    Cajas::sinColumna(Text_fpc);
    botonctaporcobrar = Formulario_Documento::crearBotonTexto(
        pc, QStringLiteral("botonctaporcobrar"), QStringLiteral("ACEPTAR"), 140, 250, 100);
    // A child of the save frame, so it disappears along with it but keeps its own shown or hidden
    // state. `abrirBusquedaCliente` repeats these measures.
    Frame_BusquedaCliente2 = Formulario_Documento::crearMarco(
        pc, QStringLiteral("Frame_BusquedaCliente2"), QStringLiteral("BUSQUEDA"),
        Twips::aPixeles(360), Twips::aPixeles(600), Twips::aPixeles(7695), Twips::aPixeles(5355));
    QWidget *b2 = Frame_BusquedaCliente2;
    Formulario_Documento::crearEtiqueta(b2, QStringLiteral("Buscar por"), 10, 28, 80);
    BuscarPor2 = Formulario_Documento::crearLista(b2, QStringLiteral("BuscarPor2"),
                                                  CriteriosCliente::lista(), 90, 26, 120);
    Formulario_Documento::crearEtiqueta(b2, QStringLiteral(" Palabra clave"), 220, 28, 90);
    Palabra2 = Formulario_Documento::crearLinea(b2, QStringLiteral("Palabra2"), 310, 26, 170);
    Cajas::sinColumna(Palabra2); // a word searched for
    m_clientes2 = new ModeloGrid(&ventana);
    // The grid runs from 60 down to the frame's height less 50, and the back button starts at the
    // height less 46, so 4 pixels separate them.
    RejaConsulta2 = Busquedas::nuevaReja(b2, QStringLiteral("RejaConsulta2"), m_clientes2,
                                         QRect(10, 60, b2->width() - 20, b2->height() - 110));
    auto *image4 = Formulario_Documento::crearBoton(b2, QStringLiteral("Image4"), QString(), 10,
                                                    b2->height() - 46, 40, 40);
    image4->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowBack));

    connect(mover, &Boton_Imagen::clicked, this, [this] { preguntar(); });
    connect(botonctaporcobrar, &QPushButton::clicked, this, [this] { guardar(); });
    connect(image3, &Boton_Imagen::clicked, this, [this] { abrirBusquedaCliente(); });
    connect(image4, &Boton_Imagen::clicked, Frame_BusquedaCliente2, &QWidget::hide);
    // The search runs at each change of the word. The criterion is read at that moment, so
    // choosing another one takes effect with the next change of text.
    connect(Palabra2, &QLineEdit::textChanged, this, [this] {
        try {
            CriteriosCliente::buscarPropietarios(BuscarPor2->currentText(), Palabra2->text(),
                                                 *m_clientes2, true);
        } catch (const DbError &e) {
            Formulario_Documento::fallo(e);
        }
    });
    connect(RejaConsulta2, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCliente(i); });
}

void GuardaPorCobrar::nuevaVenta()
{
    Frame_porcobrar->hide();
    // Hidden on its own account too: left shown inside a hidden parent, the search would come back
    // with the save frame the next time that opens.
    Frame_BusquedaCliente2->hide();
    for (QLineEdit *e : Text_Datos_PorCobrar)
        e->clear();
    Text_fpc->clear();
    Text_nfacporcobrar->clear();
}

// A yes stores nothing; it only opens the frame, and the sale stays as it was until `guardar`.
void GuardaPorCobrar::preguntar()
{
    if (Mensajes::MsgBox(
            QStringLiteral(" Esta usted seguro de pasar esta cuenta a Facturas por Cobrar"),
            Mensajes::vbQuestion + Mensajes::vbYesNo, tituloPorCobrar) != Mensajes::vbYes)
        return;
    Frame_porcobrar->setGeometry(Twips::aPixeles(3360), Twips::aPixeles(3480),
                                 Twips::aPixeles(8415), Twips::aPixeles(6375));
    Marcos::mostrar(*Frame_porcobrar);
    Text_Datos_PorCobrar[0]->setFocus(Qt::OtherFocusReason);
    // The frame is already open and focused here, so a failed read of the number is told without
    // keeping the clerk from the customer boxes.
    try {
        // Only proposed: the number is taken for good by the save.
        Text_nfacporcobrar->setText(QString::number(FacturasPorCobrar::proponerNumero()));
        Modulo_Abrir::Abrir(QStringLiteral("nu_facturaporcobrar"));
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
    }
}

void GuardaPorCobrar::enter(int i)
{
    // A known owner fills the other boxes and sends the focus straight to the accept button. With
    // no owner read, control drops to the rule below and the clerk types the rest: box 0 leads to
    // 1, 1 to 2, 2 to 3, and 3 keeps the focus.
    if (i == 0) {
        // The owner the pending invoice will be stored under, by the one rule.
        const QString clave = Cajas::claveCliente(Text_Datos_PorCobrar[0]->text());
        if (const auto p = Mensajes::leerOAvisar([&] { return BusquedaClientes::buscar(clave); })) {
            // The customer's name and contact; the price level stays.
            mostrarPropietario(*p);
            botonctaporcobrar->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (i < 3)
        FocusChain::focusAndSelect(Text_Datos_PorCobrar[i + 1]);
}

// The key box is left to the caller: `enter` keeps what was typed, `elegirCliente` writes the
// row's key. First name and surname share one box.
void GuardaPorCobrar::mostrarPropietario(const BusquedaClientes::Propietario &p)
{
    Text_Datos_PorCobrar[1]->setText(p.nombre + QLatin1Char(' ') + p.apellido);
    Text_Datos_PorCobrar[2]->setText(p.direccion);
    Text_Datos_PorCobrar[3]->setText(p.telefono);
}

void GuardaPorCobrar::abrirBusquedaCliente()
{
    Frame_BusquedaCliente2->setGeometry(Twips::aPixeles(360), Twips::aPixeles(600),
                                        Twips::aPixeles(7695), Twips::aPixeles(5355));
    Marcos::mostrar(*Frame_BusquedaCliente2);
    FocusChain::focusAndSelect(Palabra2);
}

void GuardaPorCobrar::elegirCliente(const QModelIndex &index)
{
    // Any cell of a row takes that row's customer; the price level stays.
    const QVariant clave = m_clientes2->claveDeFila(index);
    if (clave.isNull())
        return;
    // The owner is read by key before any box is touched, so a read that yields nothing leaves the
    // previous customer whole and the search open.
    const auto p =
        Mensajes::leerOAvisar([&] { return BusquedaClientes::buscar(clave.toString()); });
    if (!p)
        return;
    Text_Datos_PorCobrar[0]->setText(clave.toString());
    mostrarPropietario(*p);
    Frame_BusquedaCliente2->hide();
    Text_fpc->setFocus(Qt::OtherFocusReason);
}

// The order matters: already stored, customer, totals, lines, animal, and only then the write.
// Each early return leaves the frame open with what was typed.
void GuardaPorCobrar::guardar()
{
    try {
        if (m_estado.guardadaYa(m_buffers))
            return; // a stored sale is never stored twice
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        return; // not stored while it is not known that it was not
    }
    // Only for failures before the invoice is stored. Those after the write go to `fallo`, because
    // this text would then be false.
    const auto noGuardada = [](const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("La factura por cobrar no fue guardada"), e,
                               tituloPorCobrar);
    };
    FacturasPorCobrar::Datos d;
    // The key goes through the same `claveCliente` as the lookup in `enter`, so the owner found
    // and the owner stored under agree.
    d.cliente = {Cajas::claveCliente(Text_Datos_PorCobrar[0]->text()),
                 Text_Datos_PorCobrar[1]->text(), Text_Datos_PorCobrar[2]->text(),
                 Text_Datos_PorCobrar[3]->text()};
    if (Formulario_Documento::sinCliente(d.cliente.clave, Text_Datos_PorCobrar[0]))
        return;
    BufferDocumento::Totales totales;
    try {
        totales = m_venta.totalesMostrados();
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }
    if (Formulario_Documento::sinLineas(totales))
        return;
    // The cheque and the totals are held in `d` because the buffers are stamped from it later,
    // with the same figures that were handed to the save.
    d.numeroCheque = m_estado.cheque().numero;
    d.bancoCheque = m_estado.cheque().banco;
    d.subtotal = totales.subtotal;
    d.iva = totales.iva;
    // The number shown is passed along, but the one that counts is what `escribir` returns: with
    // 120 in the box and 121 returned, 121 is stamped.
    d.mostrado = Conversiones::enteroInicial(Text_nfacporcobrar->text());
    d.textoAnexo = Text_fpc->text();
    d.idUsuario = sesion().Id_Usuario;

    FacturasPorCobrar::Guardado g;
    try {
        g = FacturasPorCobrar::leer(m_buffers, d);
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }
    if (g.faltaMascota) {
        Mensajes::MsgBox(QStringLiteral("Debe seleccionar una mascota para esta factura"),
                         Mensajes::vbCritical, QStringLiteral("Verificación de la Información"));
        return;
    }
    qint64 numero = 0;
    try {
        // A refusal comes back as a result with its own text, a database failure as an exception;
        // both end before the sale is marked.
        const Resultado<qint64> r = FacturasPorCobrar::escribir(g);
        if (!r) {
            Mensajes::MsgBox(r.rechazo().texto, Mensajes::vbCritical, tituloPorCobrar);
            return;
        }
        numero = r.valor();
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }

    // Marked before the steps that can still fail, so a failed stamp does not leave a stored sale
    // looking unsaved.
    m_estado.ponerGuardada(true);
    try {
        m_buffers.sellarPorCobrar(d.cliente, d.numeroCheque, d.bancoCheque, d.subtotal, d.iva,
                                  numero);
    } catch (const DbError &e) {
        // The pending invoice is stored; only the buffer's copy did not follow.
        Formulario_Documento::fallo(e);
    }
    // A separate try, so that a failed stamp does not skip this reading of the counter.
    try {
        Modulo_Abrir::Abrir(QStringLiteral("nu_facturaporcobrar"));
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e); // stored; the workstation's copy is read again later
    }
    // Emitted even when the two steps above failed, since the invoice exists by then. The frame is
    // still showing at this point; hiding it is left to `cerrar`.
    emit guardada();
}

// The customer boxes and the number keep their text here; `nuevaVenta` empties them.
void GuardaPorCobrar::cerrar()
{
    Frame_porcobrar->hide();
    Text_fpc->clear();
}
