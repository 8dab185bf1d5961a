#include "Consulta.h"

#include "AtajosConsulta.h"
#include "Banner.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "DbError.h"
#include "EdicionConsulta.h"
#include "EntradaFoco.h"
#include "EstadoConsulta.h"
#include "FabricaControles.h"
#include "HistoriaClinica.h"
#include "HistorialConsultas.h"
#include "ImpresionConsulta.h"
#include "LecturaConsulta.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "PanelImagenes.h"
#include "PestanaCertificado.h"
#include "PestanaGeneral.h"
#include "PestanaIdentificacion.h"
#include "PestanaPeluqueria.h"
#include "PestanaRecordatorios.h"
#include "PestanaResultados.h"
#include "SelectorFecha.h"
#include "ToolbarFlag.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <algorithm>

using namespace FabricaControles;
using R = Boton_Imagen::Relieve;

namespace {

EstadoConsulta &estado()
{
    return EstadoConsulta::instance();
}

void noSeCargo(const DbError &e)
{
    Mensajes::mostrarFallo(QStringLiteral("No se pudo cargar la mascota"), e);
}

} // namespace

Consulta::Consulta(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("....:::: Consulta ::::...."));

    // The banner spans the whole window, behind everything else.
    auto *flash = new Banner(this);
    flash->setObjectName(QStringLiteral("Flash_Consulta"));
    flash->setGeometry(0, 0, Twips::aPixeles(12000), Twips::aPixeles(9390));
    flash->setLeyenda(false);
    flash->lower();

    construirBotones();

    auto *frameConsulta =
        marco(this, QStringLiteral("Frame_Consulta"), QString(), QRect(78, 4, 712, 520));
    Tabs_Consulta = new QTabWidget(frameConsulta);
    Tabs_Consulta->setObjectName(QStringLiteral("Tabs_Consulta"));
    Tabs_Consulta->setGeometry(4, 4, 704, 512);
    // In this order: a tab reads the boxes of the tabs before it.
    const struct
    {
        const char *titulo;
        const char *frame;
        void (Consulta::*construir)(QWidget *);
    } tabs[] = {{"Identificación", "Frame1", &Consulta::construirIdentificacion},
                {"General", "Frame4", &Consulta::construirGeneral},
                {"Imagenes", "Frame6", &Consulta::construirImagenes},
                {"Laboratorio", "Frame7", &Consulta::construirLaboratorioImagenes},
                {"Resumen", "Frame5", &Consulta::construirResumen},
                {"Recordatorios", "Frame11", &Consulta::construirRecordatorios},
                {"Peluquería", "Frame", &Consulta::construirPeluqueria},
                {"Cert. Vac", "Frame12", &Consulta::construirCertificado},
                {"Results Lab.", "Frame13", &Consulta::construirResultados}};
    for (const auto &t : tabs) {
        auto *page = new QWidget;
        auto *frame = marco(page, QString::fromLatin1(t.frame), QString(), QRect(2, 2, 694, 478));
        (this->*t.construir)(frame);
        Tabs_Consulta->addTab(page, QString::fromUtf8(t.titulo));
    }
    Tabs_Consulta->setCurrentIndex(0);
    // Every tab in sight, none elided: the strip, its frame and the window as wide as the
    // tabs' captions need.
    const int anchoPestanas = std::max(704, Tabs_Consulta->tabBar()->sizeHint().width() + 8);
    Tabs_Consulta->resize(anchoPestanas, Tabs_Consulta->height());
    frameConsulta->resize(anchoPestanas + 8, frameConsulta->height());
    flash->resize(std::max(flash->width(), frameConsulta->geometry().right() + 11),
                  flash->height());

    construirPaciente();
    m_registro = std::make_unique<RegistroConsulta>(TextPaciente, TextFechaConsulta, *m_id,
                                                    *m_general, *m_resultados);
    m_historial = new HistorialConsultas(
        *m_registro, *m_id, m_panelFotos, m_resumen,
        {[this] { limpiartodo(); },
         [this](int mascota) { return cargarMascota(Carga::Eleccion, mascota); },
         [this] { recordarHuella(); }},
        this);
    m_edicion = std::make_unique<EdicionConsulta>(
        *m_id, *m_registro, *m_historial,
        EdicionConsulta::Ventana{[this](int id) { mostrarGuardada(id); },
                                 [this] { nuevaVisita(); }});

    // The load: pickers to now, the recommendations re-read, the toolbar
    // hidden, the banner, size and place, then the animal.
    cargar();
    flash->setMovie(Banner::rutaFlash(QStringLiteral("consulta.swf")));
}

// Destroying the children moves the focus out of TextPaciente, and an
// editable combo that loses the focus with an item's text emits activated:
// that must not load an animal into a window half destroyed.
Consulta::~Consulta()
{
    disconnect(TextPaciente, nullptr, this, nullptr);
}

// ---- layout -------------------------------------------------------------------

void Consulta::construirBotones()
{
    auto *frame10 = marco(this, QStringLiteral("Frame10"), QString(), QRect(4, 4, 70, 588));
    const struct
    {
        const char *name;
        const char *tooltip;
        const char *texto;
        std::function<void()> accion;
    } botones[] = {
        {"btnAdelante", "Siguiente Consulta", "Siguiente", [this] { m_historial->paso(true); }},
        {"btnAtras", "Consulta Anterior", "Anterior", [this] { m_historial->paso(false); }},
        {"Salir", "Salir", "Salir", [this] { cerrar(); }},
        {"Eliminar", "Eliminar una historia clinica actual", "Eliminar",
         [this] { m_edicion->eliminar(); }},
        {"Buscar", "Buscar un mascota", "Buscar", [this] {
             WindowRegistry::show(QStringLiteral("Busqueda_general"));
             cerrar();
         }}};
    int y = 12;
    for (const auto &b : botones) {
        auto *bt = botonImagen(frame10, QString::fromLatin1(b.name), QString::fromUtf8(b.tooltip),
                               R::Completo, QString::fromUtf8(b.texto), QRect(4, y, 62, 54));
        connect(bt, &Boton_Imagen::clicked, this, b.accion);
        y += 62;
    }
}

void Consulta::construirIdentificacion(QWidget *tab)
{
    m_id = new PestanaIdentificacion(tab, this);
    m_atajos = new AtajosConsulta(*m_id, this);
    connect(m_id->Image1, &Boton_Imagen::clicked, this, [this] { m_historial->buscarNumero(); });
    connect(m_id->Image2, &Boton_Imagen::clicked, this, [this] { m_edicion->eliminar(); });
    connect(m_id->Nuevo, &Boton_Imagen::clicked, this, [this] { nuevo(); });
    connect(m_id->Command4, &QPushButton::clicked, this, [this] { buscar_consultas(); });
}

void Consulta::construirGeneral(QWidget *tab)
{
    m_general = new PestanaGeneral(tab, this);
    connect(m_general->Image8, &Boton_Imagen::clicked, this,
            [this] { ImpresionConsulta::imprimirRecipe(m_registro->ficha()); });
}

void Consulta::construirImagenes(QWidget *tab)
{
    m_panelFotos = PanelImagenes::construir(tab, PanelImagenes::fotos, this);
}

void Consulta::construirLaboratorioImagenes(QWidget *tab)
{
    m_panelLab = PanelImagenes::construir(tab, PanelImagenes::laboratorio, this);
}

void Consulta::construirResumen(QWidget *tab)
{
    etiqueta(tab, {}, QStringLiteral("Resumen de consultas realizadas a la mascota"), QPoint(8, 8));
    m_resumen = new ModeloGrid(this);
    Busquedas::nuevaReja(tab, QStringLiteral("RejaConsulta"), m_resumen, QRect(8, 28, 678, 440));
}

void Consulta::construirRecordatorios(QWidget *tab)
{
    m_recordatorios = new PestanaRecordatorios(tab, m_id->TextNum, this);
    connect(m_recordatorios->Image9, &Boton_Imagen::clicked, this,
            [this] { ImpresionConsulta::imprimirHoja(m_registro->ficha()); });
}

void Consulta::construirPeluqueria(QWidget *tab)
{
    m_peluqueria = new PestanaPeluqueria(tab, this);
}

void Consulta::construirCertificado(QWidget *tab)
{
    m_certificado = new PestanaCertificado(tab,
                                           {m_id->TextNum, [this] { return m_registro->ficha(); },
                                            m_recordatorios, m_general->Tratamiento},
                                           this);
}

void Consulta::construirResultados(QWidget *tab)
{
    m_resultados = new PestanaResultados(tab, this);
}

// The strip under the tabs: the animal, the date, change, cancel and save.
void Consulta::construirPaciente()
{
    auto *frame8 = marco(this, QStringLiteral("Frame8"), QString(), QRect(78, 528, 712, 64));
    etiqueta(frame8, {}, QStringLiteral("Mascota:"), QPoint(8, 24));
    // Only a pick from the list loads an animal; typing completes nothing.
    TextPaciente =
        listaEscrita(new QComboBox(frame8), QStringLiteral("TextPaciente"), QRect(70, 20, 180, 24));
    Cajas::sinColumna(TextPaciente);
    TextPaciente->installEventFilter(this);
    EntradaFoco::seguir();
    etiqueta(frame8, {}, QStringLiteral("Fecha de la Consulta:"), QPoint(262, 24));
    TextFechaConsulta = SelectorFecha::nuevo(frame8, QStringLiteral("TextFechaConsulta"),
                                             SelectorFecha::fechaInicial);
    TextFechaConsulta->setGeometry(400, 20, 110, 24);
    auto *btonModificar =
        botonImagen(frame8, QStringLiteral("bton_modificar"), QStringLiteral("Modificar Mascota"),
                    R::SinDobleClic, QStringLiteral("Modificar"), QRect(520, 10, 60, 46));
    connect(btonModificar, &Boton_Imagen::clicked, this, [this] { m_edicion->modificar(); });
    auto *image3 = botonImagen(frame8, QStringLiteral("Image3"), QStringLiteral("Cancelar"),
                               R::Completo, QStringLiteral("Cancelar"), QRect(584, 10, 60, 46));
    auto *guargar = botonImagen(frame8, QStringLiteral("Guargar"),
                                QStringLiteral("Guardar o Modificar Consulta"), R::Completo,
                                QStringLiteral("Guardar"), QRect(648, 10, 60, 46));
    connect(image3, &Boton_Imagen::clicked, this, [this] { cerrar(); });
    connect(guargar, &Boton_Imagen::clicked, this, [this] { m_edicion->guardar(); });
    connect(TextPaciente, &QComboBox::activated, this, [this](int i) { elegirMascota(i); });
}

// ---- loading, closing, clearing -------------------------------------------------

void Consulta::cargar()
{
    TextFechaConsulta->setDate(QDate::currentDate());
    m_certificado->DTPicker1->setDate(QDate::currentDate());
    m_certificado->ponerRefuerzo();
    m_id->TextHoraConsulta->setTime(QTime::currentTime());
    ToolbarFlag::set(false);
    resize(std::max(Twips::aPixeles(12000), Tabs_Consulta->parentWidget()->geometry().right() + 11),
           Twips::aPixeles(9390));
    Twips::setTop(Twips::marco(*this), 650);
    Twips::setLeft(Twips::marco(*this), 1500);

    estado().mascota = 0;
    try {
        LecturaConsulta::releerRecomendaciones();
        if (sesion().Id_Mascota > 0)
            cargarMascota(Carga::Ventana, sesion().Id_Mascota);
        m_recordatorios->cargar();
        m_certificado->cargar();
    } catch (const DbError &e) {
        noSeCargo(e);
    }
}

bool Consulta::cargarMascota(Carga uso, int idMascota)
{
    EstadoConsulta &v = estado();
    v.mascota = 0;
    try {
        if (uso != Carga::Nuevo) {
            // Nothing of the animal shown before stays in view, even when this load ends early.
            m_panelFotos->olvidar();
            m_panelLab->olvidar();
            m_certificado->vaciar();
        }
        m_historial->abrir(idMascota);
        // Without its breed, species or owner the animal has no header: the
        // load ends here, with no history and no number, so nothing is saved.
        const std::optional<LecturaConsulta::Cabecera> h = LecturaConsulta::cabecera(idMascota);
        if (!h)
            return false;
        // A new consultation of the same animal keeps the rest of its data as shown.
        m_registro->mostrarCabecera(*h, uso != Carga::Nuevo);
        m_id->Text_vete->setEditText(sesion().Nombre_Usuario);
        if (uso != Carga::Nuevo)
            m_registro->mostrarDatosMascota(*h, true);

        m_panelFotos->abrir(idMascota);
        Mostrar();
        // The laboratory tab follows the animal as the photo tab does.
        if (uso != Carga::Nuevo) {
            m_panelLab->abrir(idMascota);
            Mostrar_lab();
        }

        const int historia = HistoriaClinica::buscarOCrear(Modulo_Abrir::Conexion, idMascota);
        m_id->TextNum->setText(QString::number(historia));
        m_id->textConsulta->setText(
            QString::number(HistoriaClinica::numeroPropuesto(Modulo_Abrir::Conexion, historia)));
        v.modoModificar = 0;
        v.mascota = idMascota;
        m_recordatorios->cargar();
        recordarHuella();
        return true;
    } catch (const DbError &e) {
        v.mascota = 0;
        m_id->TextNum->clear();
        m_id->textConsulta->clear();
        noSeCargo(e);
        return false;
    }
}

void Consulta::cargarRecordatorios()
{
    try {
        m_recordatorios->cargar();
    } catch (const DbError &e) {
        noSeCargo(e);
    }
}

void Consulta::Activar_Carga_Mascota()
{
    if (sesion().Id_Mascota > 0 && cargarMascota(Carga::Eleccion, sesion().Id_Mascota))
        return;
    cargarRecordatorios();
}

void Consulta::nuevo()
{
    // What was typed since the record was loaded, shown or emptied would be lost.
    if (estado().mascota > 0 && m_registro->huella() != m_huella &&
        Mensajes::MsgBox(QStringLiteral("Lo escrito en esta consulta no ha sido guardado. ¿Desea "
                                        "descartarlo y comenzar una nueva consulta?"),
                         Mensajes::vbYesNo + Mensajes::vbQuestion,
                         Mensajes::tituloPrograma) != Mensajes::vbYes)
        return;
    nuevaVisita();
}

void Consulta::nuevaVisita()
{
    // A further consultation of the window's own animal, whatever another
    // window has put in Id_Mascota since.
    const int animal = estado().mascota;
    if (animal > 0) {
        sesion().Id_Mascota = animal;
        limpiartodo();
        if (cargarMascota(Carga::Nuevo, animal))
            return;
    }
    cargarRecordatorios();
}

void Consulta::mostrarGuardada(int idConsulta)
{
    try {
        if (m_historial->mostrarGuardada(estado().mascota, idConsulta))
            return;
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("No se pudo mostrar la consulta"), e);
    }
    nuevaVisita();
}

void Consulta::recordarHuella()
{
    m_huella = m_registro->huella();
}

void Consulta::limpiartodo()
{
    m_registro->limpiar();
    m_panelFotos->vaciarArea();
    m_peluqueria->Text13->clear();
    m_historial->nadaEnPantalla();
    recordarHuella();
}

void Consulta::Mostrar()
{
    m_panelFotos->mostrar();
}

void Consulta::Mostrar_lab()
{
    m_panelLab->mostrar();
}

void Consulta::cerrar()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void Consulta::closeEvent(QCloseEvent *event)
{
    sesion().Id_Consulta = 0;
    ToolbarFlag::set(true);
    QWidget::closeEvent(event);
}

// ---- the animal list -------------------------------------------------------------

void Consulta::listarMascotas()
{
    sesion().Cedula_Propietario = m_id->TextCedula->text();
    try {
        const QList<QPair<QVariant, QString>> mascotas =
            LecturaConsulta::mascotasActivas(sesion().Cedula_Propietario);
        // An owner without such animals keeps the list as it was.
        if (mascotas.isEmpty())
            return;
        const QString texto = TextPaciente->currentText();
        const QSignalBlocker guard(TextPaciente);
        TextPaciente->clear();
        for (const auto &[id, nombre] : mascotas)
            TextPaciente->addItem(nombre, id);
        // The entry of the name shown stays current: leaving the box then is
        // not taken for a pick of the name typed.
        int actual = TextPaciente->findData(estado().mascota);
        if (actual < 0 || TextPaciente->itemText(actual) != texto)
            actual = TextPaciente->findText(texto, Qt::MatchExactly);
        TextPaciente->setCurrentIndex(actual);
        TextPaciente->setEditText(texto);
    } catch (const DbError &e) {
        noSeCargo(e);
    }
}

void Consulta::elegirMascota(int index)
{
    bool ok = false;
    const int id = TextPaciente->itemData(index).toInt(&ok);
    if (!ok || id <= 0)
        return;
    const QString nombre = TextPaciente->itemText(index);
    sesion().Id_Mascota = id;
    limpiartodo();
    Activar_Carga_Mascota();
    TextPaciente->setEditText(nombre);
}

bool Consulta::eventFilter(QObject *watched, QEvent *event)
try {
    // The list is built again when the focus enters the box, not when it comes back to it.
    if (event->type() == QEvent::FocusIn && watched == TextPaciente &&
        EntradaFoco::entra(TextPaciente, event))
        listarMascotas();
    return false;
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

// ---- stored consultations ---------------------------------------------------------

void Consulta::Mostrar_Consulta()
{
    m_historial->mostrarActual();
}

void Consulta::buscar_consultas()
{
    m_historial->mostrarEntregada();
}
