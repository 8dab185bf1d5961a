/*
 * Shows the pending reminders of the history whose number stands in a box owned elsewhere, and
 * lets a pick in the grid mark one as applied. The pick reaches marcar, which asks first, has
 * Vacunacion make the change, and then calls cargar to read the grid again. The history box is
 * read at each load, so it must outlive this object.
 */
#include "PestanaRecordatorios.h"

#include "Busquedas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FabricaControles.h"
#include "FilaElegida.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Vacunacion.h"

#include <QLineEdit>
#include <QTableView>

using namespace FabricaControles;

PestanaRecordatorios::PestanaRecordatorios(QWidget *tab, const QLineEdit *historia, QObject *parent)
    : Guarded(parent), m_historia(historia)
{
    etiqueta(tab, {}, QStringLiteral("Recordatorios"), QPoint(8, 8));
    // The model has to exist before the grid is built on it; this object is its parent and frees
    // it.
    m_recordatorios = new ModeloGrid(this);
    DataGrid1 = Busquedas::nuevaReja(tab, QStringLiteral("DataGrid1"), m_recordatorios,
                                     QRect(8, 28, 678, 380));
    FilaElegida::alElegir(DataGrid1, this, [this](const QModelIndex &i) { marcar(i); });
    Image9 = botonImagen(tab, QStringLiteral("Image9"), QStringLiteral("Imprimir Consulta"),
                         Boton_Imagen::Relieve::SinDobleClic, QStringLiteral("Imprimir"),
                         QRect(8, 420, 100, 40));
}

void PestanaRecordatorios::cargar()
{
    // Without a history number the statement finds nothing.
    QVariant historia(QMetaType(QMetaType::Int));
    // An empty box leaves the variant a null of type Int, which is not the same as asking for
    // history 0.
    if (!m_historia->text().isEmpty())
        historia = int(Conversiones::numeroAlInicio(m_historia->text()));
    Vacunacion::abrirRecordatorios(*m_recordatorios, historia);
}

void PestanaRecordatorios::marcar(const QModelIndex &index)
{
    // A row without a key names no reminder, so the pick ends before any question is asked.
    const QVariant codigo = m_recordatorios->claveDeFila(index);
    if (codigo.isNull())
        return;
    if (Mensajes::MsgBox(
            QStringLiteral(" ¿Esta usted seguro de querer cambiar de status este recordatorio?"),
            Mensajes::vbYesNo + Mensajes::vbQuestion,
            QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    try {
        switch (Vacunacion::marcarAplicado(codigo.toInt())) {
        case Vacunacion::Marca::YaAplicado:
            // The words say "eliminado" for a change of status.
            Mensajes::MsgBox(QStringLiteral("Ha sido eliminado este recordatorio"),
                             Mensajes::vbInformation, Mensajes::tituloPrograma);
            // Nothing was changed here, so the grid is not read again; the other two outcomes go
            // on to cargar.
            return;
        case Vacunacion::Marca::NoExiste:
            Mensajes::MsgBox(QStringLiteral("El recordatorio ya no existe"),
                             Mensajes::vbExclamation, Mensajes::tituloPrograma);
            break;
        case Vacunacion::Marca::Aplicado:
            Mensajes::MsgBox(QStringLiteral("Recordatorio eliminado"), Mensajes::vbInformation,
                             Mensajes::tituloPrograma);
            break;
        }
        // Kept inside the try because cargar can raise DbError too; a failed reload is then
        // reported just like a failed update.
        cargar();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
}
