/*
 * Records vaccinations for the animal on screen and keeps the certificate grid in step with the
 * stored rows. The booster date follows from the application date and the chosen interval, and is
 * recomputed when either changes. A registration checks the animal and the vaccine, stores the
 * record, reads the certificate and reminder grids again and adds the vaccine to the treatment.
 * Emptying the list asks for confirmation, then deletes the certificate rows.
 */
#include "PestanaCertificado.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "PestanaRecordatorios.h"
#include "SelectorFecha.h"
#include "Vacunacion.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>

using namespace FabricaControles;
using R = Boton_Imagen::Relieve;

// The links are copied, but the widgets and the reminders tab they point to belong to others and
// must outlive this object.
PestanaCertificado::PestanaCertificado(QWidget *tab, const Vinculos &consulta, QObject *parent)
    : Guarded(parent), m_consulta(consulta)
{
    etiqueta(tab, {}, QStringLiteral("TIPO DE VACUNA"), QPoint(8, 8));
    // The name stays as typed.
    Combo1 = listaEscrita(new QComboBox(tab), QStringLiteral("Combo1"), QRect(8, 26, 260, 24));
    Cajas::sinColumna(Combo1);
    Combo1->installEventFilter(this);
    EntradaFoco::seguir();
    etiqueta(tab, {}, QStringLiteral("FECHA APLICACIÓN"), QPoint(280, 8));
    DTPicker1 = SelectorFecha::nuevo(tab, QStringLiteral("DTPicker1"), SelectorFecha::fechaInicial);
    DTPicker1->setGeometry(280, 26, 120, 24);
    DTPicker1->installEventFilter(this);
    etiqueta(tab, {}, QStringLiteral("FECHA REFUERZO"), QPoint(410, 8));
    DTPicker2 = SelectorFecha::nuevo(tab, QStringLiteral("DTPicker2"), SelectorFecha::fechaInicial);
    DTPicker2->setGeometry(410, 26, 120, 24);
    const char *const opciones[] = {"+ 21", "+ 30", "+ 365"};
    for (int i = 0; i < 3; ++i) {
        auto *o = new QRadioButton(QString::fromLatin1(opciones[i]), tab);
        o->setObjectName(QStringLiteral("Option_fecha%1").arg(i + 1));
        // Two buttons to a row: the first at (540, 8), the second at (610, 8), the third at (540,
        // 32).
        o->setGeometry(540 + (i % 2) * 70, 8 + (i / 2) * 24, 66, 22);
        // Checked before the signal is connected: otherwise the first button would call
        // ponerRefuerzo while m_intervalos is still unfilled.
        o->setChecked(i == 0);
        m_intervalos[i] = o;
        // Changing the interval emits toggled twice, for the button switched off and the one
        // switched on; only the latter sets the date.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ponerRefuerzo();
        });
    }
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { ponerRefuerzo(); });
    etiqueta(tab, {}, QStringLiteral("Certificado de Vacunación"), QPoint(8, 62));
    m_vacunas = new ModeloGrid(this);
    DataGrid2 =
        Busquedas::nuevaReja(tab, QStringLiteral("DataGrid2"), m_vacunas, QRect(8, 82, 678, 330));
    auto *image11 = botonImagen(tab, QStringLiteral("Image11"), QString(), R::SinDobleClic,
                                QStringLiteral("Registrar"), QRect(8, 420, 100, 40));
    auto *image12 =
        botonImagen(tab, QStringLiteral("Image12"), QStringLiteral("Eliminar la consulta actual"),
                    R::Ninguno, QStringLiteral("Vaciar"), QRect(116, 420, 100, 40));
    Image10 =
        botonImagen(tab, QStringLiteral("Image10"), QStringLiteral("Imprimir Certficado"),
                    R::Ninguno, QStringLiteral("Certificado"), QRect(224, 420, 100, 40), false);
    connect(image11, &Boton_Imagen::clicked, this, [this] { registrar(); });
    connect(image12, &Boton_Imagen::clicked, this, [this] { vaciarLista(); });
    connect(Image10, &Boton_Imagen::clicked, this,
            [] { WindowRegistry::show(QStringLiteral("RPT_CertificadoVacunacion")); });
}

// The try covers the whole function, so a DbError from reading the vaccines is shown here and does
// not escape into Qt's event loop. The event is then consumed; in the other cases it goes on to
// its widget.
bool PestanaCertificado::eventFilter(QObject *watched, QEvent *event)
try {
    if (event->type() == QEvent::FocusIn && watched == Combo1) {
        // The list is built again when the focus enters the box, not when it comes back to it.
        if (EntradaFoco::entra(Combo1, event))
            listarVacunas();
        return false;
    }
    // A click on the application date sets the booster date again.
    if (watched == DTPicker1 && event->type() == QEvent::MouseButtonPress)
        ponerRefuerzo();
    return false;
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void PestanaCertificado::listarVacunas()
{
    // Kept first because clear() also wipes what was typed in the box.
    const QString texto = Combo1->currentText();
    const QSignalBlocker guard(Combo1);
    Combo1->clear();
    Combo1->addItems(Vacunacion::vacunas());
    // A typed name missing from the list gives index -1, which selects nothing and empties the
    // edit text. The text is therefore put back last, after the index is set.
    Combo1->setCurrentIndex(Combo1->findText(texto, Qt::MatchExactly));
    Combo1->setEditText(texto);
}

void PestanaCertificado::ponerRefuerzo()
{
    // The days must match the labels given to the buttons in the constructor, in the same order.
    // Whatever is neither of the first two counts as 365.
    const int dias = m_intervalos[0]->isChecked() ? 21 : m_intervalos[1]->isChecked() ? 30 : 365;
    DTPicker2->setDate(Vacunacion::refuerzo(DTPicker1->date(), dias));
}

void PestanaCertificado::cargar()
{
    Vacunacion::abrirCertificado(*m_vacunas);
}

void PestanaCertificado::vaciar()
{
    // The deletion comes first so that both reads that follow see the emptied table; an error at
    // one step skips the rest.
    Vacunacion::vaciarCertificado();
    cargar();
    Vacunacion::releerCertificado();
}

void PestanaCertificado::registrar()
{
    if (m_consulta.historia->text().isEmpty()) {
        Mensajes::MsgBox(QStringLiteral("Debe seleccionar una mascota"), Mensajes::vbCritical);
        return;
    }
    // The description found for the typed text, not the text itself, is what gets stored and added
    // to the treatment.
    const std::optional<QString> vacuna = Vacunacion::descripcion(Combo1->currentText());
    if (!vacuna) {
        Mensajes::MsgBox(QStringLiteral("Debe seleccionar una vacuna"), Mensajes::vbCritical);
        return;
    }
    Image10->setEnabled(true);
    try {
        Vacunacion::registrar(m_consulta.ficha(), *vacuna, DTPicker1->date(), DTPicker2->date());
    } catch (const DbError &e) {
        Mensajes::MsgBox(Mensajes::textoFallo(QStringLiteral("No se pudo registrar la vacuna"), e),
                         Mensajes::vbCritical);
        // After a failed registration the grids are still read again, to show what the database
        // really holds. A second failure is swallowed so that the user sees one message.
        try {
            cargar();
            m_consulta.recordatorios->cargar();
        } catch (const DbError &) {
            // The failure was just shown; the grids stay as they were.
        }
        return;
    }
    // The vaccination is already stored at this point, so a failed reading is reported but does
    // not stop the vaccine from being added to the treatment.
    try {
        cargar();
        m_consulta.recordatorios->cargar();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
    QPlainTextEdit *tratamiento = m_consulta.tratamiento;
    // Appended after a comma: "Reposo" and the vaccine "Rabia" give "Reposo, Rabia".
    tratamiento->setPlainText(tratamiento->toPlainText() + QStringLiteral(", ") + *vacuna);
}

void PestanaCertificado::vaciarLista()
{
    // An answer other than yes, closing the question included, leaves the rows alone.
    if (Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
                         Mensajes::vbYesNo + Mensajes::vbQuestion,
                         QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    try {
        vaciar();
    } catch (const DbError &e) {
        Mensajes::MsgBox(
            Mensajes::textoFallo(QStringLiteral("No se pudo vaciar la lista de vacunas"), e),
            Mensajes::vbCritical);
        return;
    }
    // Reached only when the deletion and both readings have succeeded.
    Mensajes::MsgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"),
                     Mensajes::vbInformation, QStringLiteral("Información del Sistema"));
}
