/*
 * Builds the breed window and runs its own adding, changing and deleting, because a breed also
 * needs a species. The form is either adding, after nuevo, or editing, after a row is picked and
 * alElegir runs; each state enables one of the two save buttons. m_elegido holds the number of the
 * picked breed and is what modificar and eliminar act on. The species box holds text, which is
 * turned into a number when saving.
 */
#include "FrmRaza.h"
#include "ClientesDatos.h"
#include "ReferenciasMascota.h"

#include "Banner.h"
#include "Cajas.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "ListaCatalogo.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>

FrmRaza::FrmRaza(QWidget *parent)
    : Formulario_Catalogo(QStringLiteral("Razas"), QStringLiteral("las razas"), parent)
{
    using R = Boton_Imagen::Relieve;
    const QSize imagen = Formulario_Catalogo::imagen();
    QWidget *f = crearMarcoCatalogo(
        480, R::Completo, Orden::NuevoPrimero, [this] { nuevo(); }, [this] { eliminar(); });
    FabricaControles::etiqueta(f, {}, QStringLiteral("Raza"), QPoint(10, 75));
    NombreRaza_T = agregarLinea(f, QStringLiteral("NombreRaza_T"), 30);
    NombreRaza_T->setGeometry(100, 72, 250, 22);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Especie"), QPoint(10, 105));
    Especie_text = FabricaControles::listaEditable(f, QStringLiteral("Especie_text"),
                                                   QRect(100, 102, 250, 22));
    Cajas::limitarAColumna(Especie_text, QStringLiteral("especies"), QStringLiteral("especie"));
    Especie_text->setEditText(QStringLiteral("Seleccione..."));
    // Closed until nuevo or alElegir opens it, so a species is entered only for a breed being
    // added or edited.
    Especie_text->setEnabled(false);
    // Lets eventFilter refill the list when the box receives the focus.
    Especie_text->installEventFilter(this);
    EntradaFoco::seguir();
    FabricaControles::etiqueta(f, {}, QStringLiteral("Descripción"), QPoint(10, 135));
    DescripcionRaza_T = agregarTexto(f, QStringLiteral("DescripcionRaza_T"), 450);
    DescripcionRaza_T->setGeometry(100, 132, 400, 110);

    Guardar_raza = FabricaControles::botonImagen(
        f, QStringLiteral("Guardar_raza"), QStringLiteral("Guardar "), R::Ninguno,
        QStringLiteral("Guardar"), QRect(100, 255, 90, 30), false, imagen);
    bton_modificar = FabricaControles::botonImagen(
        f, QStringLiteral("bton_modificar"), QStringLiteral("Modificar"), R::Ninguno,
        QStringLiteral("Modificar"), QRect(200, 255, 90, 30), false, imagen);
    Boton_Imagen *cancelar = FabricaControles::botonImagen(
        f, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), R::Ninguno,
        QStringLiteral("Cancelar"), QRect(300, 255, 90, 30), true, imagen);
    connect(Guardar_raza, &Boton_Imagen::clicked, this, [this] { guardar(); });
    connect(bton_modificar, &Boton_Imagen::clicked, this, [this] { modificar(); });
    connect(cancelar, &Boton_Imagen::clicked, this, [this] { Limpiar(); });

    crearBusquedaCatalogo(true);

    crearBanner(QStringLiteral("ShockwaveFlash"), QStringLiteral("razas.swf"))
        ->setGeometry(0, 0, 600, 30);
    // The breeds and species as the server holds them when the window opens
    // (read when first used).
    ClientesDatos::releerRazas();
    ClientesDatos::releerEspecies();
    colocar(false);
}

void FrmRaza::listar(ModeloPaginas &modelo) const
{
    ClientesDatos::razas(modelo);
}

// The try covers the whole body, so a DbError from refilling the list is shown here and does not
// escape into Qt's event handling. Returning true then stops the focus event from going further.
bool FrmRaza::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == Especie_text && event->type() == QEvent::FocusIn &&
        EntradaFoco::entra(Especie_text, event))
        llenarEspecies();
    return Formulario_Registro::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void FrmRaza::llenarEspecies()
{
    // Refilled with the species added since, keeping the one shown: entering
    // the list is no choice of another species.
    const QString elegida = Especie_text->currentText();
    Especie_text->clear();
    Especie_text->addItems(ListaCatalogo::especies.nombres());
    // A text that is not among the names, such as "Seleccione..." when no species is called that,
    // gives index -1. That selects no item, and the next line puts the text back, so whatever was
    // shown survives the refill.
    Especie_text->setCurrentIndex(Especie_text->findText(elegida, Qt::MatchExactly));
    Especie_text->setEditText(elegida);
}

// The number comes from the text shown, not from the list's index, so a typed name works like a
// chosen one. Without a value, faltanRequeridos refuses the save.
std::optional<int> FrmRaza::especieElegida() const
{
    return ReferenciasMascota::numeroEspecie(Especie_text->currentText());
}

bool FrmRaza::faltanRequeridos(const QString &nombre, const std::optional<int> &especie) const
{
    // A breed without a species could never be chosen for an animal.
    if (!nombre.isEmpty() && especie)
        return false;
    informar(QStringLiteral(
        "Ha ocurrido un error, debe completar al menos el campo del nombre de la raza"));
    return true;
}

// Starts a new breed. Forgetting the pick matters as much as the buttons: modificar and eliminar
// both do nothing to the data without m_elegido.
void FrmRaza::nuevo()
{
    Limpiar();
    bton_modificar->setEnabled(false);
    Guardar_raza->setEnabled(true);
    Especie_text->setEnabled(true);
    m_elegido.reset();
}

void FrmRaza::guardar()
{
    const QString nombre = NombreRaza_T->text();
    const std::optional<int> especie = especieElegida();
    if (faltanRequeridos(nombre, especie))
        return;
    // Checked before the confirmation, so the user is not asked to confirm a name that will be
    // refused. modificar makes no such check, since the breed's own unchanged name would be found.
    if (ListaCatalogo::razas.filaDeNombre(nombre)) {
        critico(QStringLiteral(" El nombre de la Raza ya existe"));
        return;
    }
    if (!confirmarGuardar())
        return;
    // agregarRaza returns nothing and reports failure by DbError, so the lambda returns an empty
    // success to give hecho the Resultado it expects. The species can be dereferenced because
    // faltanRequeridos has returned false.
    if (!hecho([&] {
            ClientesDatos::agregarRaza(nombre, DescripcionRaza_T->toPlainText(), *especie);
            return Resultado<void>();
        }))
        return;
    informar(QStringLiteral("Nueva Raza agregada"));
    Limpiar();
}

void FrmRaza::modificar()
{
    const QString nombre = NombreRaza_T->text();
    const std::optional<int> especie = especieElegida();
    if (faltanRequeridos(nombre, especie))
        return;
    if (!m_elegido)
        return; // no breed picked since the last delete: nothing to write onto
    if (!confirmarModificar())
        return;
    // modificarRaza can also refuse, when the breed's row is no longer as it was read. Its
    // Resultado goes to hecho, and unless that reports success the form keeps what was typed.
    if (!hecho([&] {
            return ClientesDatos::modificarRaza(*m_elegido, nombre,
                                                DescripcionRaza_T->toPlainText(), *especie);
        }))
        return;
    informar(QStringLiteral("Raza Modificada"));
    Limpiar(); // the breed stays picked
}

void FrmRaza::eliminar()
{
    // An empty name counts as no selection too: modificar calls Limpiar but keeps m_elegido, so a
    // number alone does not mean a breed is on show.
    if (!m_elegido || NombreRaza_T->text().isEmpty()) {
        sinSeleccionAviso();
        return;
    }
    // The order counts: the deletion runs only after a yes, and a refusal or failure leaves both
    // the form and the pick untouched.
    if (!confirmarBorrar() || !hecho([&] { return ClientesDatos::eliminarRaza(*m_elegido); }))
        return;
    eliminadoAviso();
    Limpiar();
    // The number no longer names a row, so a later modificar must not find it.
    m_elegido.reset();
}

// Fills the inputs from the breed's stored data. False means no breed has that number, and nothing
// on the form has been changed.
bool FrmRaza::mostrarElegido(int numero)
{
    const std::optional<ReferenciasMascota::Raza> r = ReferenciasMascota::raza(numero);
    if (!r)
        return false;
    NombreRaza_T->setText(r->nombre);
    DescripcionRaza_T->setPlainText(r->descripcion);
    if (r->especie)
        Especie_text->setEditText(*r->especie);
    return true;
}

// The counterpart of nuevo: with a breed picked, changing it is allowed and adding is not, so an
// edit cannot be saved as a second breed by mistake.
void FrmRaza::alElegir()
{
    bton_modificar->setEnabled(true);
    Guardar_raza->setEnabled(false);
    Especie_text->setEnabled(true);
}
