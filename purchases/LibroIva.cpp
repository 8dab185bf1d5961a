#include "LibroIva.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "ListaFija.h"
#include "MarcoPrincipal.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "SelectorFecha.h"
#include "ToolbarFlag.h"
#include "Transaccion.h"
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
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

using namespace Mensajes;
using namespace Modulo_Abrir;

namespace {

// The listing's columns: the fourteen the grid shows, then what it hides
// (the row's own number, and for staging the name as the report prints it,
// the customer's or supplier's tax number, the type).
constexpr int columnasVisibles = 14;
constexpr int colId = 14, colNombre = 15, colRif = 16, colTipo = 17;

const QString listadoCompras = QStringLiteral(
    "select l.nu_operacion, l.fecha, p.nombre_proveedor, p.rif, l.nu_factura, l.nu_control, "
    "l.nu_nota_debito, l.nu_nota_credito, t.tipo, l.compras_internas, l.monto, "
    "l.base_imponible, l.alicuota, l.impuesto_iva, l.id_libro_compra, "
    "coalesce(p.nombre_proveedor, '') as proveedor_impreso, coalesce(p.rif, '') as rif_impreso, "
    "coalesce(t.tipo, '') as tipo_impreso "
    "from libro_compras l "
    "left join proveedores p on p.id_proveedor = l.id_proveedor "
    "left join tipo_transacciones t on t.id_tipo_transaccion = l.id_tipo_transaccion "
    "where l.fecha between ? and ? order by l.fecha, l.id_libro_compra");

// The customer is the owner whose key is the book's, letter for letter: the
// first comparison lets the owners' key index find the candidate.
const QString listadoVentas = QStringLiteral(
    "select l.nu_operacion, l.fecha, c.nombre, l.cedulapk, l.nu_factura, l.nu_control, "
    "l.nu_nota_debito, l.nu_nota_credito, t.tipo, l.ventas_internas, l.monto, "
    "l.base_imponible, l.alicuota, l.impuesto_iva, l.id_libro_venta, "
    "case when c.cedulapk is null then '' "
    "else concat(coalesce(c.nombre, ''), ' ', coalesce(c.apellido, '')) end as cliente_impreso, "
    "coalesce(l.cedulapk, '') as rif_impreso, coalesce(t.tipo, '') as tipo_impreso "
    "from libro_ventas l "
    "left join propietarios c on c.cedulapk = l.cedulapk and binary c.cedulapk = binary l.cedulapk "
    "left join tipo_transacciones t on t.id_tipo_transaccion = l.id_tipo_transaccion "
    "where l.fecha between ? and ? order by l.fecha, l.id_libro_venta");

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

bool esMoneda(int caja)
{
    return caja == 6 || caja == 7 || caja == 9;
}

// A whole number as the sales book's number columns hold it; blanks around it allowed.
std::optional<qlonglong> entero(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QComboBox *lista(QWidget *parent, const char *name)
{
    QComboBox *c = ListaFija::nueva(parent, QString::fromLatin1(name), {}, true);
    c->setMinimumWidth(260);
    return c;
}

QVariant textoONulo(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(RecordsetModel::cellText(v));
}

} // namespace

LibroIva::LibroIva(Libro libro, QWidget *parent)
    : Formulario_Maestro(Barra::SieteBotones, parent), m_libro(libro),
      m_columnaId(ventas() ? QStringLiteral("id_libro_venta") : QStringLiteral("id_libro_compra"))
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
    auto poner = [&](const QString &etiqueta, QWidget *w) {
        g->addWidget(new QLabel(etiqueta, Frame3), fila, 0);
        g->addWidget(w, fila, 1);
        ++fila;
    };
    if (!ventas()) {
        Combo_proveedores = lista(Frame3, "Combo_proveedores");
        Cajas::sinColumna(Combo_proveedores);
        poner(QStringLiteral("Proveedor:"), Combo_proveedores);
    }
    DTPicker1 = SelectorFecha::nuevo(Frame3, QStringLiteral("DTPicker1"));
    DTPicker1->setEnabled(false);
    poner(QStringLiteral("Fecha de Compra:"), DTPicker1);
    Combo_TipoTransaccion = lista(Frame3, "Combo_TipoTransaccion");
    Cajas::sinColumna(Combo_TipoTransaccion); // a kind looked up by its name
    poner(QStringLiteral("Tipo Transacción:"), Combo_TipoTransaccion);
    const int n = ventas() ? 11 : 10;
    for (int i = 0; i < n; ++i) {
        QLineEdit *e = agregarLinea(i == 10 ? 50 : (esMoneda(i) || i == 5 || i == 8) ? 0 : 50);
        const QString etiqueta = i == 5
                                     ? (ventas() ? QStringLiteral("Ventas Internas no Gravadas:")
                                                 : QStringLiteral("Compras Internas no Gravadas:"))
                                     : QString::fromUtf8(etiquetas[i]);
        poner(etiqueta, e);
    }
    g->setRowStretch(fila, 1);
    for (QComboBox *c : {Combo_proveedores, Combo_TipoTransaccion})
        if (c)
            agregarCombo(c);
    TABLAS->addTab(Frame3, QStringLiteral("DATOS"));

    // Each book visits its boxes in its own order.
    QList<QWidget *> orden;
    if (ventas()) {
        for (int i = 9; i >= 0; --i)
            orden << caja(i);
        orden << Combo_TipoTransaccion << DTPicker1 << caja(10);
    } else {
        orden << Combo_TipoTransaccion << DTPicker1 << caja(0) << Combo_proveedores;
        for (int i = 1; i <= 9; ++i)
            orden << caja(i);
    }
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
    Bton_Imp->hide();
    // The sales book's rows are read by period for the listing and by
    // number for a pick; its shared copy only by navigation and the search.
    try {
        if (ventas())
            abrirAlUsar(tabla());
        else
            Abrir(tabla());
        if (!ventas())
            Abrir(QStringLiteral("proveedores"));
        Abrir(QStringLiteral("iva"));
        Abrir(QStringLiteral("tipo_transacciones"));
    } catch (const DbError &e) {
        fallo(e);
    }
    for (QDateEdit *d : {DTPicker1, DTPicker2, DTPicker3})
        d->setDate(QDate::currentDate());
}

QString LibroIva::tabla() const
{
    return ventas() ? QStringLiteral("libro_ventas") : QStringLiteral("libro_compras");
}

RecordsetPtr LibroIva::recordset() const
{
    return rs(QStringLiteral("rs_") + tabla());
}

RecordsetPtr LibroIva::recordsetAlta() const
{
    if (!ventas())
        return recordset();
    // A new row needs the book's columns, not its rows.
    RecordsetPtr r = nuevo(Conexion);
    r->open(QStringLiteral("select * from libro_ventas limit 0"));
    return r;
}

RecordsetPtr LibroIva::filaVenta(const QVariant &id)
{
    RecordsetPtr r = nuevo(Conexion);
    r->open(QStringLiteral("select * from libro_ventas where id_libro_venta = ?"), {id});
    return r;
}

void LibroIva::releer()
{
    if (ventas())
        abrirAlUsar(tabla());
    else
        Abrir(tabla());
}

RecordsetPtr LibroIva::filaMostrada() const
{
    if (!ventas())
        return Formulario_Maestro::filaMostrada();
    // Found by its number on the server, not in a copy of the whole book.
    RecordsetPtr r = filaVenta(identidadMostrada().value(0));
    return r->eof() ? nullptr : r;
}

QString LibroIva::mensajeDuplicado() const
{
    return QStringLiteral(" El número del operación ya exíste en otro registro");
}
QString LibroIva::preguntaBuscar() const
{
    return QStringLiteral("Ingrese el Nº de Operación");
}
QString LibroIva::mensajeNoEncontrado() const
{
    return QStringLiteral("No se ha encontrado un registro con ese codigo, vuelva a intentarlo");
}

bool LibroIva::claveCoincide(const QVariant &campo, const QString &buscada) const
{
    if (!ventas())
        return textoCampo(campo) == buscada;
    // The sales book holds whole numbers: "07" asks for row 7.
    const std::optional<qlonglong> n = entero(buscada);
    return n && !campo.isNull() && campo.toLongLong() == *n;
}

QVariant LibroIva::valorBuscado(const QString &buscada) const
{
    if (!ventas())
        return buscada;
    const std::optional<qlonglong> n = entero(buscada);
    return n ? QVariant(*n) : QVariant();
}

// ---- the public methods -----------------------------------------------------

void LibroIva::Nuevo()
{
    Formulario_Maestro::Nuevo();
    try {
        RecordsetPtr iva = rs(QStringLiteral("rs_iva"));
        if (iva->isOpen() && !iva->bof() && !iva->eof())
            ponerTexto(8, Conversiones::general(iva->field(QStringLiteral("por_iva")).toDouble()));
    } catch (const DbError &e) {
        fallo(e);
    }
}

void LibroIva::Limpiar()
{
    Formulario_Maestro::Limpiar();
    DTPicker1->setDate(QDate::currentDate());
    m_operacionMostrada = QVariant();
}

void LibroIva::Desbloqueo()
{
    Formulario_Maestro::Desbloqueo();
    DTPicker1->setEnabled(true);
}

void LibroIva::Bloquear_Text()
{
    Formulario_Maestro::Bloquear_Text();
    DTPicker1->setEnabled(false);
}

// ---- saving and changing ----------------------------------------------------

QString LibroIva::bloqueoEscritura() const
{
    // The sale numbers its rows under this lock too: a number free now is
    // still free when it is written.
    return ventas() ? QStringLiteral("libro_ventas") : QString();
}

bool LibroIva::claveRepetida(const QString &clave, bool alModificar)
{
    // A number left as it was is not tested again: the sale's numbers repeat
    // from month to month.
    if (alModificar && claveCoincide(m_operacionMostrada, clave))
        return false;
    if (!ventas())
        return claveRepetidaEnServidor(tabla(), clave, alModificar);
    const std::optional<qlonglong> n = entero(clave);
    if (!n)
        return false; // no number: refused as a box to fill
    RecordsetPtr q = nuevo(Conexion);
    q->open(QStringLiteral("select id_libro_venta from libro_ventas where nu_operacion = ?"), {*n});
    const QVariant propio = alModificar ? identidadMostrada().value(0) : QVariant();
    for (; !q->eof(); q->moveNext())
        if (propio.isNull() || q->field(0).toLongLong() != propio.toLongLong())
            return true;
    return false;
}

QVariant LibroIva::idDeNombre(const QString &variable, const QString &columnaId,
                              const QString &columnaNombre, const QString &nombre)
{
    RecordsetPtr r = rs(variable);
    if (!r->isOpen() || r->recordCount() == 0)
        return QVariant();
    QVariant id;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        if (textoCampo(r->field(columnaNombre)) == nombre) {
            id = r->field(columnaId);
            break;
        }
    }
    r->moveFirst();
    return id;
}

QString LibroIva::nombreDeId(const QString &variable, const QString &columnaId,
                             const QString &columnaNombre, const QVariant &id)
{
    RecordsetPtr r = rs(variable);
    if (id.isNull() || !r->isOpen() || r->recordCount() == 0)
        return QString();
    QString nombre;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        const QVariant v = r->field(columnaId);
        if (!v.isNull() && v.toLongLong() == id.toLongLong()) {
            nombre = textoCampo(r->field(columnaNombre));
            break;
        }
    }
    r->moveFirst();
    return nombre;
}

void LibroIva::buscarReferencias()
{
    m_idTipo =
        idDeNombre(QStringLiteral("rs_tipo_transacciones"), QStringLiteral("id_tipo_transaccion"),
                   QStringLiteral("tipo"), Combo_TipoTransaccion->currentText());
    if (Combo_proveedores)
        m_idProveedor =
            idDeNombre(QStringLiteral("rs_proveedores"), QStringLiteral("id_proveedor"),
                       QStringLiteral("nombre_proveedor"), Combo_proveedores->currentText());
}

QList<QWidget *> LibroIva::requeridosVacios() const
{
    QList<QWidget *> vacios;
    // The operation number; in the sales book a whole number, like the
    // invoice and control numbers when they are given.
    if (texto(0).isEmpty() || (ventas() && !entero(texto(0))))
        vacios << caja(0);
    if (ventas())
        for (int i : {1, 2})
            if (!texto(i).isEmpty() && !entero(texto(i)))
                vacios << caja(i);
    // Amounts: a text that stands for no number is refused and painted; a
    // total of zero is refused, its box left as it is.
    for (int i : {5, 6, 7, 8, 9}) {
        const bool vacio = texto(i).trimmed().isEmpty();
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

void LibroIva::agregarFila(Recordset &r)
{
    auto importe = [this](int i, bool nuloSiVacio) -> QVariant {
        const std::optional<double> v = Conversiones::numero(texto(i));
        if (v)
            return *v;
        return nuloSiVacio ? QVariant() : QVariant(0.0);
    };
    auto entero_o_nulo = [this](int i) -> QVariant {
        const std::optional<qlonglong> n = entero(texto(i));
        return n ? QVariant(*n) : QVariant();
    };
    // The columns in the table's order.
    if (!ventas())
        r.setField(QStringLiteral("id_proveedor"), m_idProveedor);
    r.setField(QStringLiteral("id_tipo_transaccion"), m_idTipo);
    r.setField(QStringLiteral("fecha"), DTPicker1->date());
    if (ventas()) {
        r.setField(QStringLiteral("nu_operacion"), entero_o_nulo(0));
        r.setField(QStringLiteral("nu_factura"), entero_o_nulo(1));
        r.setField(QStringLiteral("nu_control"), entero_o_nulo(2));
    } else {
        r.setField(QStringLiteral("nu_operacion"), texto(0));
        r.setField(QStringLiteral("nu_factura"), texto(1));
        r.setField(QStringLiteral("nu_control"), texto(2));
    }
    r.setField(QStringLiteral("nu_nota_debito"), texto(3));
    r.setField(QStringLiteral("nu_nota_credito"), texto(4));
    r.setField(ventas() ? QStringLiteral("ventas_internas") : QStringLiteral("compras_internas"),
               importe(5, true));
    r.setField(QStringLiteral("monto"), importe(6, false));
    r.setField(QStringLiteral("base_imponible"), importe(7, false));
    r.setField(QStringLiteral("alicuota"), importe(8, false));
    r.setField(QStringLiteral("impuesto_iva"), importe(9, false));
    if (ventas()) {
        r.setField(QStringLiteral("cedulapk"), texto(10));
        // The month of the document, as the sale's own rows carry it and its
        // numbering reads it.
        r.setField(QStringLiteral("mes"), DTPicker1->date().toString(QStringLiteral("MM")));
    }
}

void LibroIva::mostrarFila(const Recordset &r)
{
    auto numero = [&r](const char *columna) {
        const QVariant v = r.field(QString::fromLatin1(columna));
        return v.isNull() ? QString() : Conversiones::general(v.toDouble());
    };
    auto moneda = [&r](const char *columna) {
        const QVariant v = r.field(QString::fromLatin1(columna));
        return v.isNull() ? QString() : Conversiones::moneda(v.toDouble());
    };
    m_operacionMostrada = r.field(QStringLiteral("nu_operacion"));
    Combo_TipoTransaccion->setEditText(
        nombreDeId(QStringLiteral("rs_tipo_transacciones"), QStringLiteral("id_tipo_transaccion"),
                   QStringLiteral("tipo"), r.field(QStringLiteral("id_tipo_transaccion"))));
    if (Combo_proveedores)
        Combo_proveedores->setEditText(nombreDeId(
            QStringLiteral("rs_proveedores"), QStringLiteral("id_proveedor"),
            QStringLiteral("nombre_proveedor"), r.field(QStringLiteral("id_proveedor"))));
    const QVariant f = r.field(QStringLiteral("fecha"));
    if (!f.isNull())
        DTPicker1->setDate(f.toDate());
    const char *textos[] = {"nu_operacion", "nu_factura", "nu_control", "nu_nota_debito",
                            "nu_nota_credito"};
    for (int i = 0; i < 5; ++i)
        ponerTexto(i, textoCampo(r.field(QString::fromLatin1(textos[i]))));
    ponerTexto(5, numero(ventas() ? "ventas_internas" : "compras_internas"));
    ponerTexto(6, moneda("monto"));
    ponerTexto(7, moneda("base_imponible"));
    ponerTexto(8, numero("alicuota"));
    ponerTexto(9, moneda("impuesto_iva"));
    if (ventas())
        ponerTexto(10, textoCampo(r.field(QStringLiteral("cedulapk"))));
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
    const bool proveedores = combo == Combo_proveedores;
    combo->clear();
    combo->clearEditText();
    RecordsetPtr r = rs(proveedores ? QStringLiteral("rs_proveedores")
                                    : QStringLiteral("rs_tipo_transacciones"));
    if (!r->isOpen() || r->recordCount() == 0)
        return;
    const QString columna =
        proveedores ? QStringLiteral("nombre_proveedor") : QStringLiteral("tipo");
    for (r->moveFirst(); !r->eof(); r->moveNext())
        combo->addItem(textoCampo(r->field(columna)));
    r->moveFirst();
    combo->setCurrentIndex(-1);
    combo->clearEditText();
}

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

bool LibroIva::eventFilter(QObject *watched, QEvent *event)
try {
    auto *w = qobject_cast<QWidget *>(watched);
    const bool fueraDeCadena = w && (w == caja(9) || w == caja(10));
    if (fueraDeCadena && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        // Enter in box 9 goes nowhere; box 10 is no link of the chain.
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            return true;
        if (w == caja(10) && k == Qt::Key_Backspace)
            return QWidget::eventFilter(watched, event);
    }
    const bool hecho = Formulario_Maestro::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        const int i = int(w ? QList<QWidget *>{caja(6), caja(7), caja(9)}.indexOf(w) : -1);
        if (i >= 0 && EntradaFoco::sale(event)) {
            const int index = i == 2 ? 9 : 6 + i;
            if (const std::optional<double> v = Conversiones::numero(texto(index)))
                ponerTexto(index, Conversiones::moneda(*v));
        }
    }
    return hecho;
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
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
        m_listado->abrir(QStringLiteral("rs_general"), Conexion,
                         ventas() ? listadoVentas : listadoCompras, {desde, hasta});
    } catch (const DbError &e) {
        Bton_Imp->hide();
        fallo(e);
        return;
    }
    for (int c = 0; c < m_listado->columnCount(); ++c)
        DataGrid1->setColumnHidden(c, c >= columnasVisibles);
    m_desdeListado = desde;
    m_hastaListado = hasta;
    RecordsetPtr l = m_listado->recordset();
    CargaListado::Resultado escenificadas = CargaListado::Resultado::Vacio;
    try {
        escenificadas = escenificar(l, desde, hasta);
    } catch (const DbError &e) {
        Bton_Imp->hide();
        fallo(e);
        return;
    }
    if (escenificadas == CargaListado::Resultado::Cancelado) {
        Bton_Imp->hide();
        return;
    }
    if (escenificadas == CargaListado::Resultado::Vacio) {
        MsgBox(QStringLiteral("No se encontro Ningun registro"), vbInformation,
               QStringLiteral(" Busqueda "));
        Bton_Imp->hide();
        return;
    }
    Bton_Imp->show();
    l->moveFirst();
    DataGrid1->setCurrentIndex(m_listado->index(0, 0));
}

CargaListado::Resultado LibroIva::escenificar(const RecordsetPtr &listado, const QDate &desde,
                                              const QDate &hasta)
{
    // The staging table holds one listing whole: emptied and filled together.
    CargaListado carga(QStringLiteral("rpt_libro_compras"),
                       {QStringLiteral("proveedor"), QStringLiteral("tipo_transaccion"),
                        QStringLiteral("fecha"), QStringLiteral("nu_operacion"),
                        QStringLiteral("nu_factura"), QStringLiteral("nu_control"),
                        QStringLiteral("nu_nota_debito"), QStringLiteral("nu_nota_credito"),
                        QStringLiteral("compras_internas"), QStringLiteral("monto"),
                        QStringLiteral("base_imponible"), QStringLiteral("alicuota"),
                        QStringLiteral("impuesto_iva"), QStringLiteral("fecha_inicio"),
                        QStringLiteral("fecha_final"), QStringLiteral("rif")},
                       this);
    const int filas = listado && listado->isOpen() ? listado->recordCount() : 0;
    carga.total(filas);
    const QString final_ = Conversiones::fechaStaging(hasta);
    for (int f = 0; f < filas; ++f) {
        auto v = [&](int c) { return listado->value(f, c); };
        if (!carga.agregar({v(colNombre), v(colTipo), v(1), textoONulo(v(0)), textoONulo(v(4)),
                            textoONulo(v(5)), v(6), v(7), v(9), v(10), v(11), v(12), v(13), desde,
                            final_, v(colRif)}))
            break;
    }
    return carga.terminar();
}

void LibroIva::imprimir()
{
    // Both books stage into one table: this book's listing goes back in
    // before its template reads it.
    try {
        if (escenificar(m_listado->recordset(), m_desdeListado, m_hastaListado) ==
            CargaListado::Resultado::Cancelado)
            return;
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    WindowRegistry::show(ventas() ? QStringLiteral("RPT_LibroVentas")
                                  : QStringLiteral("RPT_LibroCompras"));
}

void LibroIva::elegirFila(const QModelIndex &index)
{
    // The row's own number, whichever of its cells was clicked: operation
    // numbers repeat in the sales book.
    RecordsetPtr l = m_listado->recordset();
    if (!l || !l->isOpen() || !index.isValid() || index.row() >= l->recordCount())
        return;
    const QVariant id = l->value(index.row(), colId);
    if (ventas()) {
        // The row as it stands now, by its number: one changed elsewhere
        // shows its new values, one removed is said to be gone.
        try {
            RecordsetPtr fila = filaVenta(id);
            if (fila->eof()) {
                MsgBox(QStringLiteral("El número del código no existe"), vbInformation);
                return;
            }
            Botones_Libres();
            Desbloqueo();
            mostrarRegistro(*fila, false);
        } catch (const DbError &e) {
            fallo(e);
            return;
        }
        TABLAS->setCurrentIndex(0);
        return;
    }
    try {
        RecordsetPtr libro = recordset();
        bool esta = false;
        if (libro->isOpen())
            for (libro->moveFirst(); !libro->eof() && !esta; libro->moveNext())
                esta = libro->field(m_columnaId).toLongLong() == id.toLongLong();
        if (!esta)
            Abrir(tabla()); // stored by another workstation since this one read the book
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (elegirCodigo(id, QStringLiteral("El número del código no existe")))
        TABLAS->setCurrentIndex(0);
}
