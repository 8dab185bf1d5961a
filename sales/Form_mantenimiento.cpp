/*
 * Corrects the invoicing by hand: sets the invoice counter, deletes an invoice and changes the
 * fiscal switch, above three grids of the facturas, ventas and pagos tables. The constructor
 * builds the controls and then calls cargar(), which fills the grids and shows the current counter
 * and switch. Each button runs one action that writes through MantenimientoDatos and then re-opens
 * the shared table it changed. Deleting also refills the counter boxes and the grids. Database
 * failures are shown to the user in the action where they happen.
 */
#include "Form_mantenimiento.h"

#include "Boton_Imagen.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "Claves.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FabricaControles.h"
#include "FocusChain.h"
#include "FormatoGrid.h"
#include "MantenimientoDatos.h"
#include "Mensajes.h"
#include "ModeloPaginado.h"
#include "Modulo_Abrir.h"
#include "Settings.h"
#include "Utilidades.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

namespace {

const QString tituloContador = QStringLiteral("Nº de Control de Factura");
const QString tituloPregunta = QStringLiteral("Estan Correcto los Datos");

// A whole number or nothing: "5abc" must not name invoice 5.
std::optional<int> numeroDe(QLineEdit *box, const QString &titulo)
{
    // On empty or invalid text the user is told, the box is selected for retyping and the caller
    // gets nullopt, so callers just return without a message of their own.
    const std::optional<int> n = Conversiones::numeroDocumento(box->text());
    if (!n) {
        Mensajes::MsgBox(QStringLiteral("El número indicado no es válido"), Mensajes::vbCritical,
                         titulo);
        FocusChain::focusAndSelect(box);
    }
    return n;
}

} // namespace

Form_mantenimiento::Form_mantenimiento(QWidget *parent) : Guarded(parent)
{
    setObjectName(QStringLiteral("Form_mantenimiento"));
    setWindowTitle(QStringLiteral("Mantenimiento del Sistema"));
    resize(900, 560);
    auto *marco = new QGroupBox(QStringLiteral("ELIMINAR FACTURA"), this);
    marco->setGeometry(10, 10, 880, 110);
    // Box 0 (x 20) takes the new counter and box 1 (x 320) the invoice to delete; the button to
    // the right of each acts on that box alone.
    for (int i = 0; i < 2; ++i) {
        auto *l = new QLabel(QStringLiteral("Nº  DE FACTURA"), marco);
        l->setGeometry(20 + i * 300, 24, 200, 20);
        auto *e = new QLineEdit(marco);
        e->setObjectName(QStringLiteral("Text_Datos_%1").arg(i));
        Cajas::sinColumna(e); // an invoice number
        e->setGeometry(20 + i * 300, 54, 200, 26);
        Text_Datos << e;
    }
    auto *command1 = FabricaControles::botonIcono(
        marco, QStringLiteral("Command1"), Boton_Imagen::Relieve::Ninguno,
        style()->standardIcon(QStyle::SP_DialogSaveButton), QRect(230, 46, 44, 44), QSize(34, 34));
    auto *command2 = FabricaControles::botonIcono(
        marco, QStringLiteral("Command2"), Boton_Imagen::Relieve::Ninguno,
        style()->standardIcon(QStyle::SP_TrashIcon), QRect(530, 46, 44, 44), QSize(34, 34));
    auto *fiscal = new QLabel(QStringLiteral("FISCAL"), marco);
    fiscal->setGeometry(620, 24, 100, 20);
    Combo_modificar = new QComboBox(marco);
    Combo_modificar->setObjectName(QStringLiteral("Combo_modificar"));
    Combo_modificar->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    Combo_modificar->setGeometry(620, 54, 120, 26);
    auto *command3 = FabricaControles::botonIcono(
        marco, QStringLiteral("Command3"), Boton_Imagen::Relieve::Ninguno,
        style()->standardIcon(QStyle::SP_DialogApplyButton), QRect(750, 46, 44, 44), QSize(34, 34));

    const QStringList titulos{QStringLiteral("FACTURAS"), QStringLiteral("VENTAS"),
                              QStringLiteral("PAGOS")};
    QList<ModeloPaginado *> modelos;
    QList<QTableView *> rejas;
    // The grids stand 295 apart and are 285 wide: x 10, 305 and 600, with a gap of 10. Model, grid
    // and title share the index i.
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(titulos[i], this);
        l->setGeometry(10 + i * 295, 130, 200, 20);
        modelos << new ModeloPaginado(this);
        rejas << Busquedas::nuevaReja(this, QStringLiteral("DataGrid%1").arg(i + 1), modelos[i]);
        rejas[i]->setGeometry(10 + i * 295, 152, 285, 398);
        // Counted as the clerk enters the grid, not as the window opens.
        modelos[i]->vigilar(rejas[i]);
    }
    // These indexes follow the order of titulos; each Llenar_datagrip function relies on its model
    // and its grid being the same pair.
    m_facturas = modelos[0];
    m_ventas = modelos[1];
    m_pagos = modelos[2];
    DataGrid1 = rejas[0];
    DataGrid2 = rejas[1];
    DataGrid3 = rejas[2];

    connect(command1, &Boton_Imagen::clicked, this, [this] { fijarContador(); });
    connect(command2, &Boton_Imagen::clicked, this, [this] { eliminarFactura(); });
    connect(command3, &Boton_Imagen::clicked, this, [this] { cambiarFiscal(); });
    // Last, because it fills the boxes, the combo and the grids created above.
    cargar();
}

void Form_mantenimiento::cargar()
{
    // The grids read the invoice tables a page at a time; the sales book's
    // shared copy, which this window corrects, is re-read by its next reader.
    Modulo_Abrir::abrirAlUsar(QStringLiteral("libro_ventas"));
    // Each load has its own try: a table that cannot be opened is reported, and the rest of the
    // window still fills.
    try {
        Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
    Llenar_datagrip();
    Llenar_datagrip2();
    Llenar_datagrip3();
    try {
        // Opened before contadorFactura() is asked; after a failure here the boxes may show an
        // older counter.
        Modulo_Abrir::Abrir(QStringLiteral("nu_factura"));
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
    const QString n = QString::number(MantenimientoDatos::contadorFactura());
    // Both boxes start with the counter, so the number to delete is already proposed.
    Text_Datos[0]->setText(n);
    Text_Datos[1]->setText(n);
    Combo_modificar->setCurrentText(MantenimientoDatos::fiscalActivo() ? QStringLiteral("SI")
                                                                       : QStringLiteral("NO"));
}

void Form_mantenimiento::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centred on the first show only, since the flag is true from then on.
    if (!std::exchange(m_colocada, true))
        Utilidades::Centrar_Formulario(*this);
}

namespace {

// Each grid shows its whole table in the order of its invoice numbers (the
// lines and payments of one invoice in the order they were stored, by the
// index given); a failure is said, and the grid is formatted either way.
void llenarTabla(ModeloPaginado &modelo, QTableView &grid, const QString &tabla,
                 const QString &indice, const QList<FormatoColumna> &formato)
{
    try {
        // Every grid is ordered by nu_factura. The index name matters where one invoice has
        // several rows, as in ventas and pagos; facturas passes an empty one.
        modelo.abrir(Modulo_Abrir::Conexion, tabla, QStringLiteral("nu_factura"), indice);
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
    FormatoGrid::aplicar(modelo, grid, formato);
}

} // namespace

void Form_mantenimiento::Llenar_datagrip()
{
    QList<FormatoColumna> formato{{0, QStringLiteral(" Nº DE FACTURA "), 4000, {}},
                                  {1, QStringLiteral(" FECHA "), 2000, {}}};
    // Columns 2 to 7 get no title and a width of 0, which leaves the number and the date as the
    // columns to read.
    for (int c = 2; c < 8; ++c)
        formato.append({c, QString(), 0, {}});
    llenarTabla(*m_facturas, *DataGrid1, QStringLiteral("facturas"), QString(), formato);
}

void Form_mantenimiento::Llenar_datagrip2()
{
    // Only column 0 is given a title here; the other columns of ventas are left out of the format.
    llenarTabla(*m_ventas, *DataGrid2, QStringLiteral("ventas"),
                QStringLiteral("ix_ventas_nu_factura"),
                {{0, QStringLiteral(" Nº DE FACTURA "), -1, {}}});
}

void Form_mantenimiento::Llenar_datagrip3()
{
    // The format list is empty, so no column of pagos gets a title or width from here.
    llenarTabla(*m_pagos, *DataGrid3, QStringLiteral("pagos"),
                QStringLiteral("ix_pagos_nu_factura"), {});
}

void Form_mantenimiento::fijarContador()
{
    const std::optional<int> numero = numeroDe(Text_Datos[0], windowTitle());
    if (!numero)
        return;
    const int n = *numero;
    try {
        // A refusal comes back as a result and not as an exception; it is shown with its own text,
        // and the shared counter is not re-opened.
        const Resultado<void> r = MantenimientoDatos::fijarContador(n);
        if (r.rechazado()) {
            Mensajes::MsgBox(r.rechazo().texto, Mensajes::vbExclamation, tituloContador);
            return;
        }
        // Re-opens the shared copy of the counter after the write, so that readers in this program
        // see the new number.
        Modulo_Abrir::Abrir(QStringLiteral("nu_factura"));
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("El número no fue guardado"), e, tituloContador);
        return;
    }
    Mensajes::MsgBox(QStringLiteral(" Ha modificado el Numero de Control Correctamente"),
                     Mensajes::vbInformation, tituloContador);
}

void Form_mantenimiento::eliminarFactura()
{
    // The question comes before the number is checked, so a yes with invalid text still ends in
    // numeroDe's message and deletes nothing.
    if (Mensajes::MsgBox(QStringLiteral("¿Desea eliminar el numero de factura?"),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         tituloPregunta) != Mensajes::vbYes)
        return;
    const std::optional<int> numero = numeroDe(Text_Datos[1], windowTitle());
    if (!numero)
        return;
    const int n = *numero;
    // Declared before the try because it is read after it; the catch returns, so the check below
    // sees the result of the call.
    Resultado<void> r;
    try {
        r = MantenimientoDatos::eliminarFactura(n);
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("La factura no fue eliminada"), e, tituloContador);
        return;
    }
    if (r.rechazado()) {
        Mensajes::MsgBox(r.rechazo().texto, Mensajes::vbExclamation, tituloContador);
        return;
    }
    // A separate try: by now the invoice is deleted, and a failure to re-read the counter must not
    // be reported as a failed deletion. The function goes on to the success message.
    try {
        Modulo_Abrir::Abrir(QStringLiteral("nu_factura"));
    } catch (const DbError &e) {
        Mensajes::mostrarError(e); // deleted; the counter shown is older
    }
    // The sales book's shared copy dates from before the deletion; its next reader reads it anew.
    Modulo_Abrir::abrirAlUsar(QStringLiteral("libro_ventas"));
    Mensajes::MsgBox(QStringLiteral(" Ha modificado el Numero de Factura Correctamente"),
                     Mensajes::vbInformation, tituloContador);
    // Read after the re-open above, as the deletion may have changed the counter; both boxes then
    // drop the number just used.
    const QString c = QString::number(MantenimientoDatos::contadorFactura());
    Text_Datos[0]->setText(c);
    Text_Datos[1]->setText(c);
    // All three are refilled because the deletion takes the invoice's lines and payments as well
    // as its header.
    Llenar_datagrip();
    Llenar_datagrip2();
    Llenar_datagrip3();
}

void Form_mantenimiento::cambiarFiscal()
{
    // Re-opened before anything is asked: if the configuration cannot be read, the user gets the
    // error and neither question appears.
    try {
        Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
        return;
    }
    if (Mensajes::MsgBox(QStringLiteral("¿Desea cambiar el estado de la impresora?"),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         tituloPregunta) != Mensajes::vbYes)
        return;
    const QString codigo = Mensajes::InputBoxOculto(
        QStringLiteral("Ingrese la clave de seguridad "), QStringLiteral("Seguridad del Sistema"));
    // Loaded at each attempt, so a security code changed in the settings counts without reopening
    // this window.
    const WorkstationSettings s = WorkstationSettings::load();
    // A wrong code is not answered.
    if (codigo.isEmpty() || !Claves::coincide(codigo, s.mantenimientoCodigo))
        return;
    try {
        // "SI" switches fiscal on and the other entry, "NO", off: the reverse of the mapping in
        // cargar(). The combo's choice has no effect until this point.
        MantenimientoDatos::cambiarFiscal(Combo_modificar->currentText() == QLatin1String("SI"));
        // Re-opens the shared configuration so that it carries the switch just written; the
        // success message waits for this too.
        Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
        return;
    }
    Mensajes::MsgBox(QStringLiteral("Los cambios se han realizado con éxito"),
                     Mensajes::vbInformation, QStringLiteral("Configuración del Sistema"));
}
