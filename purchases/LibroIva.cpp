/*
 * Runs the window of one VAT book, purchases or sales, with a tab for the record and a tab for the
 * listing. Formulario_Maestro supplies the record's steps, and the derived book supplies the
 * number rules and the columns that differ. For a save, buscarReferencias must come first: it
 * turns the chosen names into the ids that requeridosVacios checks and ponerDocumento writes. In
 * the listing, listar opens a period and stages it for the report, imprimir stages the same period
 * again, and a clicked row is read afresh by its id and shown on the first tab.
 */
#include "LibroIva.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "ConfiguracionDatos.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "IvaVigente.h"
#include "ListaCatalogo.h"
#include "ListaFija.h"
#include "ListadoLibroIva.h"
#include "MarcoPrincipal.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "SelectorFecha.h"
#include "ToolbarFlag.h"
#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

using namespace Mensajes;

namespace {

// Indexed by box number, the same number that texto, caja, ponerDocumento and mostrarFila use, so
// a label cannot be moved without moving its box everywhere. The null entry must not be converted
// to a string; the constructor picks the text of box 5 before it looks here.
const char *const etiquetas[] = {
    "Nº de Operación:",
    "Nº de Factura:",
    "Nº de Control:",
    "Nº de Nota Debito:",
    "Nº de Nota Credito:",
    nullptr, // box 5: by book
    "Total Compras Incluyendo IVA:",
    "Base Imponible:",
    "Alicuota:",
    "Impuesto IVA:",
    "Cedula ó RIF",
};

// The total, the base and the VAT. Boxes 5 and 8 hold numbers too, but mostrarFila shows them in
// the general format, not as money.
bool esMoneda(int caja)
{
    return caja == 6 || caja == 7 || caja == 9;
}

// The list starts with no items; llenarCombo fills it later.
QComboBox *lista(QWidget *parent, const char *name)
{
    QComboBox *c = ListaFija::nueva(parent, QString::fromLatin1(name), {}, true);
    c->setMinimumWidth(260);
    return c;
}

// The clerk searches by operation number, but a row is identified by its id column, because
// operation numbers can repeat in the sales book. It takes the book as an argument since it runs
// before m_libro is set.
DescripcionRegistro descripcionVentana(LibroIva::Libro libro)
{
    const bool ventas = libro == LibroIva::Libro::Ventas;
    const QString tabla = LecturasCompras::tablaLibro(libro);
    return {
        .tabla = tabla,
        .columnaClave = QStringLiteral("nu_operacion"),
        .columnasIdentidad = {LecturasCompras::columnaIdLibro(libro)},
        .preguntaBuscar = QStringLiteral("Ingrese el Nº de Operación"),
        .tituloBuscar = QStringLiteral("BUSQUEDA"),
        .mensajeNoEncontrado =
            QStringLiteral("No se ha encontrado un registro con ese codigo, vuelva a intentarlo"),
        .tituloNoEncontrado = QStringLiteral("LIBRO DE COMPRA"),
        .mensajeDuplicado = QStringLiteral(" El número del operación ya exíste en otro registro"),
        .revisarAlModificar = true,
        .revisarDuplicadoAlModificar = true,
        // The sale numbers its rows under this lock too: a number free now is
        // still free when it is written.
        .bloqueoEscritura = ventas ? QStringLiteral("libro_ventas") : QString()};
}

} // namespace

// While this constructor runs, the overrides of the derived book cannot be reached, so what
// differs between the books is chosen here by ventas() and not through hooks such as
// columnaInternas.
LibroIva::LibroIva(Libro libro, QWidget *parent)
    : Formulario_Maestro(descripcionVentana(libro), parent), m_libro(libro)
{
    setWindowTitle(ventas() ? QStringLiteral("LIBRO DE VENTA") : QStringLiteral("LIBRO DE COMPRA"));

    auto *marco = new MarcoPrincipal(*this, *barra(), *navegacion());
    Frame_principal = marco;
    TABLAS = marco->tablas();

    // Page "DATOS": the record.
    auto *Frame3 = new QFrame;
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *g = new QGridLayout(Frame3);
    int fila = 0;
    // Each call takes the next row of the grid, so the order of the calls is the order on screen.
    // The order of the Tab key is set apart, further down.
    auto poner = [&](const QString &etiqueta, QWidget *w) {
        g->addWidget(new QLabel(etiqueta, Frame3), fila, 0);
        g->addWidget(w, fila, 1);
        ++fila;
    };
    // In the sales book there is no supplier list, and the code common to both books tests
    // Combo_proveedores for null before it uses the widget.
    if (!ventas()) {
        Combo_proveedores = lista(Frame3, "Combo_proveedores");
        Cajas::sinColumna(Combo_proveedores);
        poner(QStringLiteral("Proveedor:"), Combo_proveedores);
    }
    DTPicker1 = SelectorFecha::nuevo(Frame3, QStringLiteral("DTPicker1"));
    // Starts locked; Desbloqueo opens it and Bloquear_Text locks it again.
    DTPicker1->setEnabled(false);
    poner(QStringLiteral("Fecha de Compra:"), DTPicker1);
    Combo_TipoTransaccion = lista(Frame3, "Combo_TipoTransaccion");
    Cajas::sinColumna(Combo_TipoTransaccion); // a kind looked up by its name
    poner(QStringLiteral("Tipo Transacción:"), Combo_TipoTransaccion);
    // Box 10 exists in the sales book alone, which is why Form_LibroVentas fills and stores it
    // itself.
    const int n = ventas() ? 11 : 10;
    for (int i = 0; i < n; ++i) {
        // Boxes 0 to 4 and 10 pass 50, and the figures in boxes 5 to 9 pass 0.
        QLineEdit *e = agregarLinea(i == 10 ? 50 : (esMoneda(i) || i == 5 || i == 8) ? 0 : 50);
        const QString etiqueta = i == 5
                                     ? (ventas() ? QStringLiteral("Ventas Internas no Gravadas:")
                                                 : QStringLiteral("Compras Internas no Gravadas:"))
                                     : QString::fromUtf8(etiquetas[i]);
        poner(etiqueta, e);
    }
    // The text boxes take what their columns hold (the sales book's numbers are numbers).
    QStringList columnas{QStringLiteral("nu_operacion"), QStringLiteral("nu_factura"),
                         QStringLiteral("nu_control"), QStringLiteral("nu_nota_debito"),
                         QStringLiteral("nu_nota_credito")};
    // Names are matched to boxes by position: five names cover boxes 0 to 4, and five empty ones
    // stand for boxes 5 to 9, which puts cedulapk at index 10.
    if (ventas())
        columnas << QString() << QString() << QString() << QString() << QString()
                 << QStringLiteral("cedulapk");
    limitarCajas(tabla(), columnas);
    // The counter is now one past the last row used, so spare height gathers below the boxes
    // instead of spreading them apart.
    g->setRowStretch(fila, 1);
    for (QComboBox *c : {Combo_proveedores, Combo_TipoTransaccion})
        if (c)
            agregarCombo(c);
    TABLAS->addTab(Frame3, QStringLiteral("DATOS"));

    // Each book visits its boxes in its own order.
    QList<QWidget *> orden;
    // Sales go from box 9 down to box 0, then the transaction type, the date and box 10; purchases
    // start with the type and the date and go upwards.
    if (ventas()) {
        for (int i = 9; i >= 0; --i)
            orden << caja(i);
        orden << Combo_TipoTransaccion << DTPicker1 << caja(10);
    } else {
        orden << Combo_TipoTransaccion << DTPicker1 << caja(0) << Combo_proveedores;
        for (int i = 1; i <= 9; ++i)
            orden << caja(i);
    }
    // Links each widget to the next. Either book has 13 widgets in the list, which makes 12 links,
    // and the bound on i + 1 keeps the last step inside the list.
    for (int i = 0; i + 1 < orden.size(); ++i)
        setTabOrder(orden[i], orden[i + 1]);

    // Page "LISTADO": the rows of a period.
    auto *Frame2 = new QFrame;
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *v = new QVBoxLayout(Frame2);
    v->addWidget(new QLabel(QStringLiteral("Busqueda por Fechas:"), Frame2));
    auto *fechas = new QHBoxLayout;
    fechas->addWidget(new QLabel(QStringLiteral("Desde:"), Frame2));
    DTPicker2 = SelectorFecha::nuevo(Frame2, QStringLiteral("DTPicker2"));
    fechas->addWidget(DTPicker2);
    fechas->addWidget(new QLabel(QStringLiteral("Hasta:"), Frame2));
    DTPicker3 = SelectorFecha::nuevo(Frame2, QStringLiteral("DTPicker3"));
    fechas->addWidget(DTPicker3);
    Command_Buscar = new QPushButton(QStringLiteral("Buscar"), Frame2);
    Command_Buscar->setObjectName(QStringLiteral("Command_Buscar"));
    fechas->addWidget(Command_Buscar);
    Bton_Imp = new QPushButton(QStringLiteral("Imprimir"), Frame2);
    Bton_Imp->setObjectName(QStringLiteral("Bton_Imp"));
    fechas->addWidget(Bton_Imp);
    fechas->addStretch();
    v->addLayout(fechas);
    m_listado = new ModeloGrid(this);
    DataGrid1 = Busquedas::nuevaReja(Frame2, QStringLiteral("DataGrid1"), m_listado);
    v->addWidget(DataGrid1, 1);
    TABLAS->addTab(Frame2, QStringLiteral("LISTADO"));

    connect(Command_Buscar, &QPushButton::clicked, this, &LibroIva::listar);
    connect(Bton_Imp, &QPushButton::clicked, this, &LibroIva::imprimir);
    connect(DataGrid1, &QTableView::clicked, this, &LibroIva::elegirFila);

    // Load: the frame across the screen, the lists, today in the three dates.
    marco->colocar(QSize(760, 560));
    // Stays hidden until listar has staged a listing that has rows.
    Bton_Imp->hide();
    // The book's own rows are read as they are shown; its shared copy, for
    // whoever reads it next, is read then.
    try {
        LecturasCompras::releerLibroAlUsar(m_libro);
        if (!ventas())
            ListaCatalogo::proveedores.releer();
        ConfiguracionDatos::releerIva();
        ListaCatalogo::tiposTransaccion.releer();
    } catch (const DbError &e) {
        // The reads share one try, so the first failure skips those after it; the window still
        // opens and its dates are set below.
        fallo(e);
    }
    for (QDateEdit *d : {DTPicker1, DTPicker2, DTPicker3})
        d->setDate(QDate::currentDate());
}

QString LibroIva::tabla() const
{
    return LecturasCompras::tablaLibro(m_libro);
}

RecordsetPtr LibroIva::recordsetAlta() const
{
    // A new row needs the book's columns, not its rows.
    return LecturasCompras::filaNuevaLibro(m_libro);
}

// ---- the public methods -----------------------------------------------------

void LibroIva::Nuevo()
{
    // The base step goes first, so that whatever it does to the boxes cannot wipe the rate written
    // after it. When no rate is found, box 8 is left alone.
    Formulario_Maestro::Nuevo();
    try {
        // The rate in force now, whatever it was when the window opened.
        if (const std::optional<double> iva = IvaVigente::leer())
            ponerTexto(8, Conversiones::general(*iva));
    } catch (const DbError &e) {
        fallo(e);
    }
}

void LibroIva::Limpiar()
{
    Formulario_Maestro::Limpiar();
    DTPicker1->setDate(QDate::currentDate());
    // With no row shown, claveRepetida has no earlier number to compare with.
    m_operacionMostrada = QVariant();
}

void LibroIva::Desbloqueo()
{
    Formulario_Maestro::Desbloqueo();
    // The date picker was not added through agregarLinea or agregarCombo, so it is opened here, as
    // Bloquear_Text locks it and Limpiar resets it.
    DTPicker1->setEnabled(true);
}

void LibroIva::Bloquear_Text()
{
    Formulario_Maestro::Bloquear_Text();
    DTPicker1->setEnabled(false);
}

// ---- saving and changing ----------------------------------------------------

bool LibroIva::claveRepetida(const QString &clave, bool alModificar)
{
    // A number left as it was is not tested again: the sale's numbers repeat
    // from month to month.
    if (alModificar && claveCoincide(m_operacionMostrada, clave))
        return false;
    // Example from the sales book: with operation 7 shown, a change that types "07" has already
    // returned above, since both read as 7, while "8" gets here and is looked for in the other
    // rows.
    return numeroEnOtraFila(clave, alModificar);
}

// Leaves the ids in members for requeridosVacios and ponerDocumento, so it has to run again
// whenever the names may have changed. A null id means that the name is in no row of its list.
void LibroIva::buscarReferencias()
{
    m_idTipo = ListaCatalogo::tiposTransaccion.numero(Combo_TipoTransaccion->currentText());
    if (Combo_proveedores)
        m_idProveedor = ListaCatalogo::proveedores.numero(Combo_proveedores->currentText());
}

// Collects what stops a save: the numbers the book refuses, then the amounts, then the names. A
// null entry is a refusal with no box to paint, as for a total of "0"; the list is then not empty,
// so callers must allow for null in it.
QList<QWidget *> LibroIva::requeridosVacios() const
{
    QList<QWidget *> vacios = numerosRechazados();
    // Amounts: a text that stands for no number is refused and painted; a
    // total of zero is refused, its box left as it is.
    for (int i : {5, 6, 7, 8, 9}) {
        const bool vacio = texto(i).trimmed().isEmpty();
        // Blanks in boxes 5, 7, 8 and 9 are accepted; a blank total goes on to the tests below.
        if (vacio && i != 6)
            continue;
        const std::optional<double> v = Conversiones::numero(texto(i));
        if (!v)
            vacios << caja(i);
        else if (i == 6 && *v == 0)
            vacios << nullptr;
    }
    // Names that name no row of their list (typed, or left empty).
    if (Combo_proveedores && m_idProveedor.isNull())
        vacios << Combo_proveedores;
    if (m_idTipo.isNull())
        vacios << Combo_TipoTransaccion;
    return vacios;
}

// Writes the columns both books share. The purchase book sets the supplier before calling it, and
// the sales book adds cedulapk and mes after it, which keeps each table's own column order.
void LibroIva::ponerDocumento(Recordset &r) const
{
    auto importe = [this](int i, bool nuloSiVacio) -> QVariant {
        const std::optional<double> v = Conversiones::numero(texto(i));
        if (v)
            return *v;
        // Text that is no number ends here just as a blank does, so requeridosVacios must have
        // refused it first; otherwise "abc" in the base would be stored as null.
        return nuloSiVacio ? QVariant() : QVariant(0.0);
    };
    r.setField(QStringLiteral("id_tipo_transaccion"), m_idTipo);
    r.setField(QStringLiteral("fecha"), DTPicker1->date());
    // The book decides the stored form: purchases give the text, sales a whole number, or null
    // when the box is blank.
    r.setField(QStringLiteral("nu_operacion"), numeroGuardado(0));
    r.setField(QStringLiteral("nu_factura"), numeroGuardado(1));
    r.setField(QStringLiteral("nu_control"), numeroGuardado(2));
    r.setField(QStringLiteral("nu_nota_debito"), texto(3));
    r.setField(QStringLiteral("nu_nota_credito"), texto(4));
    r.setField(columnaInternas(), importe(5, true));
    r.setField(QStringLiteral("monto"), importe(6, false));
    // A base, rate or VAT the clerk left blank stays blank, in a new row and
    // in a change alike: no figure is made up for it.
    r.setField(QStringLiteral("base_imponible"), importe(7, true));
    r.setField(QStringLiteral("alicuota"), importe(8, true));
    r.setField(QStringLiteral("impuesto_iva"), importe(9, true));
}

QDate LibroIva::fechaDocumento() const
{
    return DTPicker1->date();
}

// Fills the boxes from a row, the reverse of ponerDocumento. The sales book calls this first and
// then fills box 10.
void LibroIva::mostrarFila(const Recordset &r)
{
    auto numero = [&r](const QString &columna) {
        const QVariant v = r.field(columna);
        // A null shows as an empty box and not as 0, so that saving the row again stores null
        // again.
        return v.isNull() ? QString() : Conversiones::general(v.toDouble());
    };
    auto moneda = [&r](const char *columna) {
        const QVariant v = r.field(QString::fromLatin1(columna));
        return v.isNull() ? QString() : Conversiones::moneda(v.toDouble());
    };
    // Kept as the row had it, so that claveRepetida can tell an unchanged number from a new one.
    m_operacionMostrada = r.field(QStringLiteral("nu_operacion"));
    // Set as text and not by picking an item, because the list may not have been filled yet.
    Combo_TipoTransaccion->setEditText(
        ListaCatalogo::tiposTransaccion.nombre(r.field(QStringLiteral("id_tipo_transaccion"))));
    if (Combo_proveedores)
        Combo_proveedores->setEditText(
            ListaCatalogo::proveedores.nombre(r.field(QStringLiteral("id_proveedor"))));
    const QVariant f = r.field(QStringLiteral("fecha"));
    if (!f.isNull())
        DTPicker1->setDate(f.toDate());
    // In the order of boxes 0 to 4.
    const char *textos[] = {"nu_operacion", "nu_factura", "nu_control", "nu_nota_debito",
                            "nu_nota_credito"};
    for (int i = 0; i < 5; ++i)
        ponerTexto(i, textoCampo(r.field(QString::fromLatin1(textos[i]))));
    ponerTexto(5, numero(columnaInternas()));
    ponerTexto(6, moneda("monto"));
    ponerTexto(7, moneda("base_imponible"));
    ponerTexto(8, numero(QStringLiteral("alicuota")));
    ponerTexto(9, moneda("impuesto_iva"));
}

void LibroIva::releer()
{
    // The listing tab is not reopened here; its rows are read again when listar runs.
    LecturasCompras::releerLibroAlUsar(m_libro);
}

void LibroIva::despuesDeGuardar()
{
    releer();
}
void LibroIva::despuesDeModificar()
{
    releer();
}
void LibroIva::despuesDeEliminar()
{
    releer();
}

// ---- the lists and the boxes ------------------------------------------------

void LibroIva::llenarCombo(QComboBox *combo)
{
    // Any combo other than the suppliers' one is filled with transaction types, so a third list
    // would need its own case here.
    const bool proveedores = combo == Combo_proveedores;
    // The refill brings the list up to date; what the box shows stays (a row picked from the
    // listing gives the focus to the first box of the order, which may be this one).
    const QString mostrado = combo->currentText();
    // A guard, so that the text comes back on each way out: after a normal fill, on the early
    // return for an empty list, and when reading the names raises DbError.
    const auto mostrar = qScopeGuard([combo, mostrado] {
        if (mostrado.isEmpty())
            return;
        // A name still in the list is selected as an item; one that is not, such as a half-typed
        // name, goes back as plain text.
        if (const int i = combo->findText(mostrado, Qt::MatchExactly); i >= 0)
            combo->setCurrentIndex(i);
        else
            combo->setEditText(mostrado);
    });
    combo->clear();
    combo->clearEditText();
    const QStringList nombres =
        (proveedores ? ListaCatalogo::proveedores : ListaCatalogo::tiposTransaccion).nombres();
    if (nombres.isEmpty())
        return;
    combo->addItems(nombres);
    // Adding the items selected the first of them, which would fill in a name nobody chose when
    // the box was blank.
    combo->setCurrentIndex(-1);
    combo->clearEditText();
}

// Widgets that are not lists are ignored. After a failed read the list is left without items, but
// the text it showed is put back by the guard in llenarCombo.
void LibroIva::alEnfocar(QWidget *w)
{
    auto *combo = qobject_cast<QComboBox *>(w);
    if (!combo)
        return;
    try {
        llenarCombo(combo);
    } catch (const DbError &e) {
        fallo(e);
    }
}

// The try wraps the whole body because the steps started by a key or a change of focus may read
// the server, and an exception must not pass out into Qt's event dispatch.
bool LibroIva::eventFilter(QObject *watched, QEvent *event)
try {
    auto *w = qobject_cast<QWidget *>(watched);
    // w is null when the watched object is no widget, and must then match no box.
    const bool fueraDeCadena = w && (w == caja(9) || w == caja(10));
    if (fueraDeCadena && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        // Enter in box 9 goes nowhere; box 10 is no link of the chain.
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            return true;
        // Skips the base form's handling of the key, so that Backspace just deletes a character in
        // this box.
        if (w == caja(10) && k == Qt::Key_Backspace)
            return QWidget::eventFilter(watched, event);
    }
    // The base form sees the event first; the amount is formatted afterwards and does not change
    // the result returned.
    const bool hecho = Formulario_Maestro::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        const int i = int(w ? QList<QWidget *>{caja(6), caja(7), caja(9)}.indexOf(w) : -1);
        if (i >= 0 && EntradaFoco::sale(event)) {
            // Positions 0, 1 and 2 of the list above stand for boxes 6, 7 and 9; box 8 is the rate
            // and takes no money format.
            const int index = i == 2 ? 9 : 6 + i;
            // Text that is no number stays as typed, for requeridosVacios to refuse at the save.
            if (const std::optional<double> v = Conversiones::numero(texto(index)))
                ponerTexto(index, Conversiones::moneda(*v));
        }
    }
    return hecho;
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    // After a failure the event counts as handled, so the widget does not act on it too.
    return true;
}

void LibroIva::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    Formulario_Maestro::closeEvent(event);
}

// ---- the listing ------------------------------------------------------------

void LibroIva::listar()
{
    const QDate desde = DTPicker2->date(), hasta = DTPicker3->date();
    try {
        LecturasCompras::abrirListado(*m_listado, m_libro, desde, hasta);
    } catch (const DbError &e) {
        // Each way out without a staged listing hides the button, which may still be showing from
        // an earlier search.
        Bton_Imp->hide();
        fallo(e);
        return;
    }
    // Hidden columns remain in the recordset, where code can still read them by position.
    for (int c = 0; c < m_listado->columnCount(); ++c)
        DataGrid1->setColumnHidden(c, c >= ListadoLibroIva::columnasVisibles);
    // The period of the rows on screen, kept apart from the pickers: if the clerk changes a date
    // without searching again, imprimir still stages the rows under the dates they were read for.
    m_desdeListado = desde;
    m_hastaListado = hasta;
    RecordsetPtr l = m_listado->recordset();
    CargaListado::Escenificado escenificadas = CargaListado::Escenificado::Vacio;
    try {
        // Copies the rows to the table the report reads. An error, a cancelled copy and an empty
        // listing are told apart below, and a cancelled one ends without a message.
        escenificadas = ListadoLibroIva::escenificar({l, desde, hasta, this});
    } catch (const DbError &e) {
        Bton_Imp->hide();
        fallo(e);
        return;
    }
    if (escenificadas == CargaListado::Escenificado::Cancelado) {
        Bton_Imp->hide();
        return;
    }
    if (escenificadas == CargaListado::Escenificado::Vacio) {
        MsgBox(QStringLiteral("No se encontro Ningun registro"), vbInformation,
               QStringLiteral(" Busqueda "));
        Bton_Imp->hide();
        return;
    }
    Bton_Imp->show();
    // The empty case has returned above, so there is a first row for both the recordset and the
    // grid to stand on.
    l->moveFirst();
    DataGrid1->setCurrentIndex(m_listado->index(0, 0));
}

void LibroIva::imprimir()
{
    // Both books stage into one table: this book's listing goes back in
    // before its template reads it.
    try {
        if (ListadoLibroIva::escenificar({m_listado->recordset(), m_desdeListado, m_hastaListado,
                                          this}) == CargaListado::Escenificado::Cancelado)
            return;
    } catch (const DbError &e) {
        fallo(e);
        // Leaves before the report opens, since it would print whatever rows the table held at
        // that moment.
        return;
    }
    // The derived book names its report, RPT_LibroCompras or RPT_LibroVentas.
    WindowRegistry::show(informe());
}

void LibroIva::elegirFila(const QModelIndex &index)
{
    // The row's own number, whichever of its cells was clicked: operation
    // numbers repeat in the sales book.
    RecordsetPtr l = m_listado->recordset();
    // The grid shows a shared recordset, so the clicked row is checked against its present state
    // and count before it is read.
    if (!l || !l->isOpen() || !index.isValid() || index.row() >= l->recordCount())
        return;
    const QVariant id = l->value(index.row(), ListadoLibroIva::colId);
    // The tab changes once the row is shown; if it is gone or cannot be read, the clerk stays on
    // the listing.
    if (mostrarElegida(id))
        TABLAS->setCurrentIndex(0);
}

bool LibroIva::mostrarElegida(const QVariant &id)
{
    // The row as it stands now, by its number: one changed elsewhere shows
    // its new values, one removed is said to be gone.
    try {
        const RecordsetPtr fila = LecturasCompras::filaLibro(m_libro, id);
        if (!fila) {
            MsgBox(QStringLiteral("El número del código no existe"), vbInformation);
            // Returns before the buttons and boxes are touched, so the record tab keeps what it
            // had.
            return false;
        }
        Botones_Libres();
        Desbloqueo();
        mostrarRegistro(*fila);
    } catch (const DbError &e) {
        fallo(e);
        return false;
    }
    return true;
}
