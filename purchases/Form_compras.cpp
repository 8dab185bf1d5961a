#include "Form_compras.h"

#include "AceptacionCompra.h"
#include "Cajas.h"
#include "ConfiguracionDatos.h"
#include "ConsultaProductos.h"
#include "DbError.h"
#include "FabricaControles.h"
#include "FocusChain.h"
#include "InformacionSistema.h"
#include "LecturasCompras.h"
#include "LineasCompra.h"
#include "ListaCatalogo.h"
#include "ListaFija.h"
#include "ListaProveedores.h"
#include "ListadoCompras.h"
#include "MarcoPrincipal.h"
#include "Mensajes.h"
#include "SelectorFecha.h"
#include "Teclas.h"
#include "ToolbarFlag.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Mensajes;

namespace {

DescripcionRegistro descripcionVentana()
{
    return {.tabla = QStringLiteral("compras"),
            .columnaClave = QStringLiteral("id_compra"),
            .columnasIdentidad = {QStringLiteral("id_compra")},
            .mensajeNoEncontrado = QStringLiteral("El número del código no existe"),
            .mensajeDuplicado = AceptacionCompra::textoDuplicada};
}

} // namespace

Form_compras::Form_compras(QWidget *parent) : Formulario_Maestro(descripcionVentana(), parent)
{
    setObjectName(QStringLiteral("Form_compras"));
    setWindowTitle(QStringLiteral("Gestion de Compras"));

    auto *marco = new MarcoPrincipal(*this, *barra(), *navegacion());
    Frame_principal = marco;
    TABLAS = marco->tablas();

    // ---- DATOS: the header, then the lines ----
    auto *Frame1 = new QWidget(TABLAS);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *datos = new QVBoxLayout(Frame1);
    using FabricaControles::etiqueta;

    auto *cabecera = new QGridLayout;
    m_factura = agregarLinea(50);
    Cajas::limitarAColumna(m_factura, QStringLiteral("compras"), QStringLiteral("nu_factura"));
    Combo1 = ListaFija::nueva(Frame1, QStringLiteral("Combo1"), {}, true);
    Cajas::sinColumna(Combo1);
    DTPicker1 = SelectorFecha::nuevo(Frame1, QStringLiteral("DTPicker1"));
    Combo_condicion =
        ListaFija::nueva(Frame1, QStringLiteral("Combo_condicion"),
                         {QStringLiteral("Contado"), QStringLiteral("Credito")}, true);
    DTPicker2 = SelectorFecha::nuevo(Frame1, QStringLiteral("DTPicker2"));
    Cajas::limitarAColumna(Combo_condicion, QStringLiteral("compras"), QStringLiteral("condicion"));
    // Wide enough for a supplier's whole name and the conditions as written.
    for (QComboBox *c : {Combo1, Combo_condicion}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMinimumContentsLength(24);
    }
    cabecera->addWidget(etiqueta(Frame1, {}, QStringLiteral("Nº de Factura:")), 0, 0);
    cabecera->addWidget(m_factura, 0, 1);
    cabecera->addWidget(etiqueta(Frame1, {}, QStringLiteral("Proveedor:")), 0, 2);
    cabecera->addWidget(Combo1, 0, 3);
    cabecera->addWidget(etiqueta(Frame1, {}, QStringLiteral("Fecha de Compra:")), 1, 0);
    cabecera->addWidget(DTPicker1, 1, 1);
    cabecera->addWidget(etiqueta(Frame1, {}, QStringLiteral("Condición:")), 1, 2);
    cabecera->addWidget(Combo_condicion, 1, 3);
    cabecera->addWidget(etiqueta(Frame1, {}, QStringLiteral("Fecha de Vencimiento")), 2, 0);
    cabecera->addWidget(DTPicker2, 2, 1);
    datos->addLayout(cabecera);

    m_lineas = new LineasCompra(Frame1, datos, m_buffer, [this] { return cabeceraDeLinea(); });
    TABLAS->addTab(Frame1, QStringLiteral("DATOS"));

    // ---- LISTADO ----
    m_listado = new ListadoCompras(TABLAS);
    TABLAS->addTab(m_listado, QStringLiteral("LISTADO"));

    new ListaProveedores(Combo1);
    connect(m_listado, &ListadoCompras::elegida, this, &Form_compras::elegirCompra);

    // Load: the frame across the screen, then the data.
    marco->colocar(QSize(900, 560));

    Bloquear();
    try {
        // The products are read by key as a line is typed.
        ConfiguracionDatos::releerIva();
        ConfiguracionDatos::releer();
        m_lineas->leerIva();
        ListaCatalogo::grupos.releer();
        m_lineas->consulta()->llenarGrupos();
        Llenar_datagrip();
        TOTALIZAR();
        llenar2();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
    }
    for (QDateEdit *d : {DTPicker1, DTPicker2})
        d->setDate(QDate::currentDate());
    m_listado->hoy();
    try {
        retomarPendiente();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
    }
}

void Form_compras::retomarPendiente()
{
    const std::optional<BufferCompras::Compra> c = m_buffer.pendiente();
    if (!c)
        return;
    // The purchase being entered when the program stopped: its lines with the header they were
    // entered under, ready to be saved, or dropped by Nuevo with a question.
    fijarBotones(Momento::Nuevo);
    Desbloqueo();
    mostrarCabecera(*c);
    FocusChain::focusAndSelect(m_factura);
}

void Form_compras::mostrarCabecera(const BufferCompras::Compra &c)
{
    m_factura->setText(textoCampo(c.nu_factura));
    Combo1->setEditText(ListaProveedores::nombre(textoCampo(c.cod_proveedor)));
    if (const QDate fecha = c.fecha.toDate(); fecha.isValid())
        DTPicker1->setDate(fecha);
    Combo_condicion->setEditText(textoCampo(c.condicion));
    if (const QDate vigencia = c.fecha_vigencia.toDate(); vigencia.isValid())
        DTPicker2->setDate(vigencia);
}

double Form_compras::porIva() const
{
    return m_lineas->porIva();
}

BufferCompras::Linea Form_compras::cabeceraDeLinea() const
{
    BufferCompras::Linea l;
    l.nu_factura = m_factura->text().trimmed();
    const QString proveedor = ListaProveedores::codigo(Combo1->currentText());
    if (!proveedor.isEmpty())
        l.cod_proveedor = proveedor;
    l.fecha = DTPicker1->date();
    l.condicion = Combo_condicion->currentText();
    l.fecha_vigencia = DTPicker2->date();
    return l;
}

// ---- the line buffer, its grid and totals -----------------------------------

void Form_compras::Llenar_datagrip()
{
    m_lineas->Llenar_datagrip();
}

void Form_compras::TOTALIZAR()
{
    m_lineas->TOTALIZAR();
}

void Form_compras::Borrar_Temporal()
{
    m_buffer.vaciar();
}

// ---- record-state methods ---------------------------------------------------

void Form_compras::Limpiar()
{
    Formulario_Maestro::Limpiar();
    m_lineas->limpiar();
    for (QComboBox *c : {Combo1, Combo_condicion}) {
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    DTPicker1->setDate(QDate::currentDate());
}

QList<QWidget *> Form_compras::controles() const
{
    return QList<QWidget *>{Combo1, DTPicker1, DTPicker2, Combo_condicion} + m_lineas->cajas();
}

void Form_compras::Bloquear()
{
    Formulario_Maestro::Bloquear_Text();
    for (QWidget *w : controles())
        w->setEnabled(false);
}

void Form_compras::Desbloqueo()
{
    Formulario_Maestro::Desbloqueo();
    for (QWidget *w : controles())
        w->setEnabled(true);
}

void Form_compras::Nuevo()
{
    // Lines entered and not saved (not those of a stored purchase on screen) are dropped only
    // when the person says so.
    try {
        if (!registroMostrado() && m_buffer.pendiente() &&
            MsgBox(QStringLiteral("La compra en curso tiene líneas que no han sido guardadas. "
                                  "¿Desea descartarlas?"),
                   vbYesNo + vbQuestion, InformacionSistema::titulo) != vbYes)
            return;
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
        return;
    }
    fijarBotones(Momento::Nuevo);
    Desbloqueo();
    Limpiar();
    try {
        Borrar_Temporal();
        Llenar_datagrip();
        TOTALIZAR();
        ListaCatalogo::proveedores.releer();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
    }
    FocusChain::focusAndSelect(m_factura);
}

void Form_compras::Cancelar()
{
    // The lines stay in the buffer for the next purchase.
    fijarBotones(Momento::Cancelado);
    Limpiar();
}

// ---- save and delete --------------------------------------------------------

void Form_compras::Guardar()
{
    const QString numero = m_factura->text().trimmed();
    const QString nombre = Combo1->currentText();
    const QString proveedor = nombre.isEmpty() ? QString() : ListaProveedores::codigo(nombre);
    std::optional<Resultado<void>> fin;
    try {
        ListaCatalogo::proveedores.releer();
        const AceptacionCompra compra({.numero = numero,
                                       .proveedor = proveedor,
                                       .fecha = DTPicker1->date(),
                                       .vigencia = DTPicker2->date(),
                                       .condicion = Combo_condicion->currentText(),
                                       .lineas = m_buffer.lineas(),
                                       .buffer = m_buffer,
                                       .porIva = [this] {
                                           m_lineas->leerIva();
                                           return m_lineas->porIva();
                                       }});
        fin.emplace(compra.guardar());
    } catch (const DbError &e) {
        // Stored or not, a repeated save is refused as a duplicate if it was.
        Mensajes::mostrarNoGuardado(
            QStringLiteral("La compra no fue guardada"),
            QStringLiteral("No se sabe si la compra quedó guardada (búsquela en el LISTADO "
                           "antes de guardarla otra vez)"),
            e, InformacionSistema::titulo);
        return;
    }

    if (fin->rechazado()) {
        Mensajes::mostrarRechazo(fin->rechazo(), vbCritical, InformacionSistema::titulo);
        // What is missing shows in yellow (a duplicate has both).
        if (m_factura->text().isEmpty())
            pintar(m_factura, colorRequerido);
        if (proveedor.isEmpty())
            pintar(Combo1, colorRequerido);
        return;
    }

    MsgBox(QStringLiteral("Los datos fueron almacenados satisfactoriamente"), vbInformation,
           InformacionSistema::titulo);
    Limpiar();
    try {
        Llenar_datagrip();
        TOTALIZAR();
        LecturasCompras::releerComprasAlUsar(false);
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
    }
    fijarBotones(Momento::Guardado);
}

void Form_compras::eliminarMostrado()
{
    // The purchase on the screen, by its key, as the server holds it.
    AceptacionCompra::eliminar(textoCampo(identidadMostrada().value(0)));
}

void Form_compras::despuesDeEliminar()
{
    // The shared copies, whole histories, are read again by their next readers.
    LecturasCompras::releerComprasAlUsar(true);
}

// ---- stored purchases -------------------------------------------------------

void Form_compras::mostrarFila(const Recordset &fila)
{
    const QString clave = textoCampo(fila.field(QStringLiteral("id_compra")));
    const std::optional<BufferCompras::Compra> c = m_buffer.tomarCompra(clave);
    m_compraMostrada = c.has_value();
    if (!c) {
        // Deleted elsewhere since the step or the pick read it: no database failure, but told in
        // the words and the box of a step that could not be taken, the boxes left empty.
        MsgBox(QStringLiteral("La operación no se pudo completar: ") +
                   descripcion().mensajeNoEncontrado,
               vbCritical, m_tituloAviso);
        return;
    }
    mostrarCabecera(*c);
    Llenar_datagrip();
    TOTALIZAR();
}

void Form_compras::llenar2()
{
    m_listado->llenar2();
}

void Form_compras::elegirCompra(const QVariant &clave)
{
    // The purchase of the row's key as the server holds it now: one stored elsewhere since
    // the load is found, one deleted elsewhere is said to be gone.
    try {
        if (const RecordsetPtr c = LecturasCompras::compra(clave)) {
            Botones_Libres();
            Desbloqueo();
            // A purchase gone before its lines were copied is told as the pick's failures are.
            m_tituloAviso = InformacionSistema::titulo;
            const auto fin = qScopeGuard([this] { m_tituloAviso.clear(); });
            mostrarRegistro(*c);
            if (m_compraMostrada)
                TABLAS->setCurrentIndex(0);
            return;
        }
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
        return;
    }
    MsgBox(descripcion().mensajeNoEncontrado, vbInformation);
}

// ---- keys, closing ----------------------------------------------------------

bool Form_compras::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_factura && Teclas::esEnter(event)) {
        Combo1->setFocus(Qt::OtherFocusReason);
        if (Combo1->lineEdit())
            Combo1->lineEdit()->selectAll();
        return true;
    }
    return Formulario_Maestro::eventFilter(watched, event);
}

void Form_compras::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    Formulario_Maestro::closeEvent(event);
}
