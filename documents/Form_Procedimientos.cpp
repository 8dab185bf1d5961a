/*
 * Lets the user build a procedure line by line in this workstation's buffer rows, store it, and
 * load stored ones back for more work. Lines enter the buffer through escribirLinea() or through a
 * choice in the list. guardar() then totals the buffer and passes it, with the contents of the
 * save frame, to ProcedimientosGuardados. m_cargado links a load to the save that follows it, and
 * starting anew or emptying the lines resets it. Modo_Modificar decides whether a click in the
 * list loads a procedure or opens its name for editing.
 */
#include "Form_Procedimientos.h"

#include "ModeloLineas.h"

#include "Boton_Imagen.h"
#include "Busqueda_Procedimiento.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FocusChain.h"
#include "GuardadoVentana.h"
#include "Linea_Documento.h"
#include "Marco_Guardar.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "ProcedimientosGuardados.h"
#include "Settings.h"
#include "Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using ProcedimientosGuardados::columnasLinea;
using namespace FormatoGrid;
using Marcos::colocar;
using Marcos::mostrar;

namespace {

const QString tituloPresupuestos = QStringLiteral("Presupuestos");

// A free function, because the result goes to the base constructor, before any member of this
// class exists.
Formulario_Documento::Configuracion configuracion()
{
    Formulario_Documento::Configuracion c;
    c.nombre = QStringLiteral("Form_Procedimientos");
    c.titulo = QStringLiteral("Gestión de Procedimientos");
    c.etiquetaNumero = QStringLiteral("N° de Procedimiento");
    c.tooltipBorrar = QStringLiteral("ELiminar Factura");
    c.tablasCarga = {QStringLiteral("nu_procedimiento"), QStringLiteral("precios"),
                     QStringLiteral("categoria")};
    // The stored procedures and the products are read by key or by the
    // panel's own statement: they have no shared copy.
    c.gridEnCarga = false;
    // The numbers in formatoGrid are positions in this list: 0 is descripcion, 1 is precio and 2
    // is cantidad. A column added or moved here needs the same change there.
    c.columnasGrid = QStringLiteral("descripcion,precio,cantidad");
    c.formatoGrid = {{0, QStringLiteral(" PRODUCTO "), 4500, {}},
                     {1, QStringLiteral(" PRECIO "), 1000, derecha},
                     {2, QStringLiteral(" CANTIDAD "), 1000, {}}};
    c.conservaDescuento = true;
    c.precioVacioRechazado = true;
    // This workstation's rows of the server buffer, under its identity as
    // the settings file holds it at each statement.
    c.buffer = BufferDocumento(
        QStringLiteral("procedimientos_temp"), Modulo_Abrir::Conexion, QStringLiteral("estacion"),
        [] { return WorkstationSettings::identidadEstacion(); },
        QStringLiteral("id_procedimiento_temp"));
    c.busqueda.titulo = QStringLiteral("Consulta de Codigo ");
    c.busqueda.grupo = {{0, QStringLiteral(" CODIGO "), -1, {}},
                        {1, QStringLiteral(" DESCRIPCION "), 3000, derecha},
                        {2, QStringLiteral(" PRECIO "), 1500, derecha}};
    c.busqueda.descripcion = {{0, QStringLiteral(" CODIGO "), 800, {}},
                              {1, QStringLiteral(" DESCRIPCION "), 4500, izquierda},
                              {2, QStringLiteral(" PRECIO "), 1000, derecha}};
    c.busqueda.eligeAlMover = true;
    c.busqueda.gruposAlEnfocar = true;
    c.busqueda.palabraAlInicio = true;
    return c;
}

// The list of stored procedures shows the number and the name only.
Busqueda_Procedimiento::Formatos formatosLista()
{
    Busqueda_Procedimiento::Formatos f;
    f.titulo = QStringLiteral("Busqueda de Procedimientos");
    f.columnas = ::Procedimientos::Columnas::Todas;
    // Width 0 keeps columns 1 to 3 out of sight while they still hold their positions. The name
    // therefore stays at position 4, which is where editarNombre() looks for it.
    f.todos = {{0, QStringLiteral("NºProcedimiento"), -1, derecha},
               {1, QString(), 0, {}},
               {2, QString(), 0, {}},
               {3, QString(), 0, {}},
               {4, QStringLiteral("Procedimiento"), 5000, derecha}};
    return f;
}

} // namespace

Form_Procedimientos::Form_Procedimientos(QWidget *parent)
    : Formulario_Documento(configuracion(), parent)
{
    // The controls have to exist before cargar() runs, so the order of these two calls matters.
    construir();
    cargar();
}

// Adapts the inherited window, adds the save frame and the list of procedures, and connects the
// buttons last, when every control they use has been created.
void Form_Procedimientos::construir()
{
    QWidget *f = Frame_principal;
    // No customer, charge or print here.
    boton_cobrar->hide();
    boton_imprimir->hide();
    for (QLineEdit *e : Text_Datos)
        Cajas::sinColumna(e); // the charge frame never opens here
    Boton_guardar = crearBoton(f, QStringLiteral("Boton_guardar"),
                               QStringLiteral("Guardar El Presupueso"), 102, 50);
    Boton_guardar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Boton_guardar->setEnabled(false);

    // The save frame.
    Frame_porcobrar = crearMarco(this, QStringLiteral("Frame_porcobrar"),
                                 QStringLiteral("Cobro de Cuenta"), 0, 0, 100, 100);
    // The 100 by 100 size given above is provisional. The real geometry has to be set before the X
    // button is made, because that button takes its place from g->width().
    colocar(*Frame_porcobrar, 3360, 3480, 8415, 4095);
    QWidget *g = Frame_porcobrar;
    auto *encabezado = crearEtiqueta(g, QStringLiteral("Guardar Procedimiento"), 10, 24, 300, 20);
    encabezado->setObjectName(QStringLiteral("Label_GuardarProcedimiento"));
    crearEtiqueta(g, QStringLiteral("Nº de Procedimiento"), 10, 60, 170);
    Text_nfacporcobrar = crearLinea(g, QStringLiteral("Text_nfacporcobrar"), 190, 58, 100);
    // preguntarGuardar() supplies this number and guardar() reads it back from the box, so the
    // user must not be able to alter it.
    Text_nfacporcobrar->setReadOnly(true);
    crearEtiqueta(g, QStringLiteral("Anexar a Procedimiento"), 10, 94, 170);
    Text_fpc = crearLinea(g, QStringLiteral("Text_fpc"), 190, 92, 100);
    Cajas::sinColumna(Text_fpc); // a procedure's number
    crearEtiqueta(g, QStringLiteral("Nombre del Procedimiento"), 10, 128, 170);
    Text_procedimiento = crearLinea(g, QStringLiteral("Text_procedimiento"), 190, 126, 330);
    // The name is limited by the column that stores it, the same limit editarNombre() sets on its
    // own box.
    Cajas::limitarAColumna(Text_procedimiento, QStringLiteral("procedimientos_pc"),
                           QStringLiteral("procedimiento"));
    botonctaporcobrar = crearBotonTexto(g, QStringLiteral("botonctaporcobrar"),
                                        QStringLiteral("ACEPTAR"), 190, 170, 100);
    auto *command10 = crearBotonTexto(g, QStringLiteral("Command10"), QStringLiteral("X"),
                                      g->width() - 34, 8, 24, 22);
    connect(command10, &QPushButton::clicked, Frame_porcobrar, &QWidget::hide);

    // The list of stored procedures, with its modify switch.
    Frame_Procedimientos = new Busqueda_Procedimiento(formatosLista(), f);
    Frame_Procedimientos->hide();
    Command3 = crearBotonTexto(Frame_Procedimientos, QStringLiteral("Command3"),
                               QStringLiteral("Modificar"), 300, 52, 90);
    Command3->setToolTip(QStringLiteral("MODIFICAR NOMBRE DEL PROCEDIMIENTO"));

    // "Buscar un Producto" opens the list here.
    disconnect(boton_vista_previa, &Boton_Imagen::clicked, this, nullptr);
    connect(boton_vista_previa, &Boton_Imagen::clicked, this, [this] { abrirLista(); });
    connect(boton_nuevo, &Boton_Imagen::clicked, this, [this] { nuevaFactura(); });
    connect(Command1, &Boton_Imagen::clicked, this, [this] { borrarLineas(); });
    connect(Boton_guardar, &Boton_Imagen::clicked, this, [this] { preguntarGuardar(); });
    connect(botonctaporcobrar, &QPushButton::clicked, this, [this] { guardar(); });
    // Flips between 0 and 1. At 0 a chosen row is loaded and editarNombre() returns at once; at 1
    // the name is edited and elegirProcedimiento() returns at once. Both signals below can thus
    // stay connected.
    connect(Command3, &QPushButton::clicked, this,
            [this] { Modo_Modificar = Modo_Modificar == 1 ? 0 : 1; });
    connect(Frame_Procedimientos, &Busqueda_Procedimiento::elegido, this,
            [this](qint64 n) { elegirProcedimiento(n); });
    connect(Frame_Procedimientos->DataGrid_Procedimientos, &QTableView::clicked, this,
            [this](const QModelIndex &i) { editarNombre(i); });
}

// Values are matched to columns by position: nu_procedimiento first, then columnasLinea in its own
// order. The two empty QVariants hold the places of columns this window leaves null; dropping them
// would shift iva_ind and everything after it.
void Form_Procedimientos::escribirLinea(const Linea_Documento &l)
{
    m_config.buffer.agregar(QStringList{QStringLiteral("nu_procedimiento")} + columnasLinea,
                            {l.nu_factura, l.precio, l.cod_producto, l.descripcion,
                             l.nombre_producto, l.categoria, l.iva, l.cantidad, l.subtotal,
                             l.garantia, l.costo, QVariant(), QVariant(), l.iva_ind, l.iva_ind2,
                             l.exento, l.base});
}

// Starts an empty procedure under a new number. The buffer is emptied before the grid and the
// totals are refreshed, so that both reflect the emptied rows. A database error is reported and
// the rest of the method still runs.
void Form_Procedimientos::nuevaFactura()
{
    empezarDocumento(GuardadoVentana::numeroNuevo(QStringLiteral("nu_procedimiento")));
    try {
        m_config.buffer.vaciar();
        for (const char *t : {"nu_procedimiento", "precios", "categoria"})
            Modulo_Abrir::Abrir(QLatin1String(t));
        Modulo_Abrir::abrirAlUsar(QStringLiteral("procedimientos_temp"));
    } catch (const DbError &e) {
        fallo(e);
    }
    Llenar_datagrip();
    Boton_guardar->setEnabled(true);
    TOTALIZAR();
    // A later procedure is annexed only to a number typed for it, and named
    // only by a name typed for it.
    Text_fpc->clear();
    Text_procedimiento->clear();
    // The new lines do not come from a stored procedure, so the next save must not carry the
    // number of one loaded earlier.
    m_cargado = 0;
}

// Nothing changes unless the deletion was confirmed and done. After it the buffer no longer holds
// the loaded procedure, so m_cargado goes back to 0 before the grid and totals are renewed.
void Form_Procedimientos::borrarLineas()
{
    if (!borrarConsumoConfirmado())
        return;
    m_cargado = 0;
    Llenar_datagrip();
    Command2->setEnabled(true);
    TOTALIZAR();
}

// Stores nothing itself: it passes the current document number to the save frame, and the write
// waits for that frame's ACEPTAR button, which calls guardar().
void Form_Procedimientos::preguntarGuardar()
{
    GuardadoVentana::abrirMarco(QStringLiteral("¿Desea guardar el procedimiento?"),
                                tituloPresupuestos, *Frame_porcobrar, {3360, 3480, 8415, 4095},
                                *Text_nfacporcobrar, documento().numero());
}

// Stores the buffer as a new procedure or as an addition to the one typed in Text_fpc. The totals
// are computed afresh inside the try, so an error while totalling ends the save just as a failed
// write does.
void Form_Procedimientos::guardar()
{
    ProcedimientosGuardados::Guardado g;
    g.mostrado = Conversiones::enteroInicial(Text_nfacporcobrar->text());
    g.textoAnexo = Text_fpc->text();
    g.nombre = Text_procedimiento->text();
    g.cargado = m_cargado;
    Marco_Guardar::Hecho hecho;
    try {
        const BufferDocumento::Totales totales = totalizar();
        // A procedure without lines is not stored; the method ends before any write and the frame
        // stays as it is.
        if (sinLineas(totales))
            return;
        g.subtotal = totales.subtotal;
        g.iva = totales.iva;
        hecho = ProcedimientosGuardados::guardar(m_config.buffer, g);
    } catch (const DbError &e) {
        // Nothing was stored; the frame stays open with its boxes.
        Mensajes::mostrarFallo(QStringLiteral("El procedimiento no fue guardado"), e,
                               tituloPresupuestos);
        return;
    }
    Command2->setEnabled(true);
    // When the lines were annexed to another procedure the window keeps its own number. Otherwise
    // it takes the number actually stored, not the one the frame displayed.
    if (!hecho.anexo)
        documento().ponerNumero(hecho.numero);
    // This has its own try because the procedure is already stored: an error here is reported, but
    // the frame must still close and the controls still be disabled.
    try {
        Modulo_Abrir::Abrir(QStringLiteral("nu_procedimiento"));
    } catch (const DbError &e) {
        fallo(e);
    }
    Llenar_datagrip();
    Frame_porcobrar->hide();
    // The next save names its procedure afresh (or keeps a loaded one's name).
    Text_procedimiento->clear();
    // The save button stays off after a save until nuevaFactura() enables it again.
    for (QWidget *w :
         std::initializer_list<QWidget *>{Boton_guardar, Frame4->Text2, Frame4->Combo2})
        w->setEnabled(false);
}

void Form_Procedimientos::abrirLista()
{
    // The focus stays where it was.
    colocar(*Frame_Procedimientos, 3000, 1125, 8295, 6375);
    mostrar(*Frame_Procedimientos);
    Frame_Procedimientos->mostrarTodos();
}

// Loads the chosen procedure into the buffer, shows its lines and makes it the current document.
// In modify mode it does nothing, since the same click then belongs to editarNombre().
void Form_Procedimientos::elegirProcedimiento(qint64 numero)
{
    if (Modo_Modificar != 0)
        return;
    try {
        RecordsetPtr lineas = ProcedimientosGuardados::cargar(m_config.buffer, numero);
        // A procedure without lines leaves the buffer as it is.
        if (!lineas)
            return;
        // The grid shows the stored lines until the next processed line.
        m_lineas->bind(lineas);
        // Every column starts hidden with width 0, then three are given a title and a width. With
        // ten columns, for example, 1, 3 and 7 show and the other seven stay hidden. The fixed
        // positions require a recordset of at least eight columns.
        QList<FormatoColumna> formato;
        for (int c = 0; c < lineas->columnCount(); ++c)
            formato.append({c, QString(), 0, {}});
        formato[1] = {1, QStringLiteral(" PRECIO "), 1500, {}};
        formato[3] = {3, QStringLiteral(" PRODUCTO "), 3000, {}};
        formato[7] = {7, QStringLiteral(" CANTIDAD "), 1000, {}};
        FormatoGrid::aplicar(*m_lineas, *DataGrid1, formato);
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    // Reached only when the lines were loaded and shown. After an error or an empty procedure the
    // window keeps its former number and m_cargado.
    documento().ponerNumero(numero);
    m_cargado = numero;
    // A save proposes the loaded procedure's own name.
    try {
        // If the name cannot be read, the error is reported and the load still completes, leaving
        // the name box as it was.
        Text_procedimiento->setText(ProcedimientosGuardados::nombre(numero));
    } catch (const DbError &e) {
        fallo(e);
    }
    Frame_Procedimientos->hide();
    TOTALIZAR();
}

// Opens a text box over the name in the clicked row. The click may fall on any column: the row
// gives the procedure's number and column 4 gives the name, hence the demand for at least five
// columns.
void Form_Procedimientos::editarNombre(const QModelIndex &index)
{
    if (Modo_Modificar != 1)
        return;
    ModeloPaginas *m = Frame_Procedimientos->modelo();
    const QVariant numero = m->claveDeFila(index);
    if (numero.isNull() || m->columnCount() < 5)
        return;
    // The row's name cell takes a box of its own; Enter stores what it holds.
    QTableView *g = Frame_Procedimientos->DataGrid_Procedimientos;
    const QModelIndex celda = m->index(index.row(), 4);
    // A box still open from an earlier click is dropped and its text is not stored.
    if (m_editorNombre)
        m_editorNombre->deleteLater();
    m_editorNombre = new QLineEdit(m->data(celda).toString());
    m_editorNombre->setObjectName(QStringLiteral("editorNombre"));
    try {
        Cajas::limitarAColumna(m_editorNombre, QStringLiteral("procedimientos_pc"),
                               QStringLiteral("procedimiento"));
    } catch (const DbError &e) {
        // The box has no parent until setIndexWidget() hands it to the grid, so it must be deleted
        // here. The pointer is cleared because eventFilter() and the next click test it.
        delete m_editorNombre;
        m_editorNombre = nullptr;
        fallo(e);
        return;
    }
    m_editorNombre->installEventFilter(this);
    // Kept for guardarNombre(), which runs later from a key press and has no row to read the
    // number from.
    m_numeroEditado = Conversiones::enteroInicial(RecordsetModel::cellText(numero));
    g->setIndexWidget(celda, m_editorNombre);
    FocusChain::focusAndSelect(m_editorNombre);
}

// Called from eventFilter() once it has checked that a box is open. If the rename fails the box
// stays with its text, so the user can correct it or press Escape; if it succeeds the box goes and
// the list is read again.
void Form_Procedimientos::guardarNombre()
{
    const QString nombre = m_editorNombre->text();
    try {
        ProcedimientosGuardados::renombrar(m_numeroEditado, nombre);
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    m_editorNombre->deleteLater();
    m_editorNombre = nullptr;
    Frame_Procedimientos->refrescar();
}

// Enter stores the name being edited and Escape abandons it. Returning true keeps the key from
// travelling on to the box or the window. The handler covers the whole function, because an
// exception must not escape into Qt's event loop.
bool Form_Procedimientos::eventFilter(QObject *watched, QEvent *event)
try {
    if (m_editorNombre && watched == m_editorNombre && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            guardarNombre();
            return true;
        }
        if (k == Qt::Key_Escape) {
            // deleteLater() is needed because this key event is still being delivered to the box;
            // deleting it at once would destroy an object in use.
            m_editorNombre->deleteLater();
            m_editorNombre = nullptr;
            return true;
        }
    }
    return Formulario_Documento::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
