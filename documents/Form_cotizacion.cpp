/*
 * Builds a quotation in a buffer of its own and stores it by one of two routes. The save frame
 * takes its own customer and an optional number to annex to; the charge frame uses the document's
 * customer. Both routes get their totals from totalesOFallo(), pack them with entrada() and write
 * through AceptacionCotizacion, after which the window is cleared and its save or charge buttons
 * are disabled. nuevaFactura() resets the state for the next quotation. The window also prints,
 * deletes a quotation by number and expands a stored procedure into the current one.
 */
#include "Form_cotizacion.h"

#include "AceptacionCotizacion.h"
#include "Boton_Imagen.h"
#include "Busqueda_Procedimiento.h"
#include "Cajas.h"
#include "ClienteCotizacion.h"
#include "Conversiones.h"
#include "DbError.h"
#include "GuardadoVentana.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "Module_centrar.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ReportViewerWindow.h"
#include "Teclas.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace FormatoGrid;
using Marcos::colocar;
using Marcos::mostrar;
using Teclas::esEnter;

namespace {

const QString nombreVentana = QStringLiteral("Form_cotizacion");
const QString tituloPresupuestos = QStringLiteral("Presupuestos");
const QString tituloSistema = QStringLiteral("Información del Sistema");

Formulario_Documento::Configuracion configuracion()
{
    Formulario_Documento::Configuracion c;
    c.nombre = nombreVentana;
    c.titulo = QStringLiteral("Gestión de Presupuestos");
    c.etiquetaNumero = QStringLiteral("N° de Presupuesto");
    c.tooltipBorrar = QStringLiteral("ELiminar Items");
    c.tablasCarga = {QStringLiteral("nu_cotizacion"), QStringLiteral("precios"),
                     QStringLiteral("categoria")};
    // The customer and the products are read by key as they stand now.
    c.gridEnCarga = false;
    // The numbers in formatoGrid are positions in this list, 0 for descripcion and 1 for precio,
    // so the two settings must change together.
    c.columnasGrid = QStringLiteral("descripcion,precio");
    c.formatoGrid = {{0, QStringLiteral(" PRODUCTO "), 5000, {}},
                     {1, QStringLiteral(" PRECIO "), -1, derecha}};
    c.preguntaExistencia = true;
    c.conservaDescuento = true;
    // The buffer is requested under the window's own name, the same constant that fills c.nombre.
    c.buffer = Formulario_Documento::bufferPropio(nombreVentana);
    c.busqueda.titulo = QStringLiteral("Consulta de Codigo ");
    c.busqueda.grupo = {{0, QStringLiteral(" CODIGO "), -1, {}},
                        {1, QStringLiteral(" DESCRIPCION "), 3000, derecha},
                        {2, QStringLiteral(" PRECIO "), 1500, derecha}};
    c.busqueda.descripcion = {{0, QStringLiteral(" CODIGO "), 1000, {}},
                              {1, QStringLiteral(" DESCRIPCION "), 4500, izquierda},
                              {2, QStringLiteral(" PRECIO "), 1000, derecha}};
    c.busqueda.eligeAlMover = true;
    return c;
}

// The customer and the totals shown, as the quotation's writes take them.
AceptacionCotizacion::Entrada entrada(const Documento::Cliente &cliente,
                                      const BufferDocumento::Totales &t,
                                      const BufferDocumento &buffer)
{
    // Fills in what both routes share. The caller adds the rest: guardar() sets numero, anexo and
    // idUsuario, while aceptarCobro() sets numero alone.
    AceptacionCotizacion::Entrada e;
    e.cliente = cliente;
    e.subtotal = t.subtotal;
    e.iva = t.iva;
    e.buffer = buffer;
    return e;
}

} // namespace

Form_cotizacion::Form_cotizacion(QWidget *parent) : Formulario_Documento(configuracion(), parent)
{
    construir();
    cargar();
}

// Adds the extra buttons, arranges the inherited charge frame, and creates the save, maintenance
// and procedure frames. The click connections come last, when the controls they use exist.
void Form_cotizacion::construir()
{
    QWidget *f = Frame_principal;
    Boton_guardar = crearBoton(f, QStringLiteral("Boton_guardar"),
                               QStringLiteral("Guardar El Presupuesto"), 286, 50);
    Command3 = crearBoton(f, QStringLiteral("Command3"), QStringLiteral("Clientes"), 332, 50);
    Command4 =
        crearBoton(f, QStringLiteral("Command4"), QStringLiteral("Buscar Procedimientos"), 378, 50);
    Command5 =
        crearBoton(f, QStringLiteral("Command5"), QStringLiteral("Eliminar Presupuesto"), 424, 50);
    Boton_guardar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command3->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    Command4->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    Command5->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    // Nothing can be saved until nuevaFactura() has started a quotation and enabled this button.
    Boton_guardar->setEnabled(false);
    boton_cobrar->setEnabled(false);

    // The charge frame: the customer only.
    Frame5->setTitle(QStringLiteral("Cobro de Cuenta"));
    Frame5->setAutoFillBackground(true);
    // The frame gets its size before its buttons are made, because ACEPTAR and X are placed from
    // its height and width.
    colocar(*Frame5, 3600, 2040, 8415, 5295);
    auto *titulo =
        crearEtiqueta(Frame5, QStringLiteral("Ingresar los Datos del Cliente"), 10, 22, 300, 18);
    titulo->setObjectName(QStringLiteral("Label_DatosCliente"));
    // The boxes stand 34 pixels apart, at heights 48, 82, 116 and 150. They stay disabled until
    // nuevaFactura() opens them for a customer.
    for (int i = 0; i < 4; ++i) {
        Text_Datos[i]->move(170, 48 + i * 34);
        Text_Datos[i]->setEnabled(false);
    }
    const QStringList etiquetasCobro{QStringLiteral("Cédula ó RIF"), QStringLiteral("Nombre"),
                                     QStringLiteral("Dirección"), QStringLiteral("Teléfonos")};
    // The labels already in the frame are recognised by their text and moved beside their boxes.
    // "Dirección" has index 2, so it goes to 50 + 2 * 34 = 118. Any other label, the heading above
    // included, gives -1 and stays put. A text that differs in one letter or accent would not be
    // found.
    for (QLabel *l : Frame5->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (const int i = etiquetasCobro.indexOf(l->text()); i >= 0)
            l->move(10, 50 + i * 34);
    auto *image1 = crearBoton(Frame5, QStringLiteral("Image1"), QString(), 510, 44, 32, 32);
    image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    boton_aceptar = crearBotonTexto(Frame5, QStringLiteral("boton_aceptar"),
                                    QStringLiteral("ACEPTAR"), 440, Frame5->height() - 40, 100);
    auto *command6 = crearBotonTexto(Frame5, QStringLiteral("Command6"), QStringLiteral("X"),
                                     Frame5->width() - 34, 8, 24, 22);
    connect(command6, &QPushButton::clicked, Frame5, &QWidget::hide);

    auto *cobro = new ClienteCotizacion(ClienteCotizacion::cobro, Text_Datos, Frame5, image1,
                                        &Form_cotizacion::fallo, this);
    // Choosing a customer is what enables ACEPTAR. guardar() and aceptarCobro() disable it again
    // once they have stored the quotation.
    connect(cobro, &ClienteCotizacion::elegido, this, [this] { boton_aceptar->setEnabled(true); });

    // The save frame.
    Frame_porcobrar =
        crearMarco(this, QStringLiteral("Frame_porcobrar"),
                   QStringLiteral("Datos del Cliente - Guardar Presupuesto"), 0, 0, 100, 100);
    // Replaces the provisional 100 by 100 size. It must come before the X button is made, since
    // that button is placed from g->width().
    colocar(*Frame_porcobrar, 3360, 3480, 8415, 6375);
    QWidget *g = Frame_porcobrar;
    const QStringList etiquetas{QStringLiteral("Cédula ó RIF"), QStringLiteral("Nombre"),
                                QStringLiteral("Dirección"), QStringLiteral("Teléfonos")};
    for (int i = 0; i < 4; ++i) {
        crearEtiqueta(g, etiquetas[i], 10, 34 + i * 34, 110);
        QLineEdit *e =
            crearLinea(g, QStringLiteral("Text_Datos_PorCobrar_%1").arg(i), 130, 32 + i * 34, 330);
        // The order of this list matters: guardar() reads position 0 as the customer's key, 1 as
        // the name, 2 as the address and 3 as the telephones.
        Text_Datos_PorCobrar << e;
    }
    auto *image3 = crearBoton(g, QStringLiteral("Image3"), QString(), 470, 28, 32, 32);
    image3->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    crearEtiqueta(g, QStringLiteral("Nº de Presupuesto"), 10, 182, 150);
    Text_nfacporcobrar = crearLinea(g, QStringLiteral("Text_nfacporcobrar"), 170, 180, 100);
    Text_nfacporcobrar->setReadOnly(true);
    crearEtiqueta(g, QStringLiteral("Anexar a Presupuesto"), 10, 216, 150);
    Text_fpc = crearLinea(g, QStringLiteral("Text_fpc"), 170, 214, 100);
    Cajas::sinColumna(Text_fpc); // a quotation's number
    botonctaporcobrar = crearBotonTexto(g, QStringLiteral("botonctaporcobrar"),
                                        QStringLiteral("ACEPTAR"), 170, 260, 100);
    auto *command10 = crearBotonTexto(g, QStringLiteral("Command10"), QStringLiteral("X"),
                                      g->width() - 34, 8, 24, 22);
    connect(command10, &QPushButton::clicked, Frame_porcobrar, &QWidget::hide);

    auto *guardado = new ClienteCotizacion(ClienteCotizacion::guardado, Text_Datos_PorCobrar,
                                           Frame_porcobrar, image3, &Form_cotizacion::fallo, this);
    // The two signals lead to different places: encontrado goes straight to ACEPTAR, while elegido
    // stops first at the box for the number to annex to.
    connect(guardado, &ClienteCotizacion::encontrado, this,
            [this] { botonctaporcobrar->setFocus(Qt::OtherFocusReason); });
    connect(guardado, &ClienteCotizacion::elegido, this,
            [this] { Text_fpc->setFocus(Qt::OtherFocusReason); });

    // The maintenance frame.
    Frame_MP =
        crearMarco(f, QStringLiteral("Frame_MP"), QStringLiteral("MANTENIMIENTO DE PRESUPUESTOS"),
                   0, 0, Twips::aPixeles(6735), Twips::aPixeles(5055));
    crearEtiqueta(Frame_MP, QStringLiteral("Nº DEL PRESUPUESTO"), 20, 60, 160);
    Text_datos_EP = crearLinea(Frame_MP, QStringLiteral("Text_datos_EP"), 190, 58, 120);
    Cajas::sinColumna(Text_datos_EP); // the number of the quotation to delete
    Text_datos_EP->installEventFilter(this);
    Command8 = crearBoton(Frame_MP, QStringLiteral("Command8"), QString(), 190, 110, 48, 48);
    Command8->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    // Lets the button be reached with Tab as well as with the mouse, in keeping with
    // eventFilter(), which sends the focus here on Enter.
    Command8->setFocusPolicy(Qt::StrongFocus);
    auto *command9 = crearBotonTexto(Frame_MP, QStringLiteral("Command9"), QStringLiteral("X"),
                                     Frame_MP->width() - 34, 8, 24, 22);
    connect(command9, &QPushButton::clicked, Frame_MP, &QWidget::hide);

    // The procedure panel.
    Frame_Procedimientos =
        new Busqueda_Procedimiento(Busqueda_Procedimiento::deDocumento(false), f);
    Frame_Procedimientos->hide();

    connect(boton_nuevo, &Boton_Imagen::clicked, this, [this] { nuevaFactura(); });
    connect(Command1, &Boton_Imagen::clicked, this, [this] { borrarItems(); });
    connect(Boton_guardar, &Boton_Imagen::clicked, this, [this] { preguntarGuardar(); });
    connect(botonctaporcobrar, &QPushButton::clicked, this, [this] { guardar(); });
    connect(boton_cobrar, &Boton_Imagen::clicked, this, [this] { cobrar(); });
    connect(boton_aceptar, &QPushButton::clicked, this, [this] { aceptarCobro(); });
    connect(boton_imprimir, &Boton_Imagen::clicked, this, [this] { imprimir(); });
    // Opens the customers' window by its registered name; nothing is passed to it and no result
    // comes back here.
    connect(Command3, &Boton_Imagen::clicked, this,
            [] { WindowRegistry::show(QStringLiteral("Add_Propietarios")); });
    connect(Command4, &Boton_Imagen::clicked, this, [this] { abrirProcedimientos(); });
    connect(Command5, &Boton_Imagen::clicked, this, [this] { abrirMantenimiento(); });
    connect(Command8, &Boton_Imagen::clicked, this, [this] { borrarPresupuesto(); });
    connect(Frame_Procedimientos, &Busqueda_Procedimiento::elegido, this,
            [this](qint64 n) { elegirProcedimiento(n); });
}

// Starts an empty quotation under a new number and opens the customer boxes. If the buffer cannot
// be emptied the error is reported and the method goes on. The grid and totals are refreshed after
// the emptying so that they reflect its result.
void Form_cotizacion::nuevaFactura()
{
    const qint64 numero = GuardadoVentana::numeroNuevo(QStringLiteral("nu_cotizacion"));
    for (QLineEdit *e : Text_Datos) {
        e->clear();
        e->setEnabled(true);
    }
    // The last save's customer is no part of the new quotation.
    for (QLineEdit *e : Text_Datos_PorCobrar)
        e->clear();
    empezarDocumento(numero);
    try {
        m_config.buffer.vaciar();
    } catch (const DbError &e) {
        fallo(e);
    }
    Llenar_datagrip();
    TOTALIZAR();
    Boton_guardar->setEnabled(true);
    // A later quotation is annexed only to a number typed for it.
    Text_fpc->clear();
    // With 0 here, imprimir() goes by the document's number until this quotation is saved.
    m_ultimoGuardado = 0;
}

// The display is reset only when the deletion was confirmed and done; otherwise the lines stay on
// screen.
void Form_cotizacion::borrarItems()
{
    if (borrarConsumoConfirmado())
        mostrarVaciado();
}

void Form_cotizacion::preguntarGuardar()
{
    // The focus moves to the customer's key only if the frame was opened; otherwise it stays where
    // it was.
    if (GuardadoVentana::abrirMarco(QStringLiteral(" Desea guardar este presupuesto"),
                                    tituloPresupuestos, *Frame_porcobrar, {3360, 3480, 8415, 6375},
                                    *Text_nfacporcobrar, documento().numero()))
        Text_Datos_PorCobrar[0]->setFocus(Qt::OtherFocusReason);
}

// Shared by totalesOFallo(), guardar() and aceptarCobro(), so an error gives the same message
// whether it comes from the totals or from the write.
void Form_cotizacion::falloGuardar(const DbError &e)
{
    Mensajes::mostrarFallo(QStringLiteral("El presupuesto no fue guardado"), e, tituloPresupuestos);
}

// An empty result means the error has already been shown, so callers just return without a message
// of their own.
std::optional<BufferDocumento::Totales> Form_cotizacion::totalesOFallo()
{
    try {
        return totalizar();
    } catch (const DbError &e) {
        falloGuardar(e);
        return std::nullopt;
    }
}

// Stores the quotation from the save frame. Totals, lines and customer are checked in that order
// before anything is written, and each failed check leaves the frame open. The screen is cleared
// only after the write has succeeded.
void Form_cotizacion::guardar()
{
    const std::optional<BufferDocumento::Totales> totales = totalesOFallo();
    if (!totales)
        return;
    if (sinLineas(*totales))
        return;
    // The save frame's customer is the one stored with the quotation; the
    // document's stays the charge frame's, the one its lines carry.
    const Documento::Cliente cliente{
        Cajas::claveCliente(Text_Datos_PorCobrar[0]->text()), Text_Datos_PorCobrar[1]->text(),
        Text_Datos_PorCobrar[2]->text(), Text_Datos_PorCobrar[3]->text()};
    AceptacionCotizacion::Entrada datos = entrada(cliente, *totales, buffer());
    // The key is checked as claveCliente() returned it, not as typed. The box is passed along with
    // it so that the check has the control concerned at hand.
    if (sinCliente(datos.cliente.clave, Text_Datos_PorCobrar[0]))
        return;
    // A text that is not a valid document number becomes 0.
    datos.numero = Conversiones::numeroDocumento(Text_nfacporcobrar->text()).value_or(0);
    datos.anexo = Text_fpc->text();
    datos.idUsuario = sesion().Id_Usuario;
    // Built outside the try because the same object is needed again below, for alinear(), after
    // the write.
    const AceptacionCotizacion cotizacion(datos);
    Marco_Guardar::Hecho hecho;
    try {
        hecho = cotizacion.guardar();
    } catch (const DbError &e) {
        // Nothing was stored; the frame and the buffer stay as they were.
        falloGuardar(e);
        return;
    }
    // Recorded even when the lines were annexed. In that case the document keeps its own number,
    // and this is the one place where the window remembers which quotation received them.
    m_ultimoGuardado = hecho.numero;
    Command2->setEnabled(true);
    if (!hecho.anexo)
        documento().ponerNumero(hecho.numero);
    try {
        // In a try of its own, since the quotation is already stored by now: an error must not be
        // reported as a failed save nor stop the clearing below.
        cotizacion.alinear(false);
    } catch (const DbError &e) {
        fallo(e); // the quotation is stored; only the buffer's copy of the customer is not
    }
    boton_aceptar->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    Frame_porcobrar->hide();
    Limpiar();
    // Another save needs a new quotation, because nuevaFactura() is what enables the save button
    // again.
    for (QWidget *w : std::initializer_list<QWidget *>{boton_cobrar, Boton_guardar, Frame4->Text2,
                                                       Frame4->Combo2})
        w->setEnabled(false);
}

// Opens the charge frame, but not if the lines could not be brought to the current rate. The
// totals are worked out after that step so that they show the new prices.
void Form_cotizacion::cobrar()
{
    // A quotation is stored at today's rate, as a sale will charge it.
    if (!retasarMostrando())
        return;
    colocar(*Frame5, 3600, 2040, 8415, 5295);
    mostrar(*Frame5);
    Text_Datos[0]->setFocus(Qt::OtherFocusReason);
    TOTALIZAR();
    // With the key selected, typing replaces the former customer instead of adding to it.
    Text_Datos[0]->selectAll();
}

// Stores the quotation from the charge frame. Unlike guardar(), it takes the customer and the
// number from the document rather than from the save frame, and sets no number to annex to. Any
// database error is reported and leaves the charge frame open with its data.
void Form_cotizacion::aceptarCobro()
{
    const std::optional<BufferDocumento::Totales> totales = totalesOFallo();
    if (!totales)
        return;
    AceptacionCotizacion::Entrada datos = entrada(documento().cliente(), *totales, buffer());
    if (sinCliente(datos.cliente.clave, Text_Datos[0]))
        return;
    datos.numero = documento().numero();
    try {
        const AceptacionCotizacion cotizacion(datos);
        cotizacion.aceptar();
        cotizacion.alinear(true);
    } catch (const DbError &e) {
        falloGuardar(e);
        return;
    }
    Command2->setEnabled(true);
    boton_aceptar->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    Frame5->hide();
    Limpiar();
    boton_cobrar->setEnabled(false);
}

// Prints the last saved quotation if there is one, or else the current document. If the document
// is 60 and its lines were annexed to 57, m_ultimoGuardado is 57 and that one is printed; with
// m_ultimoGuardado at 0 it would be 60.
void Form_cotizacion::imprimir()
{
    auto *visor =
        qobject_cast<ReportViewerWindow *>(WindowRegistry::load(QStringLiteral("RPT_Cotizacion")));
    // The cast gives null when the registry returns no window or one of another class; nothing is
    // printed then.
    if (!visor)
        return;
    QString texto;
    int numero = int(m_ultimoGuardado >= 1 ? m_ultimoGuardado : documento().numero());
    // The parameters are handed over before the window is shown, so that the report knows its
    // number by the time it appears.
    visor->PasarParametros(texto, numero);
    WindowRegistry::show(QStringLiteral("RPT_Cotizacion"));
}

void Form_cotizacion::abrirMantenimiento()
{
    Module_centrar::Centrar_Contenedor(*Frame_MP, *Frame_principal);
    mostrar(*Frame_MP);
    Frame_MP->resize(Twips::aPixeles(6735), Twips::aPixeles(5055));
    // The user types the number here, and Enter then leads to the delete button through
    // eventFilter().
    Text_datos_EP->setFocus(Qt::OtherFocusReason);
}

// Deletes the quotation whose number was typed, after asking. Any answer other than yes ends the
// method before the number is even read.
void Form_cotizacion::borrarPresupuesto()
{
    if (Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    // Only a whole number names a quotation: the server would read "abc" as 0
    // and "12abc" as 12.
    qint64 borradas = 0;
    // For a text that is not a whole number the server is not called; borradas stays at 0 and the
    // user gets the same "not found" message as for a number that does not exist.
    if (const std::optional<int> n = Conversiones::numeroDocumento(Text_datos_EP->text())) {
        try {
            borradas = AceptacionCotizacion::borrar(*n);
        } catch (const DbError &e) {
            fallo(e);
            // Returning here keeps a database error from being followed by the message that no
            // such record was found.
            return;
        }
    }
    Mensajes::MsgBox(borradas > 0 ? QStringLiteral("El Registro fue Eliminado Satisfactoriamente")
                                  : QStringLiteral("No se ha encontrado un registro con ese "
                                                   "codigo, vuelva a intentarlo"),
                     Mensajes::vbInformation, tituloSistema);
}

// Places and shows the panel, puts the focus in its number box, and then has it list all the
// procedures.
void Form_cotizacion::abrirProcedimientos()
{
    Module_centrar::Centrar_Contenedor(*Frame_Procedimientos, *Frame_principal);
    mostrar(*Frame_Procedimientos);
    Frame_Procedimientos->resize(Twips::aPixeles(8175), Twips::aPixeles(6135));
    Frame_Procedimientos->Text_NProcedimiento->setFocus(Qt::OtherFocusReason);
    Frame_Procedimientos->mostrarTodos();
}

void Form_cotizacion::elegirProcedimiento(qint64 numero)
{
    // The panel closes after one choice; adding another procedure means opening it again with
    // Command4.
    expandirProcedimiento(numero);
    Frame_Procedimientos->hide();
}

// Enter in the number box moves to the delete button and does not delete by itself: the button
// still has to be pressed and the question answered. Other events go to the base class. The
// handler spans the whole function so that no database exception escapes into Qt's event loop, and
// the event counts as handled after an error.
bool Form_cotizacion::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == Text_datos_EP && event->type() == QEvent::KeyPress &&
        esEnter(static_cast<QKeyEvent *>(event))) {
        Command8->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return Formulario_Documento::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
