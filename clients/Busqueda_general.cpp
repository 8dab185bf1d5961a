#include "Busqueda_general.h"

#include "AccessCheck.h"
#include "Banner.h"
#include "Boton_Imagen.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "ClientesDatos.h"
#include "DbError.h"
#include "Mensajes.h"
#include "ModeloPaginas.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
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

using Busquedas::nuevaReja;

void falloBase(const DbError &e)
{
    Mensajes::mostrarError(e);
}

// The search's matches in its grid, a page at a time in the order of the
// columns given (none: all of them at once); a failure is said, and the grid
// then shows nothing.
void mostrar(ModeloPaginas &modelo, const Busquedas::Busqueda &busqueda,
             const QStringList &orden = {})
{
    try {
        modelo.abrir({busqueda.sentencia, busqueda.valores, orden});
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

    m_banner = new Banner(this);
    m_banner->setObjectName(QStringLiteral("Flash_BusquedaG"));
    m_banner->setMovie(Banner::rutaFlash(QStringLiteral("busqueda.swf")));

    auto *marco = m_marco = new QGroupBox(QStringLiteral("Seleccione su tipo de busqueda"), this);

    auto *f1 = new QGroupBox(QStringLiteral(" Búsqueda Por Propietario "), marco);
    f1->setGeometry(10, 20, 380, 90);
    auto *l1 = new QLabel(QStringLiteral("Buscar por"), f1);
    l1->move(10, 26);
    BuscarPor = new QComboBox(f1);
    BuscarPor->setObjectName(QStringLiteral("BuscarPor"));
    BuscarPor->addItems(
        {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")});
    BuscarPor->setCurrentIndex(0);
    BuscarPor->setGeometry(110, 22, 160, 24);
    auto *l2 = new QLabel(QStringLiteral(" Palabra clave"), f1);
    l2->move(10, 58);
    Palabra = new QLineEdit(f1);
    Palabra->setObjectName(QStringLiteral("Palabra"));
    Cajas::sinColumna(Palabra);
    Palabra->setGeometry(110, 54, 250, 24);

    auto *f2 = new QGroupBox(QStringLiteral(" Búsqueda por Mascota "), marco);
    f2->setGeometry(400, 20, 380, 90);
    auto *l3 = new QLabel(QStringLiteral("Buscar por"), f2);
    l3->move(10, 26);
    BuscarPor1 = new QComboBox(f2);
    BuscarPor1->setObjectName(QStringLiteral("BuscarPor1"));
    BuscarPor1->addItem(QStringLiteral("Nombre Mascota"));
    BuscarPor1->setGeometry(110, 22, 160, 24);
    auto *l4 = new QLabel(QStringLiteral(" Palabra clave"), f2);
    l4->move(10, 58);
    Palabra1 = new QLineEdit(f2);
    Palabra1->setObjectName(QStringLiteral("Palabra1"));
    Cajas::sinColumna(Palabra1);
    Palabra1->setGeometry(110, 54, 250, 24);

    m_propietarios = new ModeloPaginas(this);
    m_mascotas = new ModeloPaginas(this);
    RejaConsulta = nuevaReja(marco, QStringLiteral("RejaConsulta"), m_propietarios);
    RejaConsulta2 = nuevaReja(marco, QStringLiteral("RejaConsulta2"), m_mascotas);

    auto *image14 = m_agregar = new Boton_Imagen(marco, Boton_Imagen::Relieve::Ninguno);
    image14->setObjectName(QStringLiteral("Image14"));
    image14->setText(QStringLiteral("Agregar Mascota"));
    // The banner, the frame, the grids and the button are placed when the
    // window gets its area (resizeEvent).

    Utilidades::soloSeleccion(*BuscarPor);
    Utilidades::soloSeleccion(*BuscarPor1);
    connect(Palabra, &QLineEdit::textChanged, this, [this] { buscarPropietario(); });
    connect(Palabra1, &QLineEdit::textChanged, this, [this] { buscarMascota(); });
    connect(RejaConsulta, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirPropietario(i); });
    connect(RejaConsulta2, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirMascota(i); });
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
    m_banner->setGeometry(0, 0, width(), 40);
    m_marco->setGeometry(8, 44, width() - 16, height() - 52);
    const int gridTop = 120;
    const int gridHeight = m_marco->height() - gridTop - 60;
    const int gridWidth = (m_marco->width() - 30) / 2;
    RejaConsulta->setGeometry(10, gridTop, gridWidth, gridHeight);
    RejaConsulta2->setGeometry(20 + gridWidth, gridTop, gridWidth, gridHeight);
    m_agregar->setGeometry(10, gridTop + gridHeight + 10, 140, 36);
}

void Busqueda_general::buscarPropietario()
{
    const QString word = Palabra->text();
    if (word.isEmpty()) {
        // An empty word empties the grid; no listing of every owner first.
        m_propietarios->vaciar();
        return;
    }
    // The owners in the order the server keeps them by the column searched:
    // by key for a key or a surname that contains the word (the whole table
    // is looked through), by name and then key for a name that begins with
    // it (the names' index).
    const QString campo = BuscarPor->currentText();
    QString columna, patron;
    QStringList orden{QStringLiteral("CEDULA")};
    if (campo == QStringLiteral("Cédula")) {
        columna = QStringLiteral("cedulapk");
        patron = Cajas::patronContiene(word);
    } else if (campo == QLatin1String("Nombre")) {
        columna = QStringLiteral("nombre");
        patron = Cajas::patronEmpieza(word);
        orden.prepend(QStringLiteral("NOMBRE"));
    } else if (campo == QLatin1String("Apellido")) {
        columna = QStringLiteral("apellido");
        patron = Cajas::patronContiene(word);
    } else {
        return;
    }
    if (const auto b = Busquedas::armar(QStringLiteral("propietarios"), columna, patron))
        mostrar(*m_propietarios, *b, orden);
}

void Busqueda_general::buscarMascota()
{
    const QString word = Palabra1->text();
    if (word.isEmpty()) {
        m_mascotas->vaciar();
        return;
    }
    if (BuscarPor1->currentText() != QLatin1String("Nombre Mascota"))
        return;
    // In the animals' order by number, as the server looks through them.
    mostrar(*m_mascotas, ClientesDatos::mascotasPorNombre(word), {QStringLiteral("ID")});
}

void Busqueda_general::elegirPropietario(const QModelIndex &index)
{
    const QVariant cedula = m_propietarios->claveDeFila(index);
    if (cedula.isNull())
        return;
    // One owner's animals: a short list, read whole.
    if (const auto b = Busquedas::armar(QStringLiteral("mascotas_de_propietario"), QString(),
                                        cedula.toString()))
        mostrar(*m_mascotas, *b);
}

void Busqueda_general::elegirMascota(const QModelIndex &index)
{
    const QVariant id = m_mascotas->claveDeFila(index);
    if (id.isNull())
        return;
    if (!AccessCheck::check(AccessCheck::Rule::NotRecepcion))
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
    const QVariant cedula = m_propietarios->claveDeFila(RejaConsulta->currentIndex());
    if (cedula.isNull())
        return;
    try {
        const std::optional<ClientesDatos::Propietario> p =
            ClientesDatos::propietario(cedula.toString());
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
