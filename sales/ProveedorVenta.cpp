/*
 * Writes the commission row of a service line, by two paths. For a typed line the steps span
 * several events: a name is picked, confirmed into Nombre_Proveedor, used by comisionLinea to
 * write the row, and dropped by despuesDeLinea, which must come after it. For a line taken from a
 * document, paso does everything in one call that waits for a user number, and leaves
 * Nombre_Proveedor alone. Both paths take the percent from the product in hand, held by reference,
 * so that product must already be the line's own.
 */
#include "ProveedorVenta.h"

#include "Boton_Imagen.h"
#include "BuffersVenta.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EstadoVenta.h"
#include "FormatoGrid.h"
#include "Formulario_Documento.h"
#include "LecturasVenta.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "Module_variable.h"
#include "Twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

ProveedorVenta::ProveedorVenta(QWidget &ventana, QPushButton *procesar, const BuffersVenta &buffers,
                               const Formulario_Documento::Producto &producto,
                               const EstadoVenta &estado)
    : m_procesar(procesar), m_buffers(buffers), m_producto(producto), m_estado(estado)
{
    Frame_ProveedoreServicios =
        Formulario_Documento::crearMarco(&ventana, QStringLiteral("Frame_ProveedoreServicios"),
                                         QStringLiteral("BUSQUEDA DEL PROVEEDOR DEL SERVICIO"), 200,
                                         120, Twips::aPixeles(6495), Twips::aPixeles(5475));
    QWidget *p = Frame_ProveedoreServicios;
    Formulario_Documento::crearEtiqueta(p, QStringLiteral("Nombre"), 10, 28, 60);
    Text_Usuarios =
        Formulario_Documento::crearLinea(p, QStringLiteral("Text_Usuarios"), 80, 26, 250);
    Cajas::sinColumna(Text_Usuarios); // a word searched for
    m_usuarios = new ModeloGrid(&ventana);
    DataGrid_Usuarios = Busquedas::nuevaReja(p, QStringLiteral("DataGrid_Usuarios"), m_usuarios,
                                             QRect(10, 58, p->width() - 20, 210));
    Formulario_Documento::crearEtiqueta(p, QStringLiteral("Proveedor Seleccionado"), 10, 284, 150);
    Text_usuarioselc =
        Formulario_Documento::crearLinea(p, QStringLiteral("Text_usuarioselc"), 160, 282, 160);
    Text_usuarioselc->setReadOnly(true);
    Boton_PS = Formulario_Documento::crearBotonTexto(
        p, QStringLiteral("Boton_PS"), QStringLiteral("Aceptar"), p->width() - 100, 281);
    Image_SFPS = Formulario_Documento::crearBoton(p, QStringLiteral("Image_SFPS"), QString(),
                                                  p->width() - 40, 10, 30, 30);
    Image_SFPS->setRelieve(Boton_Imagen::Relieve::Completo);
    Image_SFPS->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));

    // A taking's provider of a service line: the users by number.
    Frame_ProveedoreServicios2 =
        Formulario_Documento::crearMarco(&ventana, QStringLiteral("Frame_ProveedoreServicios2"),
                                         QStringLiteral("PROVEEDORES DEL SERVICIO"), 250, 150,
                                         Twips::aPixeles(6615), Twips::aPixeles(6735));
    m_usuarios2 = new ModeloGrid(&ventana);
    DataGrid_Usuarios2 = Busquedas::nuevaReja(
        Frame_ProveedoreServicios2, QStringLiteral("DataGrid_Usuarios2"), m_usuarios2,
        QRect(10, 30, Frame_ProveedoreServicios2->width() - 20,
              Frame_ProveedoreServicios2->height() - 40));

    // The signal comes with each change of the text, so the list is read again at each keystroke.
    connect(Text_Usuarios, &QLineEdit::textChanged, this, [this] { buscarProveedores(); });
    connect(DataGrid_Usuarios, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirProveedor(i); });
    connect(Boton_PS, &QPushButton::clicked, this, [this] { confirmarProveedor(); });
    // Closing only hides the frame: a provider confirmed earlier stays chosen and "Procesar" keeps
    // its state.
    connect(Image_SFPS, &Boton_Imagen::clicked, Frame_ProveedoreServicios, &QWidget::hide);
}

void ProveedorVenta::abrirBusqueda()
{
    QWidget &p = *Frame_ProveedoreServicios;
    p.resize(Twips::aPixeles(6495), Twips::aPixeles(5475));
    Module_centrar::Centrar_Pantalla(p);
    Marcos::mostrar(p);
    Text_Usuarios->setFocus(Qt::OtherFocusReason);
    try {
        LecturasVenta::mostrarProveedores(*m_usuarios);
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
    }
    // Reached after a failed read too, once the failure has been shown.
    FormatoGrid::aplicar(*m_usuarios, *DataGrid_Usuarios,
                         {{0, QStringLiteral("PROVEEDOR SERVICIO"), 3500, {}}});
}

void ProveedorVenta::buscarProveedores()
{
    try {
        LecturasVenta::mostrarProveedores(*m_usuarios, Text_Usuarios->text());
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
    }
    FormatoGrid::aplicar(*m_usuarios, *DataGrid_Usuarios,
                         {{0, QStringLiteral("PROVEEDOR SERVICIO"), 3500, {}}});
}

// Only puts the picked name in the read-only box. It does not count as chosen until
// confirmarProveedor copies it to Nombre_Proveedor.
void ProveedorVenta::elegirProveedor(const QModelIndex &index)
{
    const QVariant nombre = m_usuarios->claveDeFila(index);
    // A click that yields no key leaves the earlier pick in place.
    if (nombre.isNull())
        return;
    Text_usuarioselc->setText(RecordsetModel::cellText(nombre));
    Boton_PS->setEnabled(true);
    Boton_PS->setFocus(Qt::OtherFocusReason);
}

void ProveedorVenta::confirmarProveedor()
{
    // Stored before the check, so confirming with an empty box also clears a provider chosen
    // before. The frame then stays open for a pick.
    Nombre_Proveedor = Text_usuarioselc->text();
    if (Nombre_Proveedor.isEmpty()) {
        Mensajes::MsgBox(QStringLiteral(" Debe seleccionar un proveedor de servicio"),
                         Mensajes::vbCritical, QStringLiteral("Proveedores de Servicio"));
        return;
    }
    m_procesar->setEnabled(true);
    Frame_ProveedoreServicios->hide();
    m_procesar->setFocus(Qt::OtherFocusReason);
}

// Writes nothing when no provider is chosen, which is how a line without commission passes
// through. The name is looked up again here to get the user's number, type and fixed percent.
void ProveedorVenta::comisionLinea(double u, double q)
{
    // Lowered first, so that an early return or a raised DbError leaves it false and
    // despuesDeLinea keeps the chosen name.
    m_proveedorUsado = false;
    if (Nombre_Proveedor.isEmpty())
        return;
    // Any line added while a provider is chosen carries the commission row.
    const std::optional<LecturasVenta::Proveedor> proveedor =
        LecturasVenta::proveedorDeNombre(Nombre_Proveedor);
    if (!proveedor || proveedor->idUsuario == 0)
        return; // not found: no row, and the name stays chosen
    // With u = 50, q = 2 and a provider of type "B" on a product whose porcentajeb is 30,
    // facturado is 100 and the commission 30 * 100 / 100 = 30.
    const double facturado = u * q;
    // A pet number below 1 in the session is stored as 0.
    const int mascota = sesion().Id_Mascota >= 1 ? sesion().Id_Mascota : 0;
    m_buffers.agregarServicio(
        {m_estado.numero(), q, m_producto.cod_producto, facturado,
         porcentajeProveedor(proveedor->tipo, proveedor->pfijo) * facturado / 100,
         proveedor->idUsuario, mascota});
    // Set only once agregarServicio has returned; if it raises, the provider remains chosen for
    // another try.
    m_proveedorUsado = true;
}

void ProveedorVenta::despuesDeLinea()
{
    // Reads and lowers the flag in one step, so a second call does nothing. Dropping the name
    // keeps the next line from earning the same provider a commission unasked, and the reopening
    // lets the commission rows be read with the new one. When no row was written, the name stays.
    if (std::exchange(m_proveedorUsado, false)) {
        Nombre_Proveedor.clear();
        m_buffers.servicios().reabrir();
    }
}

// The type is compared exactly, case included. On a product with percents 20, 30 and 40, "FIJO"
// with pfijo 10 gives 10, "B" gives 30 and "X" gives 0; the callers still write a row at 0
// percent.
double ProveedorVenta::porcentajeProveedor(const QString &tipo, double pfijo) const
{
    // A type that is none of these earns nothing.
    const Formulario_Documento::Producto &p = m_producto;
    if (tipo == QLatin1String("FIJO"))
        return pfijo;
    if (tipo == QLatin1String("A"))
        return p.porcentaje;
    if (tipo == QLatin1String("B"))
        return p.porcentajeb;
    if (tipo == QLatin1String("C"))
        return p.porcentajec;
    return 0;
}

// The percent comes from the product in hand and not from `codigo`, so the caller must have made
// this line's product the one in hand first.
void ProveedorVenta::paso(double precio, double q, const QString &codigo,
                          const QString &nombreProducto)
{
    QWidget &marco = *Frame_ProveedoreServicios2;
    marco.resize(Twips::aPixeles(6615), Twips::aPixeles(6735));
    Marcos::mostrar(marco);
    // The numbers are listed before the question, so the clerk can read them while the input box
    // waits.
    LecturasVenta::mostrarProveedoresConId(*m_usuarios2);
    FormatoGrid::aplicar(*m_usuarios2, *DataGrid_Usuarios2,
                         {{0, QStringLiteral("ID USUARIO"), 1300, {}},
                          {1, QStringLiteral("PROVEEDOR SERVICIO"), 3500, {}}});
    // Asked until the answer is a user's number.
    RecordsetPtr usuario;
    qint64 id = 0;
    // Apart from a raised DbError, the only way out is a number for which a record is found; the
    // fields read below therefore belong to an existing user.
    for (;;) {
        id = Conversiones::enteroInicial(Mensajes::InputBox(
            nombreProducto, QStringLiteral("INGRESE EL ID DEL PROVEEDOR DE SERVICIO")));
        // 0 is refused without a query and asked again like an unknown number.
        if (id != 0) {
            usuario = LecturasVenta::proveedor(id);
            if (!usuario->eof())
                break;
        }
        Mensajes::MsgBox(QStringLiteral("DEBE COLOCAR UN ID DE PROVEEDOR"), Mensajes::vbCritical,
                         QStringLiteral("VERIFICACIÓN DE LA INFORMACIÓN"));
    }
    const double porcentaje = porcentajeProveedor(
        Formulario_Documento::textoCampo(usuario->field(QStringLiteral("tipo"))),
        usuario->field(QStringLiteral("pfijo")).toDouble());
    const double facturado = precio * q;
    // For a price of 50, quantity 3 and a fixed 10 percent, facturado is 150 and the commission
    // 15. The pet is written as 0 here, whatever the session holds, unlike in comisionLinea.
    m_buffers.agregarServicio(
        {m_estado.numero(), q, codigo, facturado, porcentaje * facturado / 100, id, 0});
    marco.hide();
}
