#include "Consulta.h"

#include "Banner.h"
#include "Boton_Imagen.h"
#include "Cajas.h"
#include "Claves.h"
#include "ComboEleccion.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EstadoConsulta.h"
#include "FichaConsulta.h"
#include "FilaElegida.h"
#include "FilaNueva.h"
#include "HistoriaClinica.h"
#include "ImpresionConsulta.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Modulo_CalcularEdad.h"
#include "PanelImagenes.h"
#include "PanelMedicamentos.h"
#include "PanelRecomendaciones.h"
#include "RangosLaboratorio.h"
#include "Teclas.h"
#include "TextoMultilinea.h"
#include "ToolbarFlag.h"
#include "Transaccion.h"
#include "Twips.h"
#include "Vacunacion.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QStyle>
#include <QTableView>
#include <QTimeEdit>
#include <algorithm>

using Modulo_Abrir::Conexion;
using Modulo_Abrir::Conexion_Local;
using R = Boton_Imagen::Relieve;

using Teclas::esEnter;

namespace {

const QColor azulClaro(192, 192, 255);

EstadoConsulta &estado() { return EstadoConsulta::instance(); }

QString conError(const QString &texto, const DbError &e)
{
    return texto + QString::number(e.number()) + QLatin1Char(' ') + e.description();
}

void pintar(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel *etiqueta(QWidget *p, const QString &texto, int x, int y, int w = 0)
{
    auto *l = new QLabel(texto, p);
    l->move(x, y);
    if (w > 0)
        l->resize(w, l->sizeHint().height());
    return l;
}

QLineEdit *caja(QWidget *p, const QString &name, const QRect &r, bool soloLectura)
{
    auto *e = new QLineEdit(p);
    e->setObjectName(name);
    e->setGeometry(r);
    if (soloLectura) {
        e->setReadOnly(true);
        pintar(e, azulClaro);
    } else {
        pintar(e, Qt::white);
    }
    return e;
}

Boton_Imagen *boton(QWidget *p, const QString &name, const QString &tooltip, R relieve, const QString &texto,
                    const QRect &r, bool activo = true)
{
    auto *b = new Boton_Imagen(p, relieve);
    b->setObjectName(name);
    if (!tooltip.isEmpty())
        b->setToolTip(tooltip);
    b->setText(texto);
    b->setGeometry(r);
    b->setEnabled(activo);
    return b;
}

QPushButton *comando(QWidget *p, const QString &name, const QString &texto, const QRect &r, bool activo = true)
{
    auto *b = new QPushButton(texto, p);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setEnabled(activo);
    return b;
}

QPlainTextEdit *multilinea(QWidget *p, const QString &name, int limite, const QRect &r)
{
    auto *t = new QPlainTextEdit(p);
    t->setObjectName(name);
    t->setGeometry(r);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pintar(t, Qt::white);
    if (limite > 0)
        Cajas::limitarLongitud(t, limite);
    return t;
}

QTableView *reja(QWidget *p, const QString &name, ModeloGrid *modelo, const QRect &r)
{
    auto *g = new QTableView(p);
    g->setObjectName(name);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setGeometry(r);
    return g;
}

QGroupBox *marco(QWidget *p, const QString &name, const QString &titulo, const QRect &r)
{
    auto *g = new QGroupBox(titulo, p);
    g->setObjectName(name);
    g->setGeometry(r);
    Marcos::cubrir(*g); // laid over the banner, or over other frames
    return g;
}

const char *const pruebasHematologia[] = {
    "Globulos Blancos:", "Globulos Rojos:", "HGB:",           "HCT:",           "VCM:",           "HCM:",
    "CMHC:",             "Plaquetas:",      "Dr Neutrofilos:", "Dr Linfoncitos:", "Dr Eosinofilos:", "Dr Monocitos:",
    "Da Neutrofilos:",   "Da Linfoncitos:", "Da Eosinofilos:", "Da Monocitos:"};
const char *const unidadesHematologia[] = {"UL", "UL", "G/DL", "%",  "FL", "PG", "%",  "UL",
                                           "%",  "%",  "%",    "%",  "UL", "UL", "UL", "UL"};
const char *const pruebasQuimica[] = {"Glucosa :",
                                      "Trans. Piruv. (AST) :",
                                      "Trans. Oxal (AST) :",
                                      "Fosfatasa Alcalina (AL)",
                                      "Creatina:",
                                      "Nitrogeno Ureiro(BUN):",
                                      "Proteinas Totales:",
                                      "Albumina:",
                                      "Globulina:",
                                      "Colesterol:",
                                      "Triglicerios:",
                                      "Calcio:",
                                      "Fosforo:",
                                      "Bilirrubina Total:",
                                      "Bilirrubina Directa:"};
const char *const unidadesQuimica[] = {"MG/DL", "UI/L",  "UI/L", "UI/L",  "MG/DL", "MG/DL", "G/DL", "G/DL",
                                       "G/DL",  "MG/DL", "MG/DL", "MG/DL", "MG/DL", "MG/DL", "MG/DL"};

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

    auto *frameConsulta = marco(this, QStringLiteral("Frame_Consulta"), QString(), QRect(78, 4, 712, 520));
    Tabs_Consulta = new QTabWidget(frameConsulta);
    Tabs_Consulta->setObjectName(QStringLiteral("Tabs_Consulta"));
    Tabs_Consulta->setGeometry(4, 4, 704, 512);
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

    // The strip under the tabs: the animal, the date, change, cancel and save.
    auto *frame8 = marco(this, QStringLiteral("Frame8"), QString(), QRect(78, 528, 712, 64));
    etiqueta(frame8, QStringLiteral("Mascota:"), 8, 24);
    TextPaciente = new QComboBox(frame8);
    TextPaciente->setObjectName(QStringLiteral("TextPaciente"));
    TextPaciente->setEditable(true);
    TextPaciente->setInsertPolicy(QComboBox::NoInsert);
    // Only a pick from the list loads an animal; typing completes nothing.
    TextPaciente->setCompleter(nullptr);
    TextPaciente->setGeometry(70, 20, 180, 24);
    TextPaciente->installEventFilter(this);
    etiqueta(frame8, QStringLiteral("Fecha de la Consulta:"), 262, 24);
    TextFechaConsulta = new QDateEdit(frame8);
    TextFechaConsulta->setObjectName(QStringLiteral("TextFechaConsulta"));
    TextFechaConsulta->setCalendarPopup(true);
    TextFechaConsulta->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    TextFechaConsulta->setGeometry(400, 20, 110, 24);
    auto *btonModificar = boton(frame8, QStringLiteral("bton_modificar"), QStringLiteral("Modificar Mascota"),
                                R::SinDobleClic, QStringLiteral("Modificar"), QRect(520, 10, 60, 46));
    connect(btonModificar, &Boton_Imagen::clicked, this, [this] { modificar(); });
    auto *image3 = boton(frame8, QStringLiteral("Image3"), QStringLiteral("Cancelar"), R::Completo,
                         QStringLiteral("Cancelar"), QRect(584, 10, 60, 46));
    auto *guargar = boton(frame8, QStringLiteral("Guargar"), QStringLiteral("Guardar o Modificar Consulta"),
                          R::Completo, QStringLiteral("Guardar"), QRect(648, 10, 60, 46));
    connect(image3, &Boton_Imagen::clicked, this, [this] { cerrar(); });
    connect(guargar, &Boton_Imagen::clicked, this, [this] { guardar(); });
    connect(TextPaciente, &QComboBox::activated, this, [this](int i) { elegirMascota(i); });

    // The load: pickers to now, the recommendations re-read, the toolbar
    // hidden, the banner, size and place, then the animal.
    cargar();
    flash->setMovie(Banner::rutaFlash(QStringLiteral("consulta.swf")));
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
        bool activo;
    } botones[] = {{"btnAdelante", "Siguiente Consulta", "Siguiente", true},
                   {"btnAtras", "Consulta Anterior", "Anterior", true},
                   {"Salir", "Salir", "Salir", true},
                   {"Eliminar", "Eliminar una historia clinica actual", "Eliminar", true},
                   {"Buscar", "Buscar un mascota", "Buscar", true}};
    int y = 12;
    for (const auto &b : botones) {
        auto *bt = boton(frame10, QString::fromLatin1(b.name), QString::fromUtf8(b.tooltip), R::Completo,
                         QString::fromUtf8(b.texto), QRect(4, y, 62, 54), b.activo);
        const QLatin1String name(b.name);
        if (name == QLatin1String("Salir"))
            connect(bt, &Boton_Imagen::clicked, this, [this] { cerrar(); });
        else if (name == QLatin1String("btnAdelante"))
            connect(bt, &Boton_Imagen::clicked, this, [this] { paso(true); });
        else if (name == QLatin1String("btnAtras"))
            connect(bt, &Boton_Imagen::clicked, this, [this] { paso(false); });
        else if (name == QLatin1String("Eliminar"))
            connect(bt, &Boton_Imagen::clicked, this, [this] { eliminar(); });
        else if (name == QLatin1String("Buscar"))
            connect(bt, &Boton_Imagen::clicked, this, [this] {
                WindowRegistry::show(QStringLiteral("Busqueda_general"));
                cerrar();
            });
        y += 62;
    }
}

void Consulta::construirIdentificacion(QWidget *tab)
{
    auto *f16 = marco(tab, QStringLiteral("Frame16"), QStringLiteral("Datos del Propietario"), QRect(8, 8, 420, 110));
    etiqueta(f16, QStringLiteral("Nombre"), 10, 26);
    TextNombrePro = caja(f16, QStringLiteral("TextNombrePro"), QRect(80, 22, 280, 22), true);
    etiqueta(f16, QStringLiteral("Cédula"), 10, 52);
    TextCedula = caja(f16, QStringLiteral("TextCedula"), QRect(80, 48, 150, 22), true);
    etiqueta(f16, QStringLiteral("Teléfono"), 10, 78);
    TextTelefono = caja(f16, QStringLiteral("TextTelefono"), QRect(80, 74, 150, 22), true);
    auto *image13 = boton(f16, QStringLiteral("Image13"), QStringLiteral("Agregar Nuevo Propietario"),
                          R::SinDobleClic, QStringLiteral("+"), QRect(370, 22, 40, 40));
    connect(image13, &Boton_Imagen::clicked, this, [this] { abrirPropietario(); });

    auto *f9 = marco(tab, QStringLiteral("Frame9"), QStringLiteral("Seleccione"), QRect(436, 8, 250, 110));
    etiqueta(f9, QStringLiteral("Medico:"), 10, 30);
    Text_vete = new QComboBox(f9);
    Text_vete->setObjectName(QStringLiteral("Text_vete"));
    Text_vete->setEditable(true);
    Text_vete->setInsertPolicy(QComboBox::NoInsert);
    Text_vete->setCompleter(nullptr); // only a pick from the list chooses
    Text_vete->setGeometry(70, 26, 170, 24);
    Text_vete->installEventFilter(this);
    connect(Text_vete, &QComboBox::activated, this, [this](int i) { elegirVeterinario(i); });
    pintar(Text_vete, azulClaro);
    pintar(Text_vete->lineEdit(), azulClaro);
    auto *image14 = boton(f9, QStringLiteral("Image14"), QStringLiteral("Agregar Nueva Mascota"), R::SinDobleClic,
                          QStringLiteral("+"), QRect(70, 60, 40, 40));
    connect(image14, &Boton_Imagen::clicked, this, [this] { nuevaMascota(); });

    auto *f2 = marco(tab, QStringLiteral("Frame2"), QStringLiteral("Códigos de la Historia"), QRect(8, 124, 678, 110));
    etiqueta(f2, QStringLiteral("Nº Historia:"), 10, 28);
    TextNum = caja(f2, QStringLiteral("TextNum"), QRect(100, 24, 90, 22), true);
    etiqueta(f2, QStringLiteral("Consulta Nº:"), 10, 56);
    textConsulta = caja(f2, QStringLiteral("textConsulta"), QRect(100, 52, 90, 22), true);
    textConsulta->setMaxLength(20);
    etiqueta(f2, QStringLiteral("Tipo:"), 210, 28);
    Option1 = new QRadioButton(QStringLiteral("Consulta"), f2);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(250, 24, 100, 22);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Emergencia"), f2);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(250, 50, 110, 22);
    etiqueta(f2, QStringLiteral("Hora:"), 210, 82);
    TextHoraConsulta = new QTimeEdit(f2);
    TextHoraConsulta->setObjectName(QStringLiteral("TextHoraConsulta"));
    TextHoraConsulta->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    TextHoraConsulta->setGeometry(250, 78, 100, 22);
    auto *f19 = marco(f2, QStringLiteral("Frame19"), QStringLiteral("Buscar:"), QRect(380, 18, 290, 80));
    TextBuscarNumero = caja(f19, QStringLiteral("TextBuscarNumero"), QRect(10, 30, 150, 22), false);
    TextBuscarNumero->setToolTip(QStringLiteral("Coloque un valor para buscar la Historia Clínica correspondiente."));
    auto *image1 = boton(f19, QStringLiteral("Image1"), QString(), R::Completo, QStringLiteral("Buscar"),
                         QRect(170, 22, 60, 40));
    connect(image1, &Boton_Imagen::clicked, this, [this] { buscarNumero(); });

    auto *f3 = marco(tab, QStringLiteral("Frame3"), QStringLiteral("Datos de la Mascota"), QRect(8, 240, 560, 200));
    const struct
    {
        const char *label;
        const char *name;
        QLineEdit **box;
    } datos[] = {{"Especie", "TextEspecie", &TextEspecie},
                 {"Raza", "TextRaza", &TextRaza},
                 {"Chip", "TextChip", &TextChip},
                 {"Sexo", "TextSexo", &TextSexo},
                 {"Color", "Text_color_mascota", &Text_color_mascota},
                 {"Nº Placa", "Text_placa", &Text_placa},
                 {"F. Nacimiento", "Text_fnaciemiento", &Text_fnaciemiento}};
    int i = 0;
    for (const auto &d : datos) {
        const int x = i < 4 ? 10 : 290;
        const int y = 26 + (i % 4) * 30;
        etiqueta(f3, QString::fromUtf8(d.label), x, y + 4);
        *d.box = caja(f3, QString::fromLatin1(d.name), QRect(x + 100, y, 160, 22), true);
        ++i;
    }
    etiqueta(f3, QStringLiteral("Edad"), 290, 120);
    Text_edad_mascota = caja(f3, QStringLiteral("Text_edad_mascota"), QRect(390, 116, 160, 22), false);
    etiqueta(f3, QStringLiteral("Peso"), 10, 150);
    Text_peso_mascota = caja(f3, QStringLiteral("Text_peso_mascota"), QRect(110, 146, 160, 22), false);
    Text_peso_mascota->installEventFilter(this);
    connect(Text_fnaciemiento, &QLineEdit::textChanged, this, [this] { mostrarEdad(); });

    auto *image15 = boton(tab, QStringLiteral("Image15"), QStringLiteral("Actualiza La información del Sistema"),
                          R::SinDobleClic, QStringLiteral("Actualizar"), QRect(580, 250, 100, 40));
    connect(image15, &Boton_Imagen::clicked, this, [this] { actualizar(); });
    auto *image2 = boton(tab, QStringLiteral("Image2"), QStringLiteral("Eliminar la consulta actual"), R::Completo,
                         QStringLiteral("Eliminar"), QRect(580, 300, 100, 40));
    connect(image2, &Boton_Imagen::clicked, this, [this] { eliminar(); });
    auto *nuevoBoton = boton(tab, QStringLiteral("Nuevo"), QStringLiteral("Crear una nueva consulta"), R::Completo,
                             QStringLiteral("Nuevo"), QRect(580, 350, 100, 40));
    connect(nuevoBoton, &Boton_Imagen::clicked, this, [this] { nuevo(); });
    // Pressed by the waiting list through the window registry.
    auto *command4 = comando(tab, QStringLiteral("Command4"), QStringLiteral("Buscar"), QRect(580, 400, 100, 30));
    command4->setVisible(false);
    connect(command4, &QPushButton::clicked, this, [this] { buscar_consultas(); });
}

void Consulta::construirGeneral(QWidget *tab)
{
    const struct
    {
        const char *label;
        const char *name;
        int limite;
        QPlainTextEdit **box;
    } cajas[] = {{"Motivo de la Consulta", "Text_motivo", 600, &Text_motivo},
                 {"Signos:", "Sintomas", 600, &Sintomas},
                 {"Pruebas Complementarias:", "Text_pcomplementarias", 600, &Text_pcomplementarias},
                 {"Diagnóstico Presuntivo:", "Diagnostico", 600, &Diagnostico},
                 {"Diagnóstico Definitivo:", "Diagnostico2", 450, &Diagnostico2},
                 {"Tratamiento:", "Tratamiento", 1000, &Tratamiento},
                 {"Indicaciones:", "Indicaciones", 1000, &Indicaciones},
                 {"Recipe:", "Text_recipe", 1000, &Text_recipe},
                 {"Recomendaciones:", "Text_recomendaciones", 1000, &Text_recomendaciones}};
    int i = 0;
    for (const auto &c : cajas) {
        const int x = 8 + (i % 3) * 228;
        const int y = 8 + (i / 3) * 146;
        etiqueta(tab, QString::fromUtf8(c.label), x, y);
        *c.box = multilinea(tab, QString::fromLatin1(c.name), c.limite, QRect(x, y + 18, 220, 116));
        (*c.box)->installEventFilter(this);
        ++i;
    }
    // Enter moves along the record's boxes in this order, ending at the recommendations.
    m_cadena = {Text_motivo, Sintomas,    Diagnostico, Text_pcomplementarias, Diagnostico2,
                Tratamiento, Indicaciones, Text_recipe, Text_recomendaciones};

    etiqueta(tab, QStringLiteral("Agregar Medicamento"), 8, 450);
    auto *image16 = boton(tab, QStringLiteral("Image16"), QStringLiteral("Agregar Medicamentos"), R::SinDobleClic,
                          QStringLiteral("+"), QRect(130, 442, 32, 32));
    etiqueta(tab, QStringLiteral("Agregar Recomendación"), 200, 450);
    auto *image17 = boton(tab, QStringLiteral("Image17"), QStringLiteral("Agregar Medicamentos"), R::SinDobleClic,
                          QStringLiteral("+"), QRect(340, 442, 32, 32));
    auto *image8 = boton(tab, QStringLiteral("Image8"), QStringLiteral("Imprimir Recipe"), R::SinDobleClic,
                         QStringLiteral("Imprimir"), QRect(600, 442, 80, 32));

    // The medication panel lies over the recommendations panel when both are open.
    auto *recomendaciones = new PanelRecomendaciones(tab, Text_recomendaciones);
    auto *medicamentos = new PanelMedicamentos(tab, Tratamiento, Indicaciones, Text_recipe);
    connect(image16, &Boton_Imagen::clicked, this, [medicamentos] { medicamentos->abrir(); });
    connect(image17, &Boton_Imagen::clicked, this, [recomendaciones, medicamentos] {
        recomendaciones->abrir();
        if (medicamentos->isVisible())
            medicamentos->raise();
    });
    connect(image8, &Boton_Imagen::clicked, this, [this] { imprimirRecipe(); });
}

namespace {

// The picture, its description box and its six buttons, laid out alike on both picture tabs.
PanelImagenes *panelImagenes(QWidget *tab, const PanelImagenes::Roles &roles, QLabel *&area,
                             QPlainTextEdit *&descripcion, QObject *owner)
{
    area = new QLabel(tab);
    area->setObjectName(QLatin1String(roles.area));
    area->setGeometry(8, 8, Twips::aPixeles(7095), Twips::aPixeles(5535));
    area->setScaledContents(true); // every picture fills the area, whatever its proportions
    area->setFrameShape(QFrame::Box);
    etiqueta(tab, QStringLiteral("Descripción"), 490, 8);
    descripcion =
        multilinea(tab, QLatin1String(roles.cajaDescripcion), 0, QRect(490, 26, 196, 200));
    std::array<Boton_Imagen *, 6> botones{};
    // Choose a file, store, change, delete, previous, next.
    static constexpr std::array<QStyle::StandardPixmap, 6> iconos{
        QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_TrashIcon,        QStyle::SP_ArrowLeft,        QStyle::SP_ArrowRight};
    int x = 8;
    for (size_t i = 0; i < botones.size(); ++i) {
        const PanelImagenes::Boton &b = roles.botones[i];
        botones[i] = boton(tab, QLatin1String(b.nombre), QString::fromUtf8(b.tooltip), b.relieve,
                           QString::fromUtf8(b.texto), QRect(x, 390, 100, 40));
        if (!b.texto) {
            botones[i]->setIcon(tab->style()->standardIcon(iconos[i]));
            botones[i]->setIconSize(QSize(24, 24));
        }
        x += 108;
    }
    return new PanelImagenes(roles, area, descripcion, botones, owner);
}

} // namespace

void Consulta::construirImagenes(QWidget *tab)
{
    m_panelFotos = panelImagenes(tab, PanelImagenes::fotos, ImageRadio, TextDescripcionRadio, this);
}

void Consulta::construirLaboratorioImagenes(QWidget *tab)
{
    m_panelLab =
        panelImagenes(tab, PanelImagenes::laboratorio, Image_l, TextDescripcionRadio_lab, this);
}

void Consulta::construirResumen(QWidget *tab)
{
    etiqueta(tab, QStringLiteral("Resumen de consultas realizadas a la mascota"), 8, 8);
    m_resumen = new ModeloGrid(this);
    RejaConsulta = reja(tab, QStringLiteral("RejaConsulta"), m_resumen, QRect(8, 28, 678, 440));
}

void Consulta::construirRecordatorios(QWidget *tab)
{
    etiqueta(tab, QStringLiteral("Recordatorios"), 8, 8);
    m_recordatorios = new ModeloGrid(this);
    DataGrid1 = reja(tab, QStringLiteral("DataGrid1"), m_recordatorios, QRect(8, 28, 678, 380));
    FilaElegida::alElegir(DataGrid1, this, [this](const QModelIndex &i) { marcarRecordatorio(i); });
    auto *image9 = boton(tab, QStringLiteral("Image9"), QStringLiteral("Imprimir Consulta"), R::SinDobleClic,
                         QStringLiteral("Imprimir"), QRect(8, 420, 100, 40));
    connect(image9, &Boton_Imagen::clicked, this, [this] { imprimirHoja(); });
}

void Consulta::construirPeluqueria(QWidget *tab)
{
    etiqueta(tab, QStringLiteral("SERVICIOS"), 8, 8);
    const char *const servicios[] = {"Baño y corte", "Baño garrapaticida", "Baño Medicado",
                                     "Baño",         "Limpieza de oido",   "Corte de uñas"};
    for (int i = 0; i < 6; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(servicios[i]), tab);
        c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        c->setGeometry(8 + (i % 3) * 200, 28 + (i / 3) * 26, 190, 22);
        m_servicios.push_back(c);
    }
    etiqueta(tab, QStringLiteral("ESPECIFICACIÓN DEL CORTE"), 8, 90);
    const char *const corte[] = {"Cuerpo :", "Copete :", "Hocico :", "Patas :", "Orejas :", "Cola :", "Accesorios :"};
    for (int i = 0; i < 7; ++i) {
        const int x = 8 + (i % 2) * 340;
        const int y = 112 + (i / 2) * 28;
        etiqueta(tab, QString::fromUtf8(corte[i]), x, y + 4);
        auto *e = caja(tab, QStringLiteral("Text%1").arg(i + 6), QRect(x + 90, y, 230, 22), false);
        e->setMaxLength(i == 6 ? 100 : 45);
        m_corte.push_back(e);
    }
    etiqueta(tab, QStringLiteral("Observaciones :"), 8, 230);
    Text13 = caja(tab, QStringLiteral("Text13"), QRect(8, 250, 560, 44), false);
    Text13->setMaxLength(450);
    etiqueta(tab, QStringLiteral("Nota Importante :"), 8, 372);
    auto *nota = etiqueta(tab,
                          QStringLiteral("La clinica no se responsabiliza por accidentes ocurridos a la mascota "
                                         "durante la estadia en la misma"),
                          8, 392, 560);
    nota->setWordWrap(true);
    nota->resize(560, 40);
    auto *imprimir = boton(tab, QStringLiteral("Imprimir"), QStringLiteral("Imprimi"), R::Completo,
                           QStringLiteral("Imprimir"), QRect(586, 420, 100, 40));
    connect(imprimir, &Boton_Imagen::clicked, this, [this] { imprimirPeluqueria(); });
}

void Consulta::construirCertificado(QWidget *tab)
{
    etiqueta(tab, QStringLiteral("TIPO DE VACUNA"), 8, 8);
    Combo1 = new QComboBox(tab);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr); // the name stays as typed
    Combo1->setGeometry(8, 26, 260, 24);
    Combo1->installEventFilter(this);
    etiqueta(tab, QStringLiteral("FECHA APLICACIÓN"), 280, 8);
    DTPicker1 = new QDateEdit(tab);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setGeometry(280, 26, 120, 24);
    DTPicker1->installEventFilter(this);
    etiqueta(tab, QStringLiteral("FECHA REFUERZO"), 410, 8);
    DTPicker2 = new QDateEdit(tab);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    DTPicker2->setCalendarPopup(true);
    DTPicker2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker2->setGeometry(410, 26, 120, 24);
    const char *const opciones[] = {"+ 21", "+ 30", "+ 365"};
    for (int i = 0; i < 3; ++i) {
        auto *o = new QRadioButton(QString::fromLatin1(opciones[i]), tab);
        o->setObjectName(QStringLiteral("Option_fecha%1").arg(i + 1));
        o->setGeometry(540 + (i % 2) * 70, 8 + (i / 2) * 24, 66, 22);
        o->setChecked(i == 0);
        m_intervalos[i] = o;
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ponerRefuerzo();
        });
    }
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { ponerRefuerzo(); });
    etiqueta(tab, QStringLiteral("Certificado de Vacunación"), 8, 62);
    m_vacunas = new ModeloGrid(this);
    DataGrid2 = reja(tab, QStringLiteral("DataGrid2"), m_vacunas, QRect(8, 82, 678, 330));
    auto *image11 = boton(tab, QStringLiteral("Image11"), QString(), R::SinDobleClic, QStringLiteral("Registrar"),
                          QRect(8, 420, 100, 40));
    auto *image12 = boton(tab, QStringLiteral("Image12"), QStringLiteral("Eliminar la consulta actual"), R::Ninguno,
                          QStringLiteral("Vaciar"), QRect(116, 420, 100, 40));
    Image10 = boton(tab, QStringLiteral("Image10"), QStringLiteral("Imprimir Certficado"), R::Ninguno,
                    QStringLiteral("Certificado"), QRect(224, 420, 100, 40), false);
    connect(image11, &Boton_Imagen::clicked, this, [this] { registrarVacuna(); });
    connect(image12, &Boton_Imagen::clicked, this, [this] { vaciarListaVacunas(); });
    connect(Image10, &Boton_Imagen::clicked, this, [] { WindowRegistry::show(QStringLiteral("RPT_CertificadoVacunacion")); });
}

void Consulta::construirResultados(QWidget *tab)
{
    etiqueta(tab, QStringLiteral("Laboratorio de Análisis Veterinario"), 200, 8);
    etiqueta(tab, QStringLiteral("Tipo de Mascota"), 8, 36);
    auto *tm = new ComboEleccion(tab);
    Combo_tm = tm;
    Combo_tm->setObjectName(QStringLiteral("Combo_tm"));
    Combo_tm->setEditable(true);
    Combo_tm->setInsertPolicy(QComboBox::NoInsert);
    Combo_tm->setCompleter(nullptr); // what is typed stays as typed
    Combo_tm->addItems({QStringLiteral("Perro Adulto"), QStringLiteral("Perro Senil"), QStringLiteral("Cachorro"),
                        QStringLiteral("Felino Adulto"), QStringLiteral("Felino Senil")});
    Combo_tm->setCurrentIndex(-1);
    Combo_tm->setEditText(QString());
    Combo_tm->setGeometry(120, 32, 200, 24);
    // Only a pick from the list sets the ranges, never typing.
    connect(tm, &ComboEleccion::elegido, this, [this] { ponerRangos(); });

    auto *sstab = new QTabWidget(tab);
    sstab->setObjectName(QStringLiteral("SSTab1"));
    sstab->setGeometry(4, 62, 686, 412);

    auto panel = [&](const QString &frameName, const QString &titulo, int filas, const char *const *pruebas,
                     const char *const *unidades, const QString &caja, const QString &vi, const QString &vf,
                     std::vector<QLineEdit *> &cajas, std::vector<QLabel *> &bajos, std::vector<QLabel *> &altos,
                     int primeraUnidad, bool quimica) {
        auto *page = new QWidget;
        auto *frame = marco(page, frameName, QString(), QRect(2, 2, 676, 376));
        etiqueta(frame, QStringLiteral("PRUEBA"), 10, 6);
        etiqueta(frame, QStringLiteral("RESULTADOS"), 210, 6);
        etiqueta(frame, QStringLiteral("VALORES NORMALES"), 360, 6);
        etiqueta(frame, QStringLiteral("UNIDAD"), 560, 6);
        for (int r = 0; r < filas; ++r) {
            const int y = 26 + r * 21;
            auto *prueba = etiqueta(frame, QString::fromUtf8(pruebas[r]), 10, y + 3, 190);
            prueba->setObjectName(quimica ? (r == 5 ? QStringLiteral("Label83") : QStringLiteral("Label_prueba2_%1").arg(r))
                                          : QStringLiteral("Label_prueba_%1").arg(r));
            auto *e = new QLineEdit(frame);
            e->setObjectName(QStringLiteral("%1_%2").arg(caja).arg(r));
            e->setGeometry(210, y, 130, 20);
            pintar(e, Qt::white);
            e->installEventFilter(this);
            cajas.push_back(e);
            auto *bajo = etiqueta(frame, QStringLiteral("valor"), 360, y + 3, 80);
            bajo->setObjectName(QStringLiteral("%1_%2").arg(vi).arg(r));
            bajos.push_back(bajo);
            auto *alto = etiqueta(frame, QStringLiteral("valor"), 450, y + 3, 80);
            alto->setObjectName(QStringLiteral("%1_%2").arg(vf).arg(r));
            altos.push_back(alto);
            auto *unidad = etiqueta(frame, QString::fromLatin1(unidades[r]), 560, y + 3, 80);
            unidad->setObjectName(QStringLiteral("Label_unidad_%1").arg(primeraUnidad + r));
        }
        sstab->addTab(page, titulo);
    };
    panel(QStringLiteral("Frame14"), QStringLiteral("HEMATOLOGÍA"), RangosLaboratorio::filasHematologia,
          pruebasHematologia, unidadesHematologia, QStringLiteral("Text_resultados"), QStringLiteral("Label_VI"),
          QStringLiteral("Label_VF"), m_hematologia, m_viHematologia, m_vfHematologia, 0, false);
    panel(QStringLiteral("Frame15"), QStringLiteral("QUIMICA SANGUINEA"), RangosLaboratorio::filasQuimica,
          pruebasQuimica, unidadesQuimica, QStringLiteral("Text_resultados2"), QStringLiteral("Label_VI2"),
          QStringLiteral("Label_VF2"), m_quimica, m_viQuimica, m_vfQuimica, RangosLaboratorio::filasHematologia,
          true);
    sstab->setCurrentIndex(0);
}

// ---- loading, closing, clearing -------------------------------------------------

void Consulta::cargar()
{
    TextFechaConsulta->setDate(QDate::currentDate());
    DTPicker1->setDate(QDate::currentDate());
    ponerRefuerzo();
    TextHoraConsulta->setTime(QTime::currentTime());
    ToolbarFlag::set(false);
    resize(Twips::aPixeles(12000), Twips::aPixeles(9390));
    Twips::setTop(Twips::marco(*this), 650);
    Twips::setLeft(Twips::marco(*this), 1500);

    estado().mascota = 0;
    try {
        Modulo_Abrir::Abrir(QStringLiteral("recomendaciones"));
        if (sesion().Id_Mascota > 0)
            cargarMascota(Carga::Ventana, sesion().Id_Mascota);
        CargarRecordatorios();
        CargarVacunas();
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo cargar la mascota: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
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
            vaciarVacunas();
        }
        m_consultas = Modulo_Abrir::nuevo(Conexion);
        m_consultas->open(QStringLiteral("select * from consultas where idmascota=? order by nroconsulta"), {idMascota});

        const QString joins = QStringLiteral(
            " from mascotas m inner join razas r on m.idrazafk=r.idrazapk inner join especies e on "
            "m.idespeciefk=e.idespeciepk inner join propietarios p on p.cedulapk=m.cedulafk where m.idmascota=?");
        RecordsetPtr h = Modulo_Abrir::nuevo(Conexion);
        if (uso == Carga::Nuevo)
            h->open(QStringLiteral("select m.nombre as NOMBRE, m.chip as CHIP, m.color as COLOR, m.fnacimiento as "
                                   "FNACIMIENTO, p.direccionh as DIRECCION, m.sexo as SEXO, m.cedulafk as "
                                   "CEDULA_CLIENTE, r.raza as RAZA, e.especie as ESPECIE, p.nombre as NOMBRE_CLIENTE, "
                                   "p.tlfcasa as TLF_CLIENTE, p.email as EMAIL") +
                        joins,
                    {idMascota});
        else
            h->open(QStringLiteral("select m.placa as PLACA, m.nombre as NOMBRE, m.chip as CHIP, m.sexo as SEXO, "
                                   "m.color as COLOR, m.peso as PESO, m.fnacimiento as FNACIMIENTO, p.direccionh as "
                                   "DIRECCION, m.cedulafk as CEDULA_CLIENTE, r.raza as RAZA, e.especie as ESPECIE, "
                                   "p.nombre as NOMBRE_CLIENTE, p.apellido as APELLIDO_CLIENTE, p.tlfcasa as "
                                   "TLF_CLIENTE, p.email as EMAIL") +
                        joins,
                    {idMascota});
        // Without its breed, species or owner the animal has no header: the
        // load ends here, with no history and no number, so nothing is saved.
        if (h->eof())
            return false;
        auto texto = [&h](const char *columna) { return h->field(QString::fromLatin1(columna)).toString(); };
        v.emailCliente = texto("EMAIL");
        v.colorMascota = texto("COLOR");
        v.fnacimientoMascota = h->field(QStringLiteral("FNACIMIENTO")).toDate();
        v.direccionCliente = texto("DIRECCION");
        TextPaciente->setEditText(texto("NOMBRE"));
        TextChip->setText(texto("CHIP"));
        TextSexo->setText(texto("SEXO"));
        TextCedula->setText(texto("CEDULA_CLIENTE"));
        TextRaza->setText(texto("RAZA"));
        TextEspecie->setText(texto("ESPECIE"));
        TextNombrePro->setText(uso == Carga::Nuevo ? texto("NOMBRE_CLIENTE")
                                                   : texto("NOMBRE_CLIENTE") + QLatin1Char(' ') +
                                                         texto("APELLIDO_CLIENTE"));
        TextTelefono->setText(texto("TLF_CLIENTE"));
        Text_vete->setEditText(sesion().Nombre_Usuario);
        if (uso != Carga::Nuevo) {
            Text_fnaciemiento->setText(v.fnacimientoMascota.isValid() ? Conversiones::fechaBarras(v.fnacimientoMascota)
                                                                      : QString());
            // The age follows the held birth date even when the text did not change.
            mostrarEdad();
            Text_color_mascota->setText(v.colorMascota);
            Text_placa->setText(texto("PLACA"));
        }

        m_panelFotos->abrir(idMascota);
        Mostrar();
        // The laboratory tab follows the animal as the photo tab does.
        if (uso != Carga::Nuevo) {
            m_panelLab->abrir(idMascota);
            Mostrar_lab();
        }

        const int historia = HistoriaClinica::buscarOCrear(Conexion, idMascota);
        TextNum->setText(QString::number(historia));
        textConsulta->setText(QString::number(HistoriaClinica::numeroPropuesto(Conexion, historia)));
        v.modoModificar = 0;
        v.mascota = idMascota;
        CargarRecordatorios();
        return true;
    } catch (const DbError &e) {
        v.mascota = 0;
        TextNum->clear();
        textConsulta->clear();
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo cargar la mascota: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
        return false;
    }
}

void Consulta::Activar_Carga_Mascota()
{
    if (sesion().Id_Mascota > 0 && cargarMascota(Carga::Eleccion, sesion().Id_Mascota))
        return;
    try {
        CargarRecordatorios();
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo cargar la mascota: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
    }
}

void Consulta::nuevo()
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
    try {
        CargarRecordatorios();
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo cargar la mascota: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
    }
}

void Consulta::vaciarVacunas()
{
    RecordsetPtr borrar = Modulo_Abrir::nuevo(Conexion_Local);
    borrar->open(QStringLiteral("delete from rpt_vacunas"));
    CargarVacunas();
    Modulo_Abrir::Abrir(QStringLiteral("rpt_vacunas"));
}

void Consulta::CargarRecordatorios()
{
    // Without a history number the statement finds nothing.
    QVariant historia(QMetaType(QMetaType::Int));
    if (!TextNum->text().isEmpty())
        historia = int(Conversiones::numeroAlInicio(TextNum->text()));
    m_recordatorios->abrir(QStringLiteral("rs_general"), Conexion,
                           QStringLiteral("select idrecordatorio as CODIGO, nombre as Nombre, "
                                          "date_format(fecha2, '%d/%m/%Y') as Fecha_Actual, "
                                          "date_format(fecha, '%d/%m/%Y') as Fecha_Estimada, status as Status "
                                          "from recordatorios where idhistoria=? and lower(status)='por aplicar' "
                                          "order by idrecordatorio"),
                           {historia});
}

void Consulta::CargarVacunas()
{
    m_vacunas->abrir(QStringLiteral("rs_aux7"), Conexion_Local,
                     QStringLiteral("select vacuna as VACUNA, fecha as FECHA, fechav as FECHA_VENCIMIENTO "
                                    "from rpt_vacunas"));
}

void Consulta::limpiartodo()
{
    for (QLineEdit *e : {Text_peso_mascota, textConsulta})
        e->clear();
    for (QPlainTextEdit *t : {Sintomas, Diagnostico, Tratamiento, Indicaciones, Diagnostico2, Text_recomendaciones})
        t->clear();
    m_panelFotos->vaciarArea();
    Text13->clear();
    TextNum->clear();
    Text_vete->setEditText(QString());
    for (QLineEdit *e : {TextChip, TextSexo, TextCedula, TextRaza, TextEspecie, TextNombrePro, TextTelefono})
        e->clear();
    TextFechaConsulta->setDate(QDate::currentDate());
    TextHoraConsulta->setTime(QTime::currentTime());
    for (QLineEdit *e : m_hematologia)
        e->clear();
    for (QLineEdit *e : m_quimica)
        e->clear();
    Combo_tm->setEditText(QString());
    for (QPlainTextEdit *t : {Text_recipe, Text_motivo, Text_pcomplementarias})
        t->clear();
    m_enPantalla = 0;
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
    sesion().Cedula_Propietario = TextCedula->text();
    try {
        RecordsetPtr r = Modulo_Abrir::nuevo(Conexion);
        r->open(QStringLiteral("select m.idmascota, m.nombre from mascotas m inner join razas r on "
                               "m.idrazafk=r.idrazapk inner join especies e on m.idespeciefk=e.idespeciepk inner join "
                               "pedigri d on d.id_pedigri=m.pedigri where m.cedulafk=? and m.status='activo' "
                               "order by m.idmascota"),
                {sesion().Cedula_Propietario});
        // An owner without such animals keeps the list as it was.
        if (r->eof())
            return;
        const QString texto = TextPaciente->currentText();
        const QSignalBlocker guard(TextPaciente);
        TextPaciente->clear();
        for (; !r->eof(); r->moveNext())
            TextPaciente->addItem(r->field(QStringLiteral("nombre")).toString(), r->field(QStringLiteral("idmascota")));
        // The entry of the name shown stays current: leaving the box then is
        // not taken for a pick of the name typed.
        int actual = TextPaciente->findData(estado().mascota);
        if (actual < 0 || TextPaciente->itemText(actual) != texto)
            actual = TextPaciente->findText(texto, Qt::MatchExactly);
        TextPaciente->setCurrentIndex(actual);
        TextPaciente->setEditText(texto);
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo cargar la mascota: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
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

// ---- the age and the weight ----------------------------------------------------------

void Consulta::mostrarEdad()
{
    const QDate &nacimiento = estado().fnacimientoMascota;
    Text_edad_mascota->setText(nacimiento.isValid() ? Modulo_CalcularEdad::CalcularEdad(nacimiento) : QString());
}

void Consulta::normalizarPeso()
{
    QString t = Text_peso_mascota->text();
    if (t.contains('.'))
        Text_peso_mascota->setText(t.replace('.', ','));
}

// ---- the laboratory ranges ---------------------------------------------------------

void Consulta::ponerRangos()
{
    using namespace RangosLaboratorio;
    const int g = grupo(Combo_tm->currentText());
    auto poner = [g](std::vector<QLabel *> &labels, Panel panel, bool bajo) {
        for (int r = 0; r < int(labels.size()); ++r) {
            if (g < 0) {
                labels[r]->setText(QString());
                continue;
            }
            const Rango x = rango(panel, r, g);
            labels[r]->setText(QString::fromLatin1(bajo ? x.bajo : x.alto));
        }
    };
    poner(m_viHematologia, Panel::Hematologia, true);
    poner(m_vfHematologia, Panel::Hematologia, false);
    poner(m_viQuimica, Panel::Quimica, true);
    poner(m_vfQuimica, Panel::Quimica, false);
}

// ---- keys ----------------------------------------------------------------------------

bool Consulta::eventFilter(QObject *watched, QEvent *event)
try {
    if (event->type() == QEvent::FocusIn && watched == TextPaciente) {
        // Focus coming back from the box's own list is not entering the box.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            listarMascotas();
        return false;
    }
    if (event->type() == QEvent::FocusIn && watched == Text_vete) {
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            listarVeterinarios();
        return false;
    }
    if (event->type() == QEvent::FocusIn && watched == Combo1) {
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            listarVacunas();
        return false;
    }
    // A click on the application date sets the booster date again.
    if (watched == DTPicker1 && event->type() == QEvent::MouseButtonPress) {
        ponerRefuerzo();
        return false;
    }
    if (watched == Text_peso_mascota) {
        if (event->type() == QEvent::FocusOut)
            normalizarPeso();
        else if (event->type() == QEvent::KeyPress && esEnter(static_cast<QKeyEvent *>(event)))
            normalizarPeso();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);

    // The record's Enter chain: the key still reaches the box it was pressed in.
    for (size_t i = 0; i + 1 < m_cadena.size(); ++i)
        if (watched == m_cadena[i]) {
            if (esEnter(k))
                m_cadena[i + 1]->setFocus(Qt::TabFocusReason);
            return false;
        }

    // The result boxes: Enter goes down a row, Backspace in an empty box up
    // one, each within its own tab, selecting the whole text reached.
    for (auto *cajas : {&m_hematologia, &m_quimica}) {
        for (int r = 0; r < int(cajas->size()); ++r) {
            if (watched != (*cajas)[r])
                continue;
            QLineEdit *destino = nullptr;
            if (esEnter(k) && r + 1 < int(cajas->size()))
                destino = (*cajas)[r + 1];
            else if (k->key() == Qt::Key_Backspace && r > 0 && (*cajas)[r]->text().isEmpty())
                destino = (*cajas)[r - 1];
            if (destino) {
                destino->setFocus(Qt::TabFocusReason);
                destino->selectAll();
            }
            return false;
        }
    }
    return false;
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

// ---- saving ----------------------------------------------------------------------------

QString Consulta::textoGuardado(const QPlainTextEdit *box)
{
    return TextoMultilinea::guardado(box);
}

void Consulta::mostrarTexto(QPlainTextEdit *box, const QString &stored)
{
    TextoMultilinea::mostrar(box, stored);
}

std::optional<QList<QPair<QString, QVariant>>> Consulta::valoresDeCajas()
{
    // Every value is taken and converted before anything is written.
    const std::optional<double> peso = Conversiones::pesoConsulta(Text_peso_mascota->text());
    if (!peso) {
        Mensajes::MsgBox(QStringLiteral("El peso no es un número válido"), Mensajes::vbExclamation,
                         Mensajes::tituloPrograma);
        Text_peso_mascota->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    QList<QPair<QString, QVariant>> v;
    auto poner = [&v](const QString &columna, const QVariant &valor) { v.append({columna, valor}); };
    poner(QStringLiteral("nroconsulta"), int(Conversiones::numeroAlInicio(textConsulta->text())));
    poner(QStringLiteral("idhistoria"), int(Conversiones::numeroAlInicio(TextNum->text())));
    poner(QStringLiteral("tipoconsulta"), Option1->isChecked() ? QStringLiteral("Consulta") : QStringLiteral("emergecia"));
    poner(QStringLiteral("fecha"), TextFechaConsulta->date());
    poner(QStringLiteral("hora"), TextHoraConsulta->time());
    poner(QStringLiteral("sintomas"), textoGuardado(Sintomas));
    poner(QStringLiteral("diagnostico"), textoGuardado(Diagnostico));
    poner(QStringLiteral("tratamiento"), textoGuardado(Tratamiento));
    poner(QStringLiteral("idmascota"), estado().mascota);
    poner(QStringLiteral("diagnostico2"), textoGuardado(Diagnostico2));
    poner(QStringLiteral("indicaciones"), textoGuardado(Indicaciones));
    poner(QStringLiteral("veterinario"), sesion().Nombre_Usuario);
    for (int r = 0; r < int(m_hematologia.size()); ++r)
        poner(QStringLiteral("h%1").arg(r + 1), Conversiones::numeroAlInicio(m_hematologia[r]->text()));
    for (int r = 0; r < int(m_quimica.size()); ++r)
        poner(QStringLiteral("q%1").arg(r + 1), Conversiones::numeroAlInicio(m_quimica[r]->text()));
    poner(QStringLiteral("tipomascota"), Combo_tm->currentText());
    poner(QStringLiteral("recipe"), textoGuardado(Text_recipe));
    poner(QStringLiteral("motivo"), textoGuardado(Text_motivo));
    poner(QStringLiteral("pcomplementarias"), textoGuardado(Text_pcomplementarias));
    poner(QStringLiteral("peso"), *peso);
    poner(QStringLiteral("recomendacion"), textoGuardado(Text_recomendaciones));
    return v;
}

namespace {

// Writes the columns over the consultation of that key, which must still be
// there; inside the caller's transaction.
void escribirConsulta(int idConsulta, const QList<QPair<QString, QVariant>> &valores)
{
    RecordsetPtr r = Modulo_Abrir::nuevo(Conexion);
    r->open(QStringLiteral("select idconsulta from consultas where idconsulta=? for update"), {idConsulta});
    if (r->eof())
        throw DbError(0, QStringLiteral("la consulta ya no existe"));
    QStringList sets;
    QVariantList params;
    for (const auto &[columna, valor] : valores) {
        sets << columna + QStringLiteral("=?");
        params << valor;
    }
    params << idConsulta;
    RecordsetPtr u = Modulo_Abrir::nuevo(Conexion);
    u->open(QStringLiteral("update consultas set %1 where idconsulta=?").arg(sets.join(',')), params);
}

// The change of the consultation of that key, in one transaction, and the box
// that says how it went (a failure's text begins with `fallo`); false when
// nothing was written.
bool modificarConsulta(int idConsulta, const QList<QPair<QString, QVariant>> &valores, const QString &fallo)
{
    try {
        Transaccion t(Conexion);
        escribirConsulta(idConsulta, valores);
        t.commit();
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(fallo, e), Mensajes::vbCritical, Mensajes::tituloPrograma);
        return false;
    }
    Mensajes::MsgBox(QStringLiteral("La consulta ha sido modificada "), Mensajes::vbInformation,
                     Mensajes::tituloPrograma);
    return true;
}

} // namespace

void Consulta::guardar()
{
    if (TextNum->text().isEmpty() || textConsulta->text().isEmpty()) {
        Mensajes::MsgBox(QStringLiteral("Ha ocurrido un error, debe completar los campo en el formulario"),
                         Mensajes::vbInformation, Mensajes::tituloPrograma);
        return;
    }
    EstadoConsulta &v = estado();
    // The change writes the consultation on screen, by its key, wherever the
    // list stands; with none on screen the save adds a new one.
    if (v.modoModificar && m_enPantalla > 0) {
        if (Mensajes::MsgBox(QStringLiteral("¿Desea Modificar esta consulta?"), Mensajes::vbYesNo + Mensajes::vbQuestion,
                             QStringLiteral("Informacion del Sistema")) != Mensajes::vbYes) {
            v.modoModificar = 0;
            return;
        }
        const auto valores = valoresDeCajas();
        if (!valores)
            return;
        if (!modificarConsulta(m_enPantalla, *valores, QStringLiteral("No se pudo guardar la consulta: ")))
            return;
        limpiartodo();
        v.modoModificar = 0;
        return;
    }

    if (Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de querer guardar esta Consulta?"),
                         Mensajes::vbYesNo + Mensajes::vbQuestion, QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    auto valores = valoresDeCajas();
    if (!valores)
        return;
    try {
        Transaccion t(Conexion);
        // The number is taken again under the history's lock: the proposal
        // may have been taken by another workstation meanwhile.
        (*valores)[0].second = HistoriaClinica::tomarNumero(Conexion, (*valores)[1].second.toInt());
        FilaNueva::insertar(Conexion, QStringLiteral("consultas"), *valores);
        t.commit();
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo guardar la consulta: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
        return;
    }
    Mensajes::MsgBox(QStringLiteral("Nueva consulta agregada"), Mensajes::vbInformation, Mensajes::tituloPrograma);
    limpiartodo();
    v.modoModificar = 0;
}

// ---- stored consultations ---------------------------------------------------------

QVariantMap Consulta::valoresDe(const Recordset &r)
{
    QVariantMap m;
    for (const QString &c : r.columnNames())
        m.insert(c.toLower(), r.field(c));
    return m;
}

void Consulta::Mostrar_Consulta()
{
    limpiartodo();
    if (!m_consultas || !m_consultas->isOpen() || m_consultas->eof() || m_consultas->bof())
        return;
    mostrarValores(valoresDe(*m_consultas));
}

void Consulta::mostrarValores(const QVariantMap &c)
{
    EstadoConsulta &v = estado();
    try {
        RecordsetPtr h = Modulo_Abrir::nuevo(Conexion);
        h->open(QStringLiteral("select m.nombre as NOMBRE, m.chip as CHIP, m.peso as PESO, m.color as COLOR, "
                               "m.fnacimiento as FNACIMIENTO, p.direccionh as DIRECCION, m.sexo as SEXO, m.cedulafk "
                               "as CEDULA_CLIENTE, r.raza as RAZA, e.especie as ESPECIE, p.nombre as NOMBRE_CLIENTE, "
                               "p.apellido as APELLIDO_CLIENTE, p.tlfcasa as TLF_CLIENTE, p.email as EMAIL from "
                               "mascotas m inner join razas r on m.idrazafk=r.idrazapk inner join especies e on "
                               "m.idespeciefk=e.idespeciepk inner join propietarios p on p.cedulapk=m.cedulafk "
                               "where m.idmascota=?"),
                {v.mascota});
        if (h->eof())
            return;
        auto texto = [&h](const char *columna) { return h->field(QString::fromLatin1(columna)).toString(); };
        auto valor = [&c](const char *columna) { return c.value(QString::fromLatin1(columna)); };
        auto textoDe = [&valor](const char *columna) {
            const QVariant x = valor(columna);
            if (x.isNull())
                return QString();
            switch (x.metaType().id()) {
            case QMetaType::Double:
            case QMetaType::Float:
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                return Conversiones::general(x.toDouble());
            default:
                break;
            }
            // Decimal columns arrive as text with a point.
            bool esNumero = false;
            const double d = x.toString().toDouble(&esNumero);
            if (esNumero && QByteArray(columna) != "tipomascota")
                return Conversiones::general(d);
            return x.toString();
        };
        v.emailCliente = texto("EMAIL");
        v.colorMascota = texto("COLOR");
        v.fnacimientoMascota = h->field(QStringLiteral("FNACIMIENTO")).toDate();
        v.direccionCliente = texto("DIRECCION");

        TextPaciente->setEditText(texto("NOMBRE"));
        TextChip->setText(texto("CHIP"));
        TextSexo->setText(texto("SEXO"));
        TextCedula->setText(texto("CEDULA_CLIENTE"));
        TextRaza->setText(texto("RAZA"));
        TextEspecie->setText(texto("ESPECIE"));
        TextNombrePro->setText(texto("NOMBRE_CLIENTE") + QLatin1Char(' ') + texto("APELLIDO_CLIENTE"));
        TextTelefono->setText(texto("TLF_CLIENTE"));
        Text_vete->setEditText(valor("veterinario").toString());
        mostrarTexto(Text_recipe, valor("recipe").toString());
        Text_fnaciemiento->setText(v.fnacimientoMascota.isValid() ? Conversiones::fechaBarras(v.fnacimientoMascota)
                                                                  : QString());
        mostrarEdad();
        Text_peso_mascota->setText(textoDe("peso"));
        Text_color_mascota->setText(v.colorMascota);
        mostrarTexto(Text_motivo, valor("motivo").toString());
        mostrarTexto(Text_pcomplementarias, valor("pcomplementarias").toString());
        mostrarTexto(Text_recomendaciones, valor("recomendacion").toString());
        textConsulta->setText(textoDe("nroconsulta"));
        TextNum->setText(textoDe("idhistoria"));
        if (valor("tipoconsulta").toString() == QLatin1String("Consulta"))
            Option1->setChecked(true);
        else
            Option2->setChecked(true);
        if (const QDate f = valor("fecha").toDate(); f.isValid())
            TextFechaConsulta->setDate(f);
        if (const QTime t = valor("hora").toTime(); t.isValid())
            TextHoraConsulta->setTime(t);
        mostrarTexto(Sintomas, valor("sintomas").toString());
        mostrarTexto(Diagnostico, valor("diagnostico").toString());
        mostrarTexto(Diagnostico2, valor("diagnostico2").toString());
        mostrarTexto(Tratamiento, valor("tratamiento").toString());
        mostrarTexto(Indicaciones, valor("indicaciones").toString());
        for (int r = 0; r < int(m_hematologia.size()); ++r)
            m_hematologia[r]->setText(textoDe(QStringLiteral("h%1").arg(r + 1).toLatin1().constData()));
        for (int r = 0; r < int(m_quimica.size()); ++r)
            m_quimica[r]->setText(textoDe(QStringLiteral("q%1").arg(r + 1).toLatin1().constData()));
        // The ranges follow the group of the consultation shown.
        Combo_tm->setEditText(valor("tipomascota").toString());
        ponerRangos();

        // The photo list is read again and its first photo shown, as loading the animal does.
        m_panelFotos->abrir(v.mascota);
        m_panelFotos->mostrar();

        QVariant historia = valor("idhistoria");
        if (historia.isNull())
            historia = QVariant(QMetaType(QMetaType::Int));
        m_resumen->abrir(QStringLiteral("rs_aux6"), Conexion,
                         QStringLiteral("select nroconsulta, fecha, hora, diagnostico, diagnostico2, tratamiento "
                                        "from consultas where idhistoria=? order by nroconsulta"),
                         {historia});
        const char *const titulos[] = {"Nº de Consulta",         "Fecha",      "Hora", "Diagnostico Presuntivo",
                                       "Diagnostico Definitivo", "Tratamiento"};
        for (int i = 0; i < 6; ++i)
            m_resumen->setColumna(i, QString::fromUtf8(titulos[i]));
        m_enPantalla = valor("idconsulta").toInt();
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo mostrar la consulta: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
    }
}

void Consulta::paso(bool adelante)
{
    if (!m_consultas || !m_consultas->isOpen() || m_consultas->recordCount() == 0)
        return;
    if (adelante)
        m_consultas->moveNext();
    else
        m_consultas->movePrevious();
    const bool fuera = adelante ? m_consultas->eof() : m_consultas->bof();
    if (fuera) {
        if (adelante)
            m_consultas->moveLast();
        else
            m_consultas->moveFirst();
    }
    Mostrar_Consulta();
    if (fuera)
        estado().modoModificar = 1;
}

void Consulta::buscarNumero()
{
    const std::optional<double> n = Conversiones::numeroBuscado(TextBuscarNumero->text());
    if (!m_consultas || !m_consultas->isOpen() || m_consultas->recordCount() == 0)
        return;
    if (n) {
        for (m_consultas->moveFirst(); !m_consultas->eof(); m_consultas->moveNext()) {
            const QVariant nro = m_consultas->field(QStringLiteral("nroconsulta"));
            if (!nro.isNull() && nro.toDouble() == *n) {
                Mostrar_Consulta();
                return;
            }
        }
    }
    m_consultas->moveFirst();
    Mensajes::MsgBox(QStringLiteral("La mascota no tiene ese número de consulta"), Mensajes::vbCritical,
                     QStringLiteral("BUSQUEDA DE CONSULTA"));
}

void Consulta::buscar_consultas()
{
    const int idConsulta = sesion().Id_Consulta;
    try {
        // The hand-off may name another animal than the one in the window:
        // that one is loaded first, with its lists and reminders.
        if (sesion().Id_Mascota > 0 && sesion().Id_Mascota != estado().mascota) {
            limpiartodo();
            if (!cargarMascota(Carga::Eleccion, sesion().Id_Mascota))
                return;
        }
        limpiartodo();
        m_consultas = Modulo_Abrir::nuevo(Conexion);
        m_consultas->open(QStringLiteral("select * from consultas where idmascota=? order by fecha asc"),
                          {sesion().Id_Mascota});
        QVariantMap tomados;
        for (m_consultas->moveFirst(); !m_consultas->eof(); m_consultas->moveNext())
            if (m_consultas->field(QStringLiteral("idconsulta")).toInt() == idConsulta) {
                sesion().Id_Mascota = m_consultas->field(QStringLiteral("idmascota")).toInt();
                tomados = valoresDe(*m_consultas);
            }
        m_consultas->moveFirst();
        mostrarValores(tomados);
        if (tomados.isEmpty()) {
            // Nothing found: the animal's header and an empty consultation.
            Option2->setChecked(true);
            m_enPantalla = 0;
        }
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo mostrar la consulta: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
    }
}

void Consulta::modificar()
{
    if (TextNum->text().isEmpty() || textConsulta->text().isEmpty()) {
        Mensajes::MsgBox(QStringLiteral("Ha ocurrido un error, debe completar los campo en el formulario"),
                         Mensajes::vbInformation, Mensajes::tituloPrograma);
        return;
    }
    if (Mensajes::MsgBox(QStringLiteral("¿Desea Modificar esta consulta?"), Mensajes::vbYesNo + Mensajes::vbQuestion,
                         QStringLiteral("Informacion del Sistema")) != Mensajes::vbYes)
        return;
    const double numero = Conversiones::numeroAlInicio(textConsulta->text());
    int id = 0;
    if (m_consultas && m_consultas->isOpen()) {
        for (m_consultas->moveFirst(); !m_consultas->eof(); m_consultas->moveNext()) {
            const QVariant nro = m_consultas->field(QStringLiteral("nroconsulta"));
            const QVariant animal = m_consultas->field(QStringLiteral("idmascota"));
            if (!nro.isNull() && !animal.isNull() && nro.toDouble() == numero && animal.toInt() == estado().mascota) {
                id = m_consultas->field(QStringLiteral("idconsulta")).toInt();
                break;
            }
        }
        m_consultas->moveFirst();
    }
    if (!id) {
        Mensajes::MsgBox(QStringLiteral("La mascota no tiene ese número de consulta"), Mensajes::vbCritical,
                         QStringLiteral("BUSQUEDA DE CONSULTA"));
        return;
    }
    auto valores = valoresDeCajas();
    if (!valores)
        return;
    // Number, history and animal stay as stored.
    valores->erase(std::remove_if(valores->begin(), valores->end(),
                                  [](const QPair<QString, QVariant> &x) {
                                      return x.first == QLatin1String("nroconsulta") ||
                                             x.first == QLatin1String("idhistoria") ||
                                             x.first == QLatin1String("idmascota");
                                  }),
                   valores->end());
    if (modificarConsulta(id, *valores, QStringLiteral("No se pudo modificar la consulta: ")))
        limpiartodo();
}

void Consulta::eliminar()
{
    if (m_enPantalla <= 0) {
        Mensajes::MsgBox(QStringLiteral("Debe mostrar la consulta que desea eliminar"), Mensajes::vbExclamation,
                         QStringLiteral("Información del Sistema"));
        return;
    }
    if (Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
                         Mensajes::vbYesNo + Mensajes::vbQuestion, QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    try {
        RecordsetPtr r = Modulo_Abrir::nuevo(Conexion);
        r->open(QStringLiteral("delete from consultas where idconsulta=?"), {m_enPantalla});
        if (r->rowsAffected() != 1)
            throw DbError(0, QStringLiteral("la consulta ya no existe"));
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo eliminar la consulta: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
        return;
    }
    Mensajes::MsgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"), Mensajes::vbInformation,
                     QStringLiteral("Información del Sistema"));
    limpiartodo();
}

// ---- vaccinations and reminders ----------------------------------------------------------

FichaConsulta Consulta::ficha() const
{
    const EstadoConsulta &v = estado();
    FichaConsulta f;
    f.historia = TextNum->text();
    f.consulta = textConsulta->text();
    f.esConsulta = Option1->isChecked();
    f.fecha = TextFechaConsulta->date();
    f.hora = TextHoraConsulta->time();
    f.sintomas = textoGuardado(Sintomas);
    f.diagnostico = textoGuardado(Diagnostico);
    f.tratamiento = textoGuardado(Tratamiento);
    f.diagnostico2 = textoGuardado(Diagnostico2);
    f.indicaciones = textoGuardado(Indicaciones);
    f.paciente = TextPaciente->currentText();
    f.chip = TextChip->text();
    f.sexo = TextSexo->text();
    f.cedula = TextCedula->text();
    f.raza = TextRaza->text();
    f.especie = TextEspecie->text();
    f.propietario = TextNombrePro->text();
    f.telefono = TextTelefono->text();
    f.veterinario = Text_vete->currentText();
    f.recipe = textoGuardado(Text_recipe);
    f.recomendaciones = textoGuardado(Text_recomendaciones);
    f.color = v.colorMascota;
    f.direccion = v.direccionCliente;
    f.correo = v.emailCliente;
    f.nacimiento = v.fnacimientoMascota;
    f.peso = Text_peso_mascota->text();
    f.placa = Text_placa->text();
    f.edad = Text_edad_mascota->text();
    return f;
}

void Consulta::listarVacunas()
{
    const QString texto = Combo1->currentText();
    const QSignalBlocker guard(Combo1);
    Combo1->clear();
    Combo1->addItems(Vacunacion::vacunas());
    Combo1->setCurrentIndex(Combo1->findText(texto, Qt::MatchExactly));
    Combo1->setEditText(texto);
}

void Consulta::ponerRefuerzo()
{
    const int dias = m_intervalos[0]->isChecked() ? 21 : m_intervalos[1]->isChecked() ? 30 : 365;
    DTPicker2->setDate(Vacunacion::refuerzo(DTPicker1->date(), dias));
}

void Consulta::registrarVacuna()
{
    if (TextNum->text().isEmpty()) {
        Mensajes::MsgBox(QStringLiteral("Debe seleccionar una mascota"), Mensajes::vbCritical);
        return;
    }
    const std::optional<QString> vacuna = Vacunacion::descripcion(Combo1->currentText());
    if (!vacuna) {
        Mensajes::MsgBox(QStringLiteral("Debe seleccionar una vacuna"), Mensajes::vbCritical);
        return;
    }
    Image10->setEnabled(true);
    try {
        Vacunacion::registrar(ficha(), *vacuna, DTPicker1->date(), DTPicker2->date());
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo registrar la vacuna: "), e), Mensajes::vbCritical);
        try {
            CargarVacunas();
            CargarRecordatorios();
        } catch (const DbError &) {
            // The failure was just shown; the grids stay as they were.
        }
        return;
    }
    try {
        CargarVacunas();
        CargarRecordatorios();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
    Tratamiento->setPlainText(Tratamiento->toPlainText() + QStringLiteral(", ") + *vacuna);
}

void Consulta::vaciarListaVacunas()
{
    if (Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
                         Mensajes::vbYesNo + Mensajes::vbQuestion, QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    try {
        vaciarVacunas();
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo vaciar la lista de vacunas: "), e), Mensajes::vbCritical);
        return;
    }
    Mensajes::MsgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"), Mensajes::vbInformation,
                     QStringLiteral("Información del Sistema"));
}

void Consulta::marcarRecordatorio(const QModelIndex &index)
{
    const QVariant codigo = m_recordatorios->claveDeFila(index);
    if (codigo.isNull())
        return;
    if (Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de querer cambiar de status este recordatorio?"),
                         Mensajes::vbYesNo + Mensajes::vbQuestion, QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    try {
        switch (Vacunacion::marcarAplicado(codigo.toInt())) {
        case Vacunacion::Marca::YaAplicado:
            // The words say "eliminado" for a change of status.
            Mensajes::MsgBox(QStringLiteral("Ha sido eliminado este recordatorio"), Mensajes::vbInformation,
                             Mensajes::tituloPrograma);
            return;
        case Vacunacion::Marca::NoExiste:
            Mensajes::MsgBox(QStringLiteral("El recordatorio ya no existe"), Mensajes::vbExclamation,
                             Mensajes::tituloPrograma);
            break;
        case Vacunacion::Marca::Aplicado:
            Mensajes::MsgBox(QStringLiteral("Recordatorio eliminado"), Mensajes::vbInformation,
                             Mensajes::tituloPrograma);
            break;
        }
        CargarRecordatorios();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
}

// ---- printouts ------------------------------------------------------------------------------

void Consulta::imprimirRecipe()
{
    const FichaConsulta f = ficha();
    try {
        ImpresionConsulta::recipe(f);
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo preparar la impresión: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
        return;
    }
    sesion().Con_Recomendacion = !f.recomendaciones.isEmpty();
    WindowRegistry::show(QStringLiteral("RPT_Consulta_frm"));
}

void Consulta::imprimirHoja()
{
    try {
        ImpresionConsulta::hoja(ficha());
    } catch (const DbError &e) {
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo preparar la impresión: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
        return;
    }
    WindowRegistry::show(QStringLiteral("RPT_Recordatorios_frm"));
}

// ---- the grooming sheet -----------------------------------------------------------------------

void Consulta::imprimirPeluqueria()
{
    QList<QPair<QString, QVariant>> valores;
    for (int i = 0; i < int(m_servicios.size()); ++i)
        valores.append({QStringLiteral("p%1").arg(i + 1), m_servicios[i]->checkState() == Qt::Checked
                                                              ? QStringLiteral("SI")
                                                              : QStringLiteral("NO")});
    for (int i = 0; i < int(m_corte.size()); ++i)
        valores.append({QStringLiteral("t%1").arg(i + 1), m_corte[i]->text()});
    valores.append({QStringLiteral("t8"), Text13->text()});
    // The one staging row the start-up opened is overwritten; an empty table
    // gets its row at the first print.
    try {
        RecordsetPtr r = Modulo_Abrir::rs(QStringLiteral("rs_rpt_peluqueria"));
        if (!r || !r->isOpen() || r->recordCount() == 0) {
            FilaNueva::insertar(Conexion_Local, QStringLiteral("rpt_peluqueria"), valores);
            Modulo_Abrir::Abrir(QStringLiteral("rpt_peluqueria"));
        } else {
            if (r->eof() || r->bof())
                r->moveFirst();
            for (const auto &[columna, valor] : valores)
                r->setField(columna, valor);
            r->update();
        }
    } catch (const DbError &e) {
        if (RecordsetPtr r = Modulo_Abrir::rs(QStringLiteral("rs_rpt_peluqueria")); r && r->editing())
            r->cancelUpdate();
        Mensajes::MsgBox(conError(QStringLiteral("No se pudo preparar la impresión: "), e), Mensajes::vbCritical,
                         Mensajes::tituloPrograma);
        return;
    }
    WindowRegistry::show(QStringLiteral("RPT_Peluqueria"));
}

// ---- the owner, the animal and the veterinarian -------------------------------------------------

void Consulta::abrirPropietario()
{
    WindowRegistry::show(QStringLiteral("Add_Propietarios"));
    sesion().Cedula_Busqueda = TextCedula->text();
    WindowRegistry::invoke(QStringLiteral("Add_Propietarios"), QStringLiteral("busqueda_Rapida"));
    WindowRegistry::press(QStringLiteral("Add_Propietarios"), QStringLiteral("Command1"));
}

void Consulta::nuevaMascota()
{
    Module_variable &s = sesion();
    s.Cedula_Propietario = TextCedula->text();
    // The owner of exactly this number; without one the registry opens
    // without an owner, so no earlier owner's name travels with the number.
    s.Nombre_Propietario.clear();
    s.Apellido_Propietario.clear();
    if (!s.Cedula_Propietario.isEmpty()) {
        try {
            RecordsetPtr &r = Modulo_Abrir::rs(QStringLiteral("rs_general"));
            r = Modulo_Abrir::nuevo(Conexion);
            r->open(QStringLiteral("select cedulapk as CEDULA, nombre as NOMBRE, apellido as APELLIDO, ocupacion as "
                                   "OCUPACION, direccionh as DIRECCION_HAB, tlfcasa as TELF_CASA, tlftrabajo as "
                                   "TELF_TRAB, email as EMAIL, notas as NOTA from propietarios where cedulapk=?"),
                    {s.Cedula_Propietario});
            if (!r->eof()) {
                s.Cedula_Propietario = r->field(QStringLiteral("CEDULA")).toString();
                s.Nombre_Propietario = r->field(QStringLiteral("NOMBRE")).toString();
                s.Apellido_Propietario = r->field(QStringLiteral("APELLIDO")).toString();
            }
        } catch (const DbError &e) {
            Mensajes::mostrarError(e); // the registry opens without an owner
        }
    }
    WindowRegistry::show(QStringLiteral("Add_Mascota"));
}

void Consulta::actualizar()
{
    try {
        for (const char *t : {"propietarios", "mascotas", "razas", "especies"})
            Modulo_Abrir::Abrir(QString::fromLatin1(t));
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
}

void Consulta::listarVeterinarios()
{
    const QString texto = Text_vete->currentText();
    m_veterinarioMostrado = texto;
    const QSignalBlocker guard(Text_vete);
    Text_vete->clear();
    RecordsetPtr u = Modulo_Abrir::rs(QStringLiteral("rs_usuarios"));
    if (u && u->isOpen() && u->recordCount() > 0) {
        for (u->moveFirst(); !u->eof(); u->moveNext())
            if (u->field(QStringLiteral("nivel")).toString() == QLatin1String("Medico"))
                Text_vete->addItem(u->field(QStringLiteral("nombre_usuario")).toString());
        u->moveFirst();
    }
    // The entry of the name shown stays current, so that leaving the box is
    // not taken for a choice.
    Text_vete->setCurrentIndex(Text_vete->findText(texto, Qt::MatchExactly));
    Text_vete->setEditText(texto);
}

void Consulta::elegirVeterinario(int index)
{
    const QString nombre = Text_vete->itemText(index);
    auto volver = [this] {
        const QSignalBlocker guard(Text_vete);
        Text_vete->setCurrentIndex(Text_vete->findText(m_veterinarioMostrado, Qt::MatchExactly));
        Text_vete->setEditText(m_veterinarioMostrado);
    };
    RecordsetPtr u = Modulo_Abrir::rs(QStringLiteral("rs_usuarios"));
    if (!u || !u->isOpen() || u->recordCount() == 0) {
        volver();
        return;
    }
    int fila = -1;
    for (u->moveFirst(); !u->eof(); u->moveNext()) {
        const QVariant n = u->field(QStringLiteral("nombre_usuario"));
        if (!n.isNull() && n.toString() == nombre) {
            fila = u->position();
            break;
        }
    }
    u->moveFirst();
    if (fila < 0) {
        volver();
        return;
    }
    QString clave = Mensajes::InputBoxOculto(QStringLiteral("Contraseña de ") + nombre + QLatin1Char(':'),
                                            QStringLiteral("Seguridad del Sistema"));
    if (clave.isEmpty()) {
        volver();
        return;
    }
    u->moveTo(fila);
    const bool valida = Claves::coincide(clave, u->field(QStringLiteral("clave")).toString());
    clave.fill(QLatin1Char(' ')); // the typed password is not kept
    clave.clear();
    if (!valida) {
        u->moveFirst();
        Mensajes::MsgBox(QStringLiteral("La contraseña no es válida. Vuelva a intentarlo"), Mensajes::vbCritical,
                         QStringLiteral("Seguridad del Sistema"));
        volver();
        return;
    }
    Module_variable &s = sesion();
    s.Nombre_Usuario = u->field(QStringLiteral("nombre_usuario")).toString();
    s.Nivel_Usuario = u->field(QStringLiteral("nivel")).toString();
    s.Id_Usuario = u->field(QStringLiteral("id_usuario")).toInt();
    s.Dato1_Usuario = u->field(QStringLiteral("dato1")).toString();
    s.Dato2_Usuario = u->field(QStringLiteral("dato2")).toString();
    s.Profesion_Usuario = u->field(QStringLiteral("profesion")).toString();
    u->moveFirst();
    m_veterinarioMostrado = s.Nombre_Usuario;
    const QSignalBlocker guard(Text_vete);
    Text_vete->setEditText(s.Nombre_Usuario);
}
