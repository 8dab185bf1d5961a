/*
 * Sets up the supplier record window on top of Formulario_Maestro. The table campos drives it: the
 * constructor makes one box for each entry, and agregarFila and mostrarFila move values between
 * those boxes and the recordset columns. An entry's position is its box number, so texto(1) is the
 * name and caja(4) the address. The code is the exception when writing, as it is taken from
 * claveGuardar() and not from its box.
 */
#include "Form_proveedores.h"

#include "Cajas.h"
#include "DbError.h"
#include "InventarioDatos.h"
#include "ListaCatalogo.h"
#include "Mensajes.h"
#include "Utilidades.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Mensajes;

namespace {

// The boxes in entry order: column, label, length.
const struct
{
    // The loops below count to 7 and the code uses boxes 0, 1 and 4 by number, so adding or moving
    // an entry means changing those places too.
    const char *columna, *etiqueta;
    int largo;
} campos[] = {
    {"cod_proveedor", "Código del Proveedor", 9},
    {"nombre_proveedor", "Nombre del Proveedor", 44},
    {"telefono1", "Teléfono 1", 20},
    {"telefono2", "Teléfono 2", 20},
    {"direccion", "Dirección", 400},
    {"correo", "Correo", 50},
    {"rif", "RIF", 50},
};

// The user searches by cod_proveedor, but the row is identified by id_proveedor. That id is what
// the delete check hands to the counting functions.
DescripcionRegistro descripcionVentana()
{
    return {.tabla = QStringLiteral("proveedores"),
            .columnaClave = QStringLiteral("cod_proveedor"),
            .columnasIdentidad = {QStringLiteral("id_proveedor")},
            .claveSinBlancos = true,
            .preguntaBuscar = QStringLiteral("Ingrese el codigo del proveedor a buscar"),
            .mensajeNoEncontrado = QStringLiteral("El número del código no existe"),
            .mensajeDuplicado = QStringLiteral(" El número del código ya exíste en otro registro"),
            .revisarAlModificar = true,
            .revisarDuplicadoAlModificar = true};
}

} // namespace

Form_proveedores::Form_proveedores(QWidget *parent)
    : Formulario_Maestro(descripcionVentana(), parent)
{
    setWindowTitle(QStringLiteral("Control de Proveedores"));
    resize(560, 460);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barra());
    auto *datos = new QWidget(this);
    auto *g = new QGridLayout(datos);
    int fila = 0;
    for (const auto &c : campos) {
        // The address gets a box of several lines and the others a single line. Both results are
        // cast to QWidget * so that the conditional has one type.
        QWidget *box = QLatin1String(c.columna) == QLatin1String("direccion")
                           ? static_cast<QWidget *>(agregarTexto(c.largo, true))
                           : static_cast<QWidget *>(agregarLinea(c.largo));
        Cajas::limitarAColumna(box, QStringLiteral("proveedores"), QString::fromLatin1(c.columna));
        // The labels hold accented letters and need UTF-8, while the column names are plain ASCII.
        g->addWidget(new QLabel(QString::fromUtf8(c.etiqueta), datos), fila, 0, Qt::AlignTop);
        g->addWidget(box, fila, 1);
        ++fila;
    }
    // The address wraps its lines; Enter moves on from it as from the others.
    if (auto *direccion = qobject_cast<QPlainTextEdit *>(caja(4)))
        direccion->setFixedHeight(direccion->fontMetrics().lineSpacing() * 4 + 10);
    layout->addWidget(datos, 1);
    layout->addWidget(navegacion());

    Utilidades::Centrar_Formulario(*this);
}

// The code counts as missing when the key to be saved is empty, even if its box holds some text.
// In that case a null pointer goes into the list: something required is lacking, yet there is no
// empty box to point at.
QList<QWidget *> Form_proveedores::requeridosVacios() const
{
    QList<QWidget *> vacios;
    const bool sinCodigo = claveGuardar().isEmpty(), sinNombre = texto(1).isEmpty();
    if (sinCodigo)
        vacios << (texto(0).isEmpty() ? caja(0) : nullptr);
    if (sinNombre)
        vacios << caja(1);
    return vacios;
}

// The code stored is the same claveGuardar() value that requeridosVacios tests, which is why the
// loop starts at 1.
void Form_proveedores::agregarFila(Recordset &r)
{
    r.setField(QStringLiteral("cod_proveedor"), claveGuardar());
    for (int i = 1; i < 7; ++i)
        r.setField(QString::fromLatin1(campos[i].columna), texto(i));
}

void Form_proveedores::mostrarFila(const Recordset &r)
{
    for (int i = 0; i < 7; ++i)
        ponerTexto(i, textoCampo(r.field(QString::fromLatin1(campos[i].columna))));
}

// The second check runs only if the first passes, so a supplier with both products and purchases
// is refused on account of the products and its purchases are not counted.
bool Form_proveedores::puedeEliminar()
{
    // A supplier named by a purchase or a purchase-book row is kept too: the purchase list
    // joins the supplier and the book prints its name and tax number.
    return sinReferencias(
               InventarioDatos::contarProductosDelProveedor,
               QStringLiteral("El proveedor tiene productos asociados y no puede ser eliminado")) &&
           sinReferencias(
               InventarioDatos::contarComprasDelProveedor,
               QStringLiteral("El proveedor tiene compras asociadas y no puede ser eliminado"));
}

// Adding, changing and deleting a supplier each alter the shared supplier list, so all three hooks
// have it read again.
void Form_proveedores::despuesDeGuardar()
{
    ListaCatalogo::proveedores.releer();
}
void Form_proveedores::despuesDeModificar()
{
    ListaCatalogo::proveedores.releer();
}
void Form_proveedores::despuesDeEliminar()
{
    ListaCatalogo::proveedores.releer();
}
