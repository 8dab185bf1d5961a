#include "Busqueda_general.h"

#include "AccessCheck.h"
#include "Boton_Imagen.h"
#include "ClientesDatos.h"
#include "DbError.h"
#include "LecturaPropietario.h"
#include "Mensajes.h"
#include "ModeloPaginas.h"
#include "Module_variable.h"
#include "ToolbarFlag.h"
#include "Twips.h"
#include "Utilidades.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>

namespace {

void falloBase(const DbError &e)
{
    Mensajes::mostrarError(e);
}

// The search's matches read into its grid; a failure is said, and the grid
// then shows nothing.
template <typename Lectura> void mostrar(Lectura &&leer)
{
    try {
        leer();
    } catch (const DbError &e) {
        falloBase(e);
    }
}

} // namespace

Busqueda_general::Busqueda_general(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("....:::: Busqueda ::::...."));
    // The searches read what they list by their own statements.
    resize(Twips::aPixeles(12020), Twips::aPixeles(9105));

    m_busqueda = std::make_unique<BusquedaPropietarioMascota>(
        this,
        QStringList{QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")},
        QStringList{QStringLiteral("Nombre Mascota")});
    QGroupBox *marco = m_busqueda->marco;
    m_propietarios = new ModeloPaginas(this);
    m_mascotas = new ModeloPaginas(this);
    m_busqueda->ponerRejas(marco, m_propietarios, m_mascotas);

    auto *image14 = m_agregar = new Boton_Imagen(marco, Boton_Imagen::Relieve::Ninguno);
    image14->setObjectName(QStringLiteral("Image14"));
    image14->setText(QStringLiteral("Agregar Mascota"));
    // The banner, the frame, the grids and the button are placed when the
    // window gets its area (resizeEvent).

    m_busqueda->conectar(
        this, {.buscarPropietario = [this] { buscarPropietario(); },
               .buscarMascota = [this] { buscarMascota(); },
               .elegirPropietario = [this](const QModelIndex &i) { elegirPropietario(i); },
               .elegirMascota = [this](const QModelIndex &i) { elegirMascota(i); }});
    connect(image14, &Boton_Imagen::clicked, this, [this] { entregarPropietario(); });

    Utilidades::Centrar_Formulario(*this);
    Twips::setTop(Twips::marco(*this), 650);
}

void Busqueda_general::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    colocar();
}

void Busqueda_general::colocar()
{
    if (!m_agregar)
        return; // still being built
    // The grids take what the window's inner area leaves them, so the button
    // under them is always shown whole.
    m_busqueda->colocar(*this);
    const int gridTop = 120;
    const int gridHeight = m_busqueda->marco->height() - gridTop - 60;
    m_busqueda->colocarRejas(QRect(10, gridTop, m_busqueda->marco->width() - 20, gridHeight));
    m_agregar->setGeometry(10, gridTop + gridHeight + 10, 140, 36);
}

void Busqueda_general::buscarPropietario()
{
    const QString word = m_busqueda->Palabra->text();
    if (word.isEmpty()) {
        // An empty word empties the grid; no listing of every owner first.
        m_propietarios->vaciar();
        return;
    }
    // The owners in the order the server keeps them by the field searched
    // (ClientesDatos::buscarPropietariosEnGeneral).
    const QString campo = m_busqueda->BuscarPor->currentText();
    mostrar([&] { ClientesDatos::buscarPropietariosEnGeneral(*m_propietarios, campo, word); });
}

void Busqueda_general::buscarMascota()
{
    const QString word = m_busqueda->Palabra1->text();
    if (word.isEmpty()) {
        m_mascotas->vaciar();
        return;
    }
    if (m_busqueda->BuscarPor1->currentText() != QLatin1String("Nombre Mascota"))
        return;
    // In the animals' order by number, as the server looks through them.
    mostrar([&] { ClientesDatos::buscarMascotas(*m_mascotas, word); });
}

void Busqueda_general::elegirPropietario(const QModelIndex &index)
{
    const QVariant cedula = m_propietarios->claveDeFila(index);
    if (cedula.isNull())
        return;
    // One owner's animals: a short list, read whole.
    mostrar([&] { ClientesDatos::mascotasDePropietario(*m_mascotas, cedula.toString()); });
}

void Busqueda_general::elegirMascota(const QModelIndex &index)
{
    const QVariant id = m_mascotas->claveDeFila(index);
    if (id.isNull())
        return;
    if (!Mensajes::procede(AccessCheck::permiso(AccessCheck::Rule::NotRecepcion)))
        return;
    if (!WindowRegistry::isRegistered(QStringLiteral("Consulta"))) {
        Mensajes::MsgBox(QStringLiteral("La ventana de consulta aún no está disponible"),
                         Mensajes::vbInformation);
        return;
    }
    bool ok = false;
    const int numero = id.toInt(&ok);
    if (!ok)
        return;
    sesion().Id_Mascota = numero;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
    WindowRegistry::show(QStringLiteral("Consulta"));
    ToolbarFlag::set(true);
}

void Busqueda_general::entregarPropietario()
{
    const QVariant cedula = m_propietarios->claveDeFila(m_busqueda->RejaConsulta->currentIndex());
    if (cedula.isNull())
        return;
    try {
        const std::optional<LecturaPropietario::Propietario> p =
            LecturaPropietario::porClave(cedula.toString());
        if (!p)
            return;
        sesion().Cedula_Propietario = p->cedula;
        sesion().Nombre_Propietario = p->nombre;
        sesion().Apellido_Propietario = p->apellido;
    } catch (const DbError &e) {
        falloBase(e);
        return;
    }
    WindowRegistry::show(QStringLiteral("Add_Mascota"));
}

void Busqueda_general::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    QWidget::closeEvent(event);
}
