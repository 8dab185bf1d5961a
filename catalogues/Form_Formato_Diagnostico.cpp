/*
 * Takes the clerk from a search to a printed diagnosis sheet. An owner search fills the owners'
 * grid, and picking an owner lists that owner's animals in the second grid, which an animal search
 * fills directly. Picking an animal leaves its number in Id_Mascota_Diagnostico, the state
 * printing depends on: 0 or less means there is nothing to print. The two combos load their lists
 * as the focus enters them, and printing stages the sheet's row before the report window is
 * opened.
 */
#include "Form_Formato_Diagnostico.h"
#include "CatalogosDatos.h"

#include "BusquedaPropietarioMascota.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "DbError.h"
#include "DiagnosticoStaging.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "ListaCatalogo.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "Twips.h"
#include "UsuariosDatos.h"
#include "Utilidades.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace {

void falloBase(const DbError &e)
{
    Mensajes::mostrarError(e);
}

} // namespace

Form_Formato_Diagnostico::Form_Formato_Diagnostico(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("FORMATO DE DIAGNOSTICO DE PACIENTE"));
    // The searches read what they list by their own statements.
    resize(Twips::aPixeles(12020), Twips::aPixeles(9105));

    // Built before the other controls because its frame is the parent of the grids' area and of
    // the row under them.
    m_busqueda = std::make_unique<BusquedaPropietarioMascota>(
        this, QStringList{QStringLiteral("Cédula"), QStringLiteral("Nombre")},
        QStringList{QStringLiteral("Nombre Mascota"), QStringLiteral("Chip")});
    QGroupBox *frame1 = m_busqueda->marco;
    frame1->setObjectName(QStringLiteral("Frame1"));
    m_busqueda->marcoPropietario->setObjectName(QStringLiteral("Frame2"));
    m_busqueda->marcoMascota->setObjectName(QStringLiteral("Frame3"));

    m_frame4 = new QWidget(frame1);
    m_frame4->setObjectName(QStringLiteral("Frame4"));
    m_propietarios = new ModeloGrid(this);
    m_mascotas = new ModeloGrid(this);
    m_busqueda->ponerRejas(m_frame4, m_propietarios, m_mascotas);

    // The row under the grids: the chosen animal, the type, the veterinarian
    // and the print button.
    m_pie = new QWidget(frame1);
    (new QLabel(QStringLiteral("Mascota Seleccionada"), m_pie))->move(10, 4);
    TextNombrePro = new QLineEdit(m_pie);
    TextNombrePro->setObjectName(QStringLiteral("TextNombrePro"));
    TextNombrePro->setReadOnly(true);
    TextNombrePro->setGeometry(150, 0, 180, 24);
    (new QLabel(QStringLiteral("Tipo de Consulta"), m_pie))->move(345, 4);
    Combo_tipo_mascota = new QComboBox(m_pie);
    Combo_tipo_mascota->setObjectName(QStringLiteral("Combo_tipo_mascota"));
    Combo_tipo_mascota->setEditable(true);
    // What is typed here is staged in the motivo column, so that column sets the limit of the box;
    // Text_vete follows medico in the same way.
    Cajas::limitarAColumna(Combo_tipo_mascota, Modulo_Abrir::Conexion_Local,
                           QStringLiteral("rpt_formato_diagnositco"), QStringLiteral("motivo"));
    Combo_tipo_mascota->setGeometry(455, 0, 180, 24);
    (new QLabel(QStringLiteral("Veterinario:"), m_pie))->move(345, 36);
    Text_vete = new QComboBox(m_pie);
    Text_vete->setObjectName(QStringLiteral("Text_vete"));
    Text_vete->setEditable(true);
    Cajas::limitarAColumna(Text_vete, Modulo_Abrir::Conexion_Local,
                           QStringLiteral("rpt_formato_diagnositco"), QStringLiteral("medico"));
    Text_vete->setGeometry(455, 32, 180, 24);
    Command1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                               QStringLiteral("Imprimir"), m_pie);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(660, 0, 110, 56);
    // The rest is placed when the window gets its area (resizeEvent).

    Combo_tipo_mascota->installEventFilter(this);
    Text_vete->installEventFilter(this);
    EntradaFoco::seguir();
    m_busqueda->conectar(
        this, {.buscarPropietario = [this] { buscarPropietario(); },
               .buscarMascota = [this] { buscarMascota(); },
               .elegirPropietario = [this](const QModelIndex &i) { elegirPropietario(i); },
               .elegirMascota = [this](const QModelIndex &i) { elegirMascota(i); }});
    connect(Command1, &QPushButton::clicked, this, [this] { imprimir(); });

    Utilidades::Centrar_Formulario(*this);
    // Comes after the centring so that this top is the one that stands.
    Twips::setTop(Twips::marco(*this), 650);
}

void Form_Formato_Diagnostico::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    colocar();
}

void Form_Formato_Diagnostico::colocar()
{
    if (!m_pie)
        return; // still being built
    // The grids take what the window's inner area leaves them, so the row
    // under them is always shown whole.
    m_busqueda->colocar(*this);
    const QWidget &marco = *m_busqueda->marco;
    const int pie = 56;
    // The row's 56 pixels, a gap of 12 above it and 8 below are taken off first. In a frame 500
    // high the grids get 500 - 115 - 12 - 56 - 8 = 309, and the row starts at 115 + 309 + 12 = 436
    // and ends at 492.
    m_frame4->setGeometry(10, 115, marco.width() - 20, marco.height() - 115 - 12 - pie - 8);
    m_busqueda->colocarRejas(m_frame4->rect());
    m_pie->setGeometry(0, m_frame4->y() + m_frame4->height() + 12, marco.width(), pie);
}

// The whole body is a try block because filling a list can raise DbError, and an exception must
// not travel through Qt's event delivery. After a failure the error is shown and true is returned,
// so the combo does not get that event.
bool Form_Formato_Diagnostico::eventFilter(QObject *watched, QEvent *event)
try {
    if (event->type() == QEvent::FocusIn &&
        (watched == Combo_tipo_mascota || watched == Text_vete) &&
        EntradaFoco::entra(static_cast<QWidget *>(watched), event)) {
        if (watched == Combo_tipo_mascota)
            llenarTipos();
        else
            llenarVeterinarios();
    }
    // The event goes on after the filling, so the combo still takes the focus as usual.
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void Form_Formato_Diagnostico::buscarPropietario()
{
    const QString word = m_busqueda->Palabra->text();
    // An empty word detaches the grid from its rows instead of searching with it.
    if (word.isEmpty()) {
        m_propietarios->bind(nullptr);
        return;
    }
    // The owners whose key or name begins with the word.
    Busquedas::mostrar(*m_propietarios, QStringLiteral("propietarios"),
                       m_busqueda->BuscarPor->currentText(), word);
}

void Form_Formato_Diagnostico::buscarMascota()
{
    const QString word = m_busqueda->Palabra1->text();
    if (word.isEmpty()) {
        m_mascotas->bind(nullptr);
        return;
    }
    // The animals whose name or chip begins with the word.
    Busquedas::mostrar(*m_mascotas, QStringLiteral("mascotas"),
                       m_busqueda->BuscarPor1->currentText(), word);
}

void Form_Formato_Diagnostico::elegirPropietario(const QModelIndex &index)
{
    const QVariant cedula = m_propietarios->claveDeFila(index);
    if (cedula.isNull())
        return;
    // This shares the animals' grid with the search by name or chip: whichever ran last decides
    // what it lists.
    Busquedas::mostrar(*m_mascotas, QStringLiteral("mascotas_de_propietario"), QString(),
                       cedula.toString());
}

void Form_Formato_Diagnostico::elegirMascota(const QModelIndex &index)
{
    const QVariant id = m_mascotas->claveDeFila(index);
    if (id.isNull())
        return;
    // A key that is not a number becomes 0 here, which imprimir treats as no animal chosen.
    Id_Mascota_Diagnostico = id.toInt();
    if (Id_Mascota_Diagnostico <= 0)
        return;
    try {
        const std::optional<DiagnosticoStaging::Mascota> m =
            DiagnosticoStaging::mascota(Id_Mascota_Diagnostico);
        if (!m) {
            // An animal whose owner row is missing has no sheet to print.
            Id_Mascota_Diagnostico = 0;
            // The name goes together with the number, so the box does not show an animal that
            // cannot be printed.
            TextNombrePro->clear();
            return;
        }
        TextNombrePro->setText(m->nombre);
    } catch (const DbError &e) {
        falloBase(e);
    }
}

void Form_Formato_Diagnostico::llenarTipos()
{
    // Emptied before the read, so each entry starts with no text and a failed read leaves an empty
    // list rather than an old one. The error is shown by eventFilter.
    Combo_tipo_mascota->clear();
    Combo_tipo_mascota->setEditText(QString());
    Combo_tipo_mascota->addItems(ListaCatalogo::tiposConsulta.nombres());
    // Adding items to an empty combo makes Qt select the first one and show its text. Clearing it
    // again keeps a type the clerk never chose off the sheet.
    Combo_tipo_mascota->setEditText(QString());
}

void Form_Formato_Diagnostico::llenarVeterinarios()
{
    Text_vete->clear();
    Text_vete->setEditText(QString());
    Text_vete->addItems(UsuariosDatos::veterinarios());
    // Same reason as for the types: otherwise the first veterinarian in the list would appear as
    // chosen.
    Text_vete->setEditText(QString());
}

void Form_Formato_Diagnostico::imprimir()
{
    if (Id_Mascota_Diagnostico <= 0)
        return;
    try {
        // Only the number is passed for the animal: preparar reads its data again, so the sheet
        // carries what the server holds now, not the name shown in the box.
        if (!DiagnosticoStaging::preparar({Id_Mascota_Diagnostico, Text_vete->currentText(),
                                           Combo_tipo_mascota->currentText()}))
            return; // the animal or its owner is gone since the pick
    } catch (const DbError &e) {
        falloBase(e);
        // Leaving here keeps the report from opening on a row staged for an earlier sheet.
        return;
    }
    WindowRegistry::show(QStringLiteral("RPT_FormatoDiagnositco"));
}
