/*
 * Runs the owner entry window, moving one row of propietarios between its boxes and the table. A
 * row comes in through leerPropietario and mostrarFila, from busqueda_Rapida or from a pick in the
 * search grid, and both paths then set Cedula_Anterior and m_elegido together. It goes out through
 * camposFila, once requeridosVacios has found nothing missing. modificar and eliminar work on
 * Cedula_Anterior, the key as loaded, so they need one of those two loads first. nuevo and a
 * finished save, change or delete clear m_elegido, which ends the pick.
 */
#include "Add_Propietarios.h"

#include "Banner.h"
#include "Cajas.h"
#include "ClientesDatos.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FabricaControles.h"
#include "Mensajes.h"
#include "ModificacionPropietario.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

using Modulo_Abrir::Conexion;

namespace {

const QString mensajeRequeridos = QStringLiteral(
    "Ha ocurrido un error, debe completar al menos los campo: CI, Nombre, Apellido, Ocupacion y "
    "Direccion para poder guardar su registro");

const QString mensajeYaExiste = QStringLiteral("Es posible que ya exista este registro ");

} // namespace

Add_Propietarios::Add_Propietarios(QWidget *parent)
    : RegistroClientes(Tipo::Completo, QStringLiteral("los propietarios"), parent)
{
    setWindowTitle(QStringLiteral("....::: Registro de Propietarios ::::....."));
    fijarTamano(9135, 7155);

    QWidget *f = crearMarcoDatos(QStringLiteral("Frame2"), 360, 600, 8400, 6300);
    // x is the left edge of a column and the box sits 110 to its right: column 10 puts its boxes
    // at 120 and column 290 at 400, the same left edges given by hand to Direccion, Notas, the
    // date and the price list below.
    auto linea = [&](const QString &name, const QString &label, int max, int x, int y) {
        return agregarLinea(f, name, label, max, QPoint(x + 110, y), 110);
    };
    // The length passed is 0, where the other boxes give a real one, because the limit of the key
    // box is tied to its column by the next call.
    Cedula = linea(QStringLiteral("Cedula"), QStringLiteral("  Cédula"), 0, 10, 10);
    Cajas::limitarAColumna(Cedula, QStringLiteral("propietarios"), QStringLiteral("cedulapk"));
    Nombre = linea(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 45, 10, 40);
    Apellido = linea(QStringLiteral("Apellido"), QStringLiteral("Apellido"), 45, 10, 70);
    Ocupacion = linea(QStringLiteral("Ocupacion"), QStringLiteral("Ocupación"), 35, 10, 100);
    // Two lines beside the address box, which is two lines high: on one the
    // caption runs under the box.
    auto *direccion = new QLabel(QStringLiteral("Dirección Habitacion"), f);
    direccion->setWordWrap(true);
    direccion->setGeometry(10, 133, 105, 40);
    direccion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Direccion = agregarTexto(f, QStringLiteral("Direccion"), 450);
    Direccion->setGeometry(120, 130, 150, 50);
    Tlfcasa = linea(QStringLiteral("Tlfcasa"), QStringLiteral("Teléfono Casa"), 20, 10, 190);
    telefono_trab =
        linea(QStringLiteral("telefono_trab"), QStringLiteral("Teléfono Trabajo"), 20, 10, 220);
    Telefono = linea(QStringLiteral("Telefono"), QStringLiteral(" Teléfono Celular"), 45, 290, 10);
    Email = linea(QStringLiteral("Email"), QStringLiteral("EMail"), 45, 290, 40);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Notas"), QPoint(290, 73));
    Notas = agregarTexto(f, QStringLiteral("Notas"), 450);
    Notas->setGeometry(400, 70, 150, 50);
    FabricaControles::etiqueta(f, {}, QStringLiteral("fecha de Ingreso"), QPoint(290, 133));
    text_fingreso = agregarFecha(f, QStringLiteral("text_fingreso"));
    text_fingreso->setGeometry(400, 130, 150, 22);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Tipo de Precio"), QPoint(290, 163));
    Combo_Precios = new QComboBox(f);
    Combo_Precios->setObjectName(QStringLiteral("Combo_Precios"));
    Cajas::sinColumna(Combo_Precios);
    Combo_Precios->setEditable(true);
    Combo_Precios->addItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    Combo_Precios->setEditText(QStringLiteral("1"));
    Combo_Precios->setGeometry(400, 160, 80, 22);
    // The list is editable, so input can reach either the combo or the line edit inside it. Both
    // are watched, or the price lock in eventFilter could be passed through the other one.
    Combo_Precios->installEventFilter(this);
    Combo_Precios->lineEdit()->installEventFilter(this);

    using R = Boton_Imagen::Relieve;
    crearComandos(
        f,
        {"Nuevo Propietario", "Guardar Propietario", "Modificar Propietario",
         "Eliminar Propietario", "Buscar Propietario"},
        R::Completo, R::Ninguno,
        {{{"Agregar_Mascota", "Agregar  Mascota", R::Completo, QStyle::SP_FileDialogNewFolder},
          [this] { agregarMascota(); }},
         {{"Image8", "Imprimir Recipe", R::Ninguno, QStyle::SP_DialogApplyButton},
          [] { WindowRegistry::show(QStringLiteral("RPT_Propietarios")); }}},
        330, 52, 58);

    // Pressed by the consultation window after its quick lookup.
    Command1 = new QPushButton(f);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, [this] { bton_modificar->setEnabled(true); });

    crearMarcoBusqueda(QStringLiteral("FrameReja"), QStringLiteral("Atras"), 240, 6840, 8640, 5700);
    // The button is found by the name just handed to crearMarcoBusqueda. The two strings must stay
    // equal and the frame must exist first, since findChild gives null when nothing matches.
    findChild<Boton_Imagen *>(QStringLiteral("Atras"))->setRelieve(R::Completo);
    BuscarPor->addItems(
        {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")});
    BuscarPor->setCurrentIndex(0);

    crearBanner(QStringLiteral("Reg_Propietario"), QStringLiteral("propietario.swf"))
        ->setGeometry(0, 0, 600, 38);

    Cedula->installEventFilter(this);

    // The layout's state: only the key and the search word take input.
    Bloquear();
    // Bloquear has just disabled these two with the rest, so they are enabled after it. The price
    // list can stay enabled for every user because bloqueoPrecios and eventFilter hold its value.
    Cedula->setEnabled(true);
    Combo_Precios->setEnabled(true);
    Aceptar->setEnabled(false);
    bton_modificar->setEnabled(false);

    // Opening: the owners, a long list, are read one at a time by key (a
    // pick, a lookup, a save); the window reads none of them to open.
    colocar(true);
    text_fingreso->setDate(QDate::currentDate());
    bloqueoPrecios();
}

QString Add_Propietarios::normalizarClave(const QString &typed)
{
    // The rule the sale, the quotation and the credit note look owners up by.
    return Cajas::claveCliente(typed);
}

// ---- public methods ---------------------------------------------------------

void Add_Propietarios::Limpiar()
{
    // Only the boxes are emptied. Cedula_Anterior and m_elegido are not touched here, so a caller
    // that also ends the pick clears m_elegido itself.
    for (QWidget *w : cajasTexto())
        ponerTexto(w, QString());
}

void Add_Propietarios::DesBloquear()
{
    // The element type is written out because the boxes are of different classes and a bare braced
    // list would have no single type to deduce. text_fingreso is not in the list, so locking and
    // unlocking leave the date picker as it is.
    for (QWidget *w : std::initializer_list<QWidget *>{Cedula, Nombre, Apellido, Ocupacion, Tlfcasa,
                                                       telefono_trab, Telefono, Email, Direccion,
                                                       Notas, Combo_Precios})
        w->setEnabled(true);
}

void Add_Propietarios::Bloquear()
{
    // The same boxes as in DesBloquear. A new box has to be added to both lists, or it would stay
    // locked or stay open.
    for (QWidget *w : std::initializer_list<QWidget *>{Cedula, Nombre, Apellido, Ocupacion, Tlfcasa,
                                                       telefono_trab, Telefono, Email, Direccion,
                                                       Notas, Combo_Precios})
        w->setEnabled(false);
}

RecordsetPtr Add_Propietarios::leerPropietario(const QString &clave)
{
    // A DbError is not caught here: busqueda_Rapida and aceptar pass it to fallo, while elegir
    // lets it go on to its own caller.
    return leerFila(QStringLiteral("propietarios"), QStringLiteral("cedulapk"), clave);
}

void Add_Propietarios::busqueda_Rapida()
{
    RecordsetPtr r;
    try {
        // The key is used as the session holds it; normalizarClave is not applied on this path,
        // unlike in aceptar.
        r = leerPropietario(sesion().Cedula_Busqueda);
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    // With no such owner the boxes, their enabled state and any earlier pick stay as they were,
    // because clearing starts only after a row is in hand.
    if (!r)
        return;
    Limpiar();
    DesBloquear();
    // bton_modificar is not touched here, unlike in elegir; a click on Command1 enables it.
    Aceptar->setEnabled(true);
    mostrarFila(*r);
    // Taken from the row and not from the box, which the user may edit afterwards. modificar needs
    // the key as it was loaded.
    Cedula_Anterior = r->field(QStringLiteral("cedulapk")).toString();
    m_elegido = true;
    bloqueoPrecios();
}

// ---- the price level: only "Admin" changes it ------------------------------

void Add_Propietarios::bloqueoPrecios()
{
    // The comparison is exact and case-sensitive, so "admin" is locked like any other level. The
    // result is kept in a field because eventFilter consults it on later events; a change of user
    // takes effect at the next call.
    m_preciosBloqueados = sesion().Nivel_Usuario != QStringLiteral("Admin");
    // Read-only stops typing in the line edit but not a choice from the drop-down or the wheel;
    // eventFilter blocks those.
    Combo_Precios->lineEdit()->setReadOnly(m_preciosBloqueados);
}

// The try wraps the whole body because an exception must not escape from an event handler into
// Qt's event loop. After a failure is shown the event counts as handled and goes no further.
bool Add_Propietarios::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == Cedula) {
        const bool enter = event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        // The key is put in capitals when entry ends, on Enter or on leaving the box, and not at
        // each keystroke: "v12" becomes "V12". Returning false afterwards lets the box still act
        // on the event.
        if (enter || event->type() == QEvent::FocusOut)
            Cedula->setText(Cedula->text().toUpper());
        return false;
    }
    if (m_preciosBloqueados && (watched == Combo_Precios || watched == Combo_Precios->lineEdit())) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent *>(event)->key();
            // Tab and Backtab pass so that the keyboard can still leave the list; any other key is
            // swallowed, arrows included, since they would step the level.
            return k != Qt::Key_Tab && k != Qt::Key_Backtab; // shown, not changed
        }
        // A press would open the list and a turn of the wheel would change the level. Qt sends the
        // second press of a double click as a type of its own, so it needs its own case.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            break;
        }
    }
    return Formulario_Registro::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

// ---- rows -------------------------------------------------------------------

bool Add_Propietarios::requeridosVacios() const
{
    // The key is judged in its normalized form, the one that would be stored, so typed text that
    // normalizes to nothing counts as missing.
    return normalizarClave(Cedula->text()).isEmpty() || Nombre->text().isEmpty() ||
           Apellido->text().isEmpty() || Ocupacion->text().isEmpty() ||
           Direccion->toPlainText().isEmpty();
}

Formulario_Registro::Campos Add_Propietarios::camposFila(const QString &clave) const
{
    // The key comes as a parameter so that the normalized form is written and not the raw text of
    // the box. Status, entry date and price level are left to the callers: aceptar adds all three,
    // modificar only the last two, so a change does not send a status.
    return {{QStringLiteral("cedulapk"), clave},
            {QStringLiteral("nombre"), Nombre->text()},
            {QStringLiteral("apellido"), Apellido->text()},
            {QStringLiteral("ocupacion"), Ocupacion->text()},
            {QStringLiteral("direccionh"), Direccion->toPlainText()},
            {QStringLiteral("tlfcasa"), Tlfcasa->text()},
            {QStringLiteral("tlftrabajo"), telefono_trab->text()},
            {QStringLiteral("telf_cel"), Telefono->text()},
            {QStringLiteral("email"), Email->text()},
            {QStringLiteral("notas"), Notas->toPlainText()}};
}

void Add_Propietarios::mostrarFila(const Recordset &r)
{
    auto campo = [&r](const char *c) { return textoCampo(r.field(QString::fromLatin1(c))); };
    // Each box must read the column that camposFila writes from it, or a load followed by a change
    // would move values between columns. Some names differ: telefono_trab goes with tlftrabajo and
    // Telefono with telf_cel.
    Cedula->setText(campo("cedulapk"));
    Nombre->setText(campo("nombre"));
    Apellido->setText(campo("apellido"));
    Ocupacion->setText(campo("ocupacion"));
    Tlfcasa->setText(campo("tlfcasa"));
    telefono_trab->setText(campo("tlftrabajo"));
    Telefono->setText(campo("telf_cel"));
    Email->setText(campo("email"));
    Direccion->setPlainText(campo("direccionh"));
    Notas->setPlainText(campo("notas"));
    // Rows added by the sales and quotation windows carry no date or level:
    // the picker keeps today's date and the list the first level.
    ponerFecha(text_fingreso, r.field(QStringLiteral("fecha_ingreso")));
    const QVariant nivel = r.field(QStringLiteral("tipo_precio"));
    Combo_Precios->setEditText(nivel.isNull() ? QStringLiteral("1") : nivel.toString());
}

// ---- commands ---------------------------------------------------------------

void Add_Propietarios::nuevo()
{
    Cedula->setEnabled(true);
    bton_modificar->setEnabled(false);
    Aceptar->setEnabled(true);
    DesBloquear();
    Limpiar();
    // With the pick ended, modificar and eliminar can no longer reach the owner shown before.
    m_elegido = false;
    // Works only once the box is enabled, since Qt gives no focus to a disabled widget.
    Cedula->setFocus();
}

void Add_Propietarios::cancelar()
{
    // A finished save, change or delete leaves the key box locked by Bloquear, so it is opened
    // again here.
    Cedula->setEnabled(true);
    Limpiar();
}

void Add_Propietarios::aceptar()
{
    const Mensajes::Tarea tarea(QStringLiteral("Los datos no fueron guardados"));
    if (requeridosVacios()) {
        informar(mensajeRequeridos);
        return;
    }
    const QString clave = normalizarClave(Cedula->text());
    try {
        // The key is looked up before the confirmation, so a duplicate gets its own message and
        // what was typed stays in the boxes.
        if (leerPropietario(clave)) {
            critico(QStringLiteral(" El número de cédula ya exíste en otro registro"));
            return;
        }
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (!confirmarGuardar())
        return;
    const Campos campos = camposFila(clave) +
                          Campos{{QStringLiteral("status"), QStringLiteral("activo")},
                                 {QStringLiteral("fecha_ingreso"), fechaDe(text_fingreso)},
                                 {QStringLiteral("tipo_precio"),
                                  int(Conversiones::enteroInicial(Combo_Precios->currentText()))}};
    if (!agregarFila(QStringLiteral("propietarios"), campos))
        return;
    informar(QStringLiteral("Nuevo Propietario agregado"));
    Limpiar();
    Bloquear();
    Aceptar->setEnabled(false);
    m_elegido = false;
}

void Add_Propietarios::modificar()
{
    const Mensajes::Tarea tarea(QStringLiteral("Los datos no fueron modificados"));
    if (requeridosVacios()) {
        informar(mensajeRequeridos);
        return;
    }
    if (!m_elegido)
        return; // no owner shown to change: nothing is written
    const QString clave = normalizarClave(Cedula->text());
    if (!confirmarModificar())
        return;
    try {
        // Both keys go along. For an owner loaded as 100 whose box now normalizes to 200,
        // Cedula_Anterior is 100, clave is 200, and the fields carry cedulapk 200.
        ModificacionPropietario::escribir(
            {Cedula_Anterior, clave,
             camposFila(clave) +
                 Campos{{QStringLiteral("fecha_ingreso"), fechaDe(text_fingreso)},
                        {QStringLiteral("tipo_precio"),
                         int(Conversiones::enteroInicial(Combo_Precios->currentText()))}}});
    } catch (const DbError &e) {
        // A key another owner has, or a row changed meanwhile elsewhere, has
        // the window's own message; any other cause is told as it is.
        if (e.number() == 1062 || e.esFilaNoEncontrada())
            critico(mensajeYaExiste);
        else
            fallo(e);
        // Boxes and pick are kept, so the user can correct the entry and try again.
        return;
    }
    informar(QStringLiteral("Propietario Modificado"));
    Limpiar();
    Bloquear();
    Aceptar->setEnabled(false);
    m_elegido = false;
}

void Add_Propietarios::eliminar()
{
    const Mensajes::Tarea tarea(QStringLiteral("El registro no fue eliminado"));
    // cancelar empties the boxes without ending the pick, so the box is tested as well as the
    // flag. The key deleted is Cedula_Anterior, so an edit of the box does not redirect the
    // deletion.
    if (!m_elegido || Cedula->text().isEmpty()) {
        sinSeleccionAviso();
        return;
    }
    // Asked, deleted in its own transaction, told and the boxes cleared.
    if (!borrado([this] { return ClientesDatos::eliminarPropietario(Cedula_Anterior); }))
        return; // not confirmed, refused or failed: the row stays
    Bloquear();
    Aceptar->setEnabled(false);
    bton_modificar->setEnabled(false);
    m_elegido = false;
}

void Add_Propietarios::agregarMascota()
{
    // Passed on as the boxes show them, and set before the window is shown so that they are in
    // place when it opens.
    sesion().Nombre_Propietario = Nombre->text();
    sesion().Cedula_Propietario = Cedula->text();
    sesion().Apellido_Propietario = Apellido->text();
    WindowRegistry::show(QStringLiteral("Add_Mascota"));
}

// ---- search -----------------------------------------------------------------

void Add_Propietarios::listar(ModeloPaginas &modelo) const
{
    ClientesDatos::ultimosPropietarios(modelo);
}

void Add_Propietarios::buscar(ModeloPaginas &modelo, const QString &campo,
                              const QString &word) const
{
    ClientesDatos::buscarPropietarios(modelo, campo, word);
}

void Add_Propietarios::elegir(const QVariant &clave)
{
    // elegir runs inside the grid's handler, which shows a failure.
    const RecordsetPtr r = leerPropietario(textoCampo(clave));
    // The owner may have been deleted since the grid was read; the search then stays open and
    // nothing changes.
    if (!r)
        return;
    Limpiar();
    DesBloquear();
    mostrarFila(*r);
    salirBusqueda();
    Cedula_Anterior = r->field(QStringLiteral("cedulapk")).toString();
    m_elegido = true;
    // The reverse of nuevo: the row already exists, so it can be changed but not added.
    bton_modificar->setEnabled(true);
    Aceptar->setEnabled(false);
    bloqueoPrecios();
}
