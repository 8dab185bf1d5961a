/*
 * Builds the record window's toolbar and navigation buttons and decides which toolbar buttons are
 * enabled. A toolbar click goes to pulsar, which runs the matching step, and a navigation click
 * goes to navegar. Each Momento is turned by tablaBotones into one state per button, which
 * fijarBotones applies; apagarSinRegistro then has the last word, using m_hayMostrado. The
 * window's description supplies the kind of bar, the table and any button states that replace the
 * defaults.
 */
#include "Formulario_Maestro.h"

#include "DbError.h"
#include "EntradaFoco.h"
#include "LecturasRegistro.h"
#include "Mensajes.h"
#include "WindowRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The record window itself: its toolbar, the navigation buttons and the
// states of the buttons after each step. The other roles live beside it:
// Formulario_Maestro_Cajas.cpp (the data boxes, their colours and the entry
// chain), Formulario_Maestro_Escritura.cpp (new, save, change, delete and
// cancel) and Formulario_Maestro_Navegacion.cpp (the search, showing a record
// and moving through the table).

namespace {

struct DefBoton
{
    Formulario_Maestro::Accion accion;
    const char *tip;
    QStyle::StandardPixmap icono;
};

// The order here is the order on the toolbar and of the numbers in the object names. The tips are
// UTF-8 bytes, hence the fromUtf8 where they are used.
const DefBoton definiciones[] = {
    {Formulario_Maestro::Nuevo_, "Nuevo Registro", QStyle::SP_FileIcon},
    {Formulario_Maestro::Guardar_, "Guardar", QStyle::SP_DialogSaveButton},
    {Formulario_Maestro::Modificar_, "Modificar", QStyle::SP_FileDialogDetailedView},
    {Formulario_Maestro::Buscar_, "Buscar ", QStyle::SP_FileDialogContentsView},
    {Formulario_Maestro::Eliminar_, "Eliminar un Registro", QStyle::SP_TrashIcon},
    {Formulario_Maestro::Cancelar_, "Cancelar Guardar", QStyle::SP_DialogCancelButton},
    {Formulario_Maestro::Volver_, "Volver al menu", QStyle::SP_DialogCloseButton},
};

} // namespace

Formulario_Maestro::Formulario_Maestro(DescripcionRegistro d, QWidget *parent)
    : Guarded(parent), m_escritura(std::move(d))
{
    EntradaFoco::seguir();
    // The parameter has been moved into m_escritura, so its contents are read through
    // descripcion() from here on.
    const Barra barra = descripcion().barra;
    m_barra = new QToolBar(this);
    m_barra->setObjectName(QStringLiteral("Toolbar1"));
    int index = 0;
    for (const DefBoton &d : definiciones) {
        // On the six-button bar Modificar is never built and its place in m_botones stays without
        // a button, so code that uses m_botones checks for null.
        if (barra == Barra::SeisBotones && d.accion == Modificar_)
            continue;
        auto *b = new QToolButton(m_barra);
        // The number counts the buttons actually built: Buscar is Toolbar1_4 on the full bar but
        // Toolbar1_3 when Modificar is skipped.
        b->setObjectName(QStringLiteral("Toolbar1_%1").arg(++index));
        b->setToolTip(QString::fromUtf8(d.tip));
        b->setIcon(style()->standardIcon(d.icono));
        b->setAutoRaise(true);
        m_barra->addWidget(b);
        m_botones[d.accion] = b;
        const Accion a = d.accion;
        connect(b, &QToolButton::clicked, this, [this, a] { pulsar(a); });
    }

    m_navegacion = new QWidget(this);
    auto *nav = new QHBoxLayout(m_navegacion);
    nav->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char *name, *tip;
        QStyle::StandardPixmap icono;
        Paso paso;
    } pasos[] = {
        {"boton_first", "Primer Registro", QStyle::SP_MediaSkipBackward, Paso::Primero},
        {"boton_previous", "Registro Previo", QStyle::SP_MediaSeekBackward, Paso::Previo},
        {"boton_next", "Registro Próximo", QStyle::SP_MediaSeekForward, Paso::Proximo},
        {"boton_last", "Registro Último", QStyle::SP_MediaSkipForward, Paso::Ultimo},
    };
    for (const auto &p : pasos) {
        auto *b = new QToolButton(m_navegacion);
        b->setObjectName(QString::fromLatin1(p.name));
        b->setToolTip(QString::fromUtf8(p.tip));
        b->setIcon(style()->standardIcon(p.icono));
        nav->addWidget(b);
        // The handler outlives the local array pasos, so it captures a copy of the step.
        const Paso paso = p.paso;
        connect(b, &QToolButton::clicked, this, [this, paso] { navegar(paso); });
    }
    nav->addStretch();

    // Comes last because it needs the buttons already stored in m_botones.
    fijarBotones(Momento::Apertura);
}

// ---- button states ----------------------------------------------------------

Formulario_Maestro::Tabla Formulario_Maestro::tablaBotones(Momento m) const
{
    // States given by the window's description for this moment replace the whole default row; the
    // first match wins.
    for (const auto &[momento, estados] : descripcion().botones)
        if (momento == m)
            return estados;
    using E = Estado;
    // Nuevo, Guardar, Modificar, Buscar, Eliminar, Cancelar, Volver.
    switch (m) {
    case Momento::Apertura:
        // On and Off set a button, and Igual leaves it as the previous moment did. On a new window
        // with these defaults Nuevo and Volver therefore stay enabled as created, Buscar is
        // enabled and the other four are off.
        return {E::Igual, E::Off, E::Off, E::On, E::Off, E::Off, E::Igual};
    case Momento::Nuevo:
        return {E::Igual, E::On, E::Off, E::Off, E::Off, E::On, E::Igual};
    case Momento::Guardado:
        return {E::Igual, E::Off, E::Igual, E::On, E::Igual, E::Off, E::Igual};
    case Momento::Libres:
        // Coming from Apertura with a record shown, this enables Modificar and Eliminar and leaves
        // Buscar on.
        return {E::Igual, E::Off, E::On, E::Igual, E::On, E::Igual, E::Igual};
    case Momento::Modificado:
        return {E::Igual, E::Igual, E::Off, E::Igual, E::Off, E::Igual, E::Igual};
    case Momento::Eliminado:
        return {E::Igual, E::Igual, E::Off, E::Igual, E::Off, E::Igual, E::Igual};
    case Momento::Cancelado:
        return {E::Igual, E::Off, E::Igual, E::On, E::Igual, E::Off, E::Igual};
    }
    return {};
}

void Formulario_Maestro::fijarBotones(Momento m)
{
    const Tabla t = tablaBotones(m);
    // The action's value is the index both in the state table and in m_botones, so the enum and
    // the rows of tablaBotones must keep the same order.
    for (int a = 0; a < 7; ++a)
        if (m_botones[a] && t[a] != Estado::Igual)
            m_botones[a]->setEnabled(t[a] == Estado::On);
    // Runs after the table so that it can overrule it: Libres asks for Modificar and Eliminar on,
    // but without a record shown both end up off.
    apagarSinRegistro();
}

// This only turns buttons off. Once a record is shown, a moment whose table says On, such as
// Libres, has to enable them.
void Formulario_Maestro::apagarSinRegistro()
{
    // Changing and deleting need a record in the boxes.
    if (!m_hayMostrado)
        for (Accion a : {Modificar_, Eliminar_})
            if (m_botones[a])
                m_botones[a]->setEnabled(false);
}

void Formulario_Maestro::pulsar(Accion a)
{
    switch (a) {
    case Nuevo_:
        Nuevo();
        break;
    case Guardar_:
        Guardar();
        break;
    case Modificar_:
        Modificar();
        break;
    case Buscar_:
        Buscar();
        break;
    case Eliminar_:
        Eliminar();
        break;
    case Cancelar_:
        Cancelar();
        break;
    case Volver_:
        // Unloads by name only if the registry holds this very window under it; otherwise another
        // window of the same name could be unloaded, so this one just closes itself.
        if (WindowRegistry::find(objectName()) == this)
            WindowRegistry::unload(objectName());
        else
            close();
        break;
    }
}

void Formulario_Maestro::Botones_Libres()
{
    fijarBotones(Momento::Libres);
}

// Null while no record is shown, so callers must test it. The row is looked up by the first
// identity column and its value alone.
RecordsetPtr Formulario_Maestro::recordset() const
{
    if (!m_hayMostrado)
        return nullptr;
    return LecturasRegistro::fila(descripcion().tabla, descripcion().columnasIdentidad.value(0),
                                  m_identidad.value(0));
}

RecordsetPtr Formulario_Maestro::recordsetAlta() const
{
    return LecturasRegistro::paraAlta(descripcion().tabla);
}

void Formulario_Maestro::fallo(const DbError &e)
{
    Mensajes::mostrarError(e);
}

// Meant to be called once per window, since a widget takes a single layout. The caller's function
// fills the first page, and the returned tab widget lets the caller add more pages after it.
QTabWidget *
Formulario_Maestro::enPestanas(const std::function<void(QWidget *pagina, QGridLayout *grid)> &datos)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barra());
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    // The stretch of 1 gives the tabs the spare height; the toolbar and the navigation row have
    // none.
    layout->addWidget(tabs, 1);
    layout->addWidget(navegacion());

    auto *pagina = new QWidget(tabs);
    datos(pagina, new QGridLayout(pagina));
    tabs->addTab(pagina, QStringLiteral("DATOS"));
    return tabs;
}
