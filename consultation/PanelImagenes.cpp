/*
 * Drives one picture tab: an image area, a description box and six buttons over a recordset of the
 * animal's pictures. A Roles table supplies the names and the EstadoConsulta fields, so the photo
 * and laboratory tabs share the code. abrir reads the list and mostrar displays its current row;
 * the buttons store, change or delete a row and then read the list again through releer. m_enVista
 * holds the key of the row on display, while the held path may belong to a file chosen but not yet
 * stored.
 */
#include "PanelImagenes.h"

#include "Cajas.h"
#include "DbError.h"
#include "EscrituraImagenes.h"
#include "FabricaControles.h"
#include "Imagenes.h"
#include "LecturaConsulta.h"
#include "LecturasRegistro.h"
#include "Mensajes.h"
#include "TextoMultilinea.h"
#include "Twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStyle>

using R = Boton_Imagen::Relieve;

namespace {

const QString tituloInformacion = QStringLiteral("Información del Sistema");
const QString tituloConfirmar = QStringLiteral("confirmar");

bool confirmar(const QString &pregunta)
{
    return Mensajes::MsgBox(pregunta, Mensajes::vbYesNo + Mensajes::vbQuestion, tituloConfirmar) ==
           Mensajes::vbYes;
}

void informar(const QString &texto)
{
    Mensajes::MsgBox(texto, Mensajes::vbInformation, tituloInformacion);
}

// What a store or a change that failed tells, whatever the cause.
void sinHistorial()
{
    Mensajes::MsgBox(QStringLiteral(" Esta mascota no tiene historial creado"),
                     Mensajes::vbCritical, tituloInformacion);
}

} // namespace

// The last two entries are pointers to members of EstadoConsulta, saying where this tab keeps its
// path and key. The button order is the contract with the constructor: "Nextt" is fifth and steps
// back, "Back" is sixth and steps forward.
const PanelImagenes::Roles PanelImagenes::fotos{
    {"fotos", "idfoto", "foto", "descripcion"},
    "ImageRadio",
    "TextDescripcionRadio",
    {{{"Command1", "Agregar Nueva Imagen", R::Completo, "Agregar Nueva Imagen"},
      {"Aceptar", "Guardar", R::SinDobleClic, "Guardar"},
      {"modificar_imagenes", "Modificar", R::SinDobleClic, "Modificar"},
      {"Command3", "Eliminar Imagen", R::Completo, "Eliminar Imagen"},
      {"Nextt", "Imagen Anterior", R::Completo, "Imagen Anterior"},
      {"Back", "Siguiente Imagen", R::Completo, "Siguiente Imagen"}}},
    &EstadoConsulta::rutaFoto,
    &EstadoConsulta::idFoto};

// The position of each button decides its action, not its tooltip: the first one here opens the
// file chooser. A null text makes construir use an icon.
const PanelImagenes::Roles PanelImagenes::laboratorio{
    {"fotos_lab", "idfoto_lab", "foto_lab", "descripcion_lab"},
    "Image_l",
    "TextDescripcionRadio_lab",
    // Pictures only, with their tooltips: the role's standard icon shows.
    {{{"Image5", "Crear una nueva consulta", R::SinDobleClic, nullptr},
      {"guardar_lab", "Guardar", R::SinDobleClic, nullptr},
      {"modificar_lab", "Modificar", R::SinDobleClic, nullptr},
      {"Image4", "Eliminar una historia clinica actual", R::Ninguno, nullptr},
      {"Image6", "Salir", R::SinDobleClic, nullptr},
      {"Image7", "Salir", R::SinDobleClic, nullptr}}},
    &EstadoConsulta::rutaFotoLab,
    &EstadoConsulta::idFotoLab};

PanelImagenes::PanelImagenes(const Roles &roles, QLabel *area, QPlainTextEdit *descripcion,
                             const std::array<Boton_Imagen *, 6> &botones, QObject *parent)
    : Guarded(parent), m_roles(roles), m_area(area), m_descripcion(descripcion)
{
    connect(botones[0], &Boton_Imagen::clicked, this, [this] { elegir(); });
    connect(botones[1], &Boton_Imagen::clicked, this, [this] { guardar(); });
    connect(botones[2], &Boton_Imagen::clicked, this, [this] { modificar(); });
    connect(botones[3], &Boton_Imagen::clicked, this, [this] { eliminar(); });
    connect(botones[4], &Boton_Imagen::clicked, this, [this] { mover(false); });
    connect(botones[5], &Boton_Imagen::clicked, this, [this] { mover(true); });
}

// Creates the controls as children of the tab, whereas the panel object belongs to the parent
// passed in. The role's names are given to the widgets, so they can be found by object name.
PanelImagenes *PanelImagenes::construir(QWidget *tab, const Roles &roles, QObject *parent)
{
    using namespace FabricaControles;
    auto *area = new QLabel(tab);
    area->setObjectName(QLatin1String(roles.area));
    area->setGeometry(8, 8, Twips::aPixeles(7095), Twips::aPixeles(5535));
    area->setScaledContents(true); // every picture fills the area, whatever its proportions
    area->setFrameShape(QFrame::Box);
    etiqueta(tab, {}, QStringLiteral("Descripción"), QPoint(490, 8));
    QPlainTextEdit *descripcion =
        multilinea(tab, QLatin1String(roles.cajaDescripcion), 0, QRect(490, 26, 196, 200));
    // The description is bound to its database column, so the table and column names in the role
    // must exist.
    Cajas::limitarAColumna(descripcion, QLatin1String(roles.tabla.nombre),
                           QLatin1String(roles.tabla.descripcion));
    std::array<Boton_Imagen *, 6> botones{};
    // Choose a file, store, change, delete, previous, next.
    static constexpr std::array<QStyle::StandardPixmap, 6> iconos{
        QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_TrashIcon,        QStyle::SP_ArrowLeft,        QStyle::SP_ArrowRight};
    int x = 8;
    for (size_t i = 0; i < botones.size(); ++i) {
        // The same index selects the button, its role entry and its icon, so the three arrays must
        // keep one order. The left edges run 8, 116, 224 and so on, leaving 8 pixels between
        // buttons 100 wide.
        const Boton &b = roles.botones[i];
        botones[i] = botonImagen(tab, QLatin1String(b.nombre), QString::fromUtf8(b.tooltip),
                                 b.relieve, QString::fromUtf8(b.texto), QRect(x, 390, 100, 40));
        if (!b.texto) {
            botones[i]->setIcon(tab->style()->standardIcon(iconos[i]));
            botones[i]->setIconSize(QSize(24, 24));
        }
        x += 108;
    }
    return new PanelImagenes(roles, area, descripcion, botones, parent);
}

// Returns a reference into the shared state, so assigning to rutaHeld() changes what the rest of
// the window reads.
QString &PanelImagenes::rutaHeld() const
{
    return EstadoConsulta::instance().*m_roles.rutaHeld;
}
int &PanelImagenes::idHeld() const
{
    return EstadoConsulta::instance().*m_roles.idHeld;
}

// Reads the list without displaying it; the caller follows with mostrar. The key in view is
// cleared first, because it belonged to the previous list.
void PanelImagenes::abrir(int mascota)
{
    m_mascota = mascota;
    m_enVista = 0;
    m_lista = LecturaConsulta::imagenes(m_roles.tabla, mascota);
}

// Drops the list and the animal, but leaves the held path and key in EstadoConsulta as they are.
void PanelImagenes::olvidar()
{
    m_lista.reset();
    m_mascota = 0;
    m_area->clear();
    m_descripcion->clear();
    m_enVista = 0;
}

// Displays the cursor's row and copies its path and key to the shared state, replacing any file
// chosen but not stored. Without a current row, the path is emptied and the keys become 0.
void PanelImagenes::mostrar()
{
    m_area->clear();
    m_descripcion->clear();
    if (m_lista && m_lista->isOpen() && !m_lista->eof() && !m_lista->bof()) {
        rutaHeld() = m_lista->field(QLatin1String(m_roles.tabla.ruta)).toString();
        // A file that cannot be shown leaves the area empty; the row stays in view.
        const QImage imagen = Imagenes::leer(rutaHeld());
        if (!imagen.isNull())
            m_area->setPixmap(QPixmap::fromImage(imagen));
        TextoMultilinea::mostrar(
            m_descripcion, m_lista->field(QLatin1String(m_roles.tabla.descripcion)).toString());
        idHeld() = m_lista->field(QLatin1String(m_roles.tabla.clave)).toInt();
        // Set even when the file could not be read, so the row can still be changed or deleted.
        m_enVista = idHeld();
    } else {
        rutaHeld().clear();
        idHeld() = 0;
        m_enVista = 0;
    }
}

// Keeps the description, unlike nadaEnVista. With the key at 0, modificar and eliminar stop with a
// notice.
void PanelImagenes::vaciarArea()
{
    m_area->clear();
    m_enVista = 0;
}

void PanelImagenes::nadaEnVista()
{
    m_area->clear();
    m_descripcion->clear();
    m_enVista = 0;
}

void PanelImagenes::avisoSinImagen() const
{
    Mensajes::MsgBox(QStringLiteral("No hay ninguna imagen en pantalla"), Mensajes::vbExclamation,
                     tituloInformacion);
}

void PanelImagenes::ponerImagen(const QString &ruta)
{
    // A chosen file that cannot be shown leaves the preview as it was.
    const QImage imagen = Imagenes::leer(ruta);
    if (!imagen.isNull())
        m_area->setPixmap(QPixmap::fromImage(imagen));
}

// Scans by row index without moving the cursor, so a key that is not found leaves the position
// unchanged. Key 0 stands for no picture and is refused at once.
bool PanelImagenes::irA(int clave)
{
    if (!m_lista || !m_lista->isOpen() || clave == 0)
        return false;
    const int columna = m_lista->columnIndex(QLatin1String(m_roles.tabla.clave));
    for (int r = 0; r < m_lista->recordCount(); ++r)
        if (m_lista->value(r, columna).toInt() == clave) {
            m_lista->moveTo(r);
            return true;
        }
    return false;
}

// Reads the list again after a button's work and returns to the row of the given key. With 0 the
// screen is left alone, which keeps the preview of a file still waiting to be stored.
void PanelImagenes::releer(int poner)
{
    try {
        abrir(m_mascota);
    } catch (const DbError &e) {
        // abrir failed before replacing the list, so the old rows are dropped here rather than
        // browsed as current.
        m_lista.reset();
        nadaEnVista();
        Mensajes::mostrarError(e);
        return;
    }
    if (poner == 0)
        return;
    if (irA(poner))
        mostrar();
    else
        nadaEnVista(); // another workstation removed it meanwhile
}

// ---- the buttons --------------------------------------------------------------

void PanelImagenes::mover(bool adelante)
{
    if (!m_lista || !m_lista->isOpen() || m_lista->recordCount() == 0)
        return;
    try {
        // The moves stop at both ends.
        if (adelante) {
            // From the last of five pictures, moveNext passes the end and moveLast returns to the
            // fifth, which is displayed again.
            m_lista->moveNext();
            if (m_lista->eof())
                m_lista->moveLast();
        } else {
            m_lista->movePrevious();
            if (m_lista->bof())
                m_lista->moveFirst();
        }
        mostrar();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
}

// Changes the held path and the preview but not m_enVista. The chosen file can therefore become a
// new row through guardar or replace the file of the row in view through modificar.
void PanelImagenes::elegir()
{
    const QString ruta = Mensajes::AbrirImagen();
    if (ruta.isEmpty())
        return; // cancelled: nothing changes
    rutaHeld() = ruta;
    ponerImagen(ruta);
}

void PanelImagenes::guardar()
{
    // A row is a picture: with no file chosen (or one gone since) there is
    // nothing to store.
    if (rutaHeld().isEmpty() || !QFileInfo(rutaHeld()).isFile()) {
        Mensajes::MsgBox(QStringLiteral("Debe elegir el archivo de la imagen que desea guardar"),
                         Mensajes::vbExclamation, tituloInformacion);
        return;
    }
    const bool si = confirmar(QStringLiteral(" ¿Esta usted seguro de querer guardar la foto?"));
    const QString descripcion = TextoMultilinea::guardado(m_descripcion);
    // The picture in view is the one to return to if the user answers no; a successful store
    // replaces it with the new row's key.
    int poner = m_enVista;
    if (si) {
        const int mascota = EstadoConsulta::instance().mascota;
        if (mascota <= 0) {
            sinHistorial(); // no animal in the window: nothing to store it for
            return;
        }
        try {
            // A new row of its own, not a copy of the animals' pictures.
            const RecordsetPtr nuevas =
                LecturasRegistro::paraAlta(QLatin1String(m_roles.tabla.nombre));
            poner = EscrituraImagenes::agregar(*nuevas, m_roles.tabla, mascota,
                                               {rutaHeld(), descripcion});
        } catch (const DbError &) {
            // Told as the store's failure; the row not stored is dropped.
            sinHistorial();
            return;
        }
        // releer reads by m_mascota, which olvidar sets to 0, so it must name the animal just
        // stored for.
        m_mascota = mascota;
        informar(QStringLiteral("La imagen fue guardada Satisfactoriamente"));
    }
    releer(poner);
}

void PanelImagenes::modificar()
{
    if (m_enVista == 0) {
        avisoSinImagen();
        return;
    }
    const bool si = confirmar(QStringLiteral(" ¿Esta usted seguro de modificar esta imagen?"));
    // Taken before releer, whose call to mostrar overwrites the box with the stored text.
    const QString descripcion = TextoMultilinea::guardado(m_descripcion);
    if (si) {
        // The picture in view always comes from the list; the write finds
        // its row by the key.
        if (!irA(m_enVista)) {
            sinHistorial();
            return;
        }
        try {
            // The held path is the row's own unless a new file was chosen since, so changing just
            // the description writes the same path back.
            EscrituraImagenes::modificar(*m_lista, m_roles.tabla, {rutaHeld(), descripcion});
        } catch (const DbError &) {
            // Told as the change's failure; the change not stored is dropped.
            sinHistorial();
            return;
        }
        informar(QStringLiteral("La imagen fue modificada Satisfactoriamente"));
    }
    // The key is passed by value, so it survives abrir setting m_enVista to 0. After a "no", this
    // also restores the stored picture and description.
    releer(m_enVista);
}

void PanelImagenes::eliminar()
{
    if (m_enVista == 0) {
        avisoSinImagen();
        return;
    }
    if (!confirmar(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?")))
        return;
    qint64 borradas = 0;
    try {
        // Deletes by key, so the cursor's position does not matter. A result of 0 means the row
        // had already gone, which is told apart from a successful delete.
        borradas = EscrituraImagenes::eliminar(m_roles.tabla, m_enVista);
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
        return;
    }
    // No key is given, because the deleted row cannot be returned to; the screen is emptied after
    // the message.
    releer(0);
    if (borradas == 0)
        Mensajes::MsgBox(QStringLiteral("La imagen ya no existe"), Mensajes::vbExclamation,
                         tituloInformacion);
    else
        informar(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"));
    nadaEnVista();
    idHeld() = 0;
}
