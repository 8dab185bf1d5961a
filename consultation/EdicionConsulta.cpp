#include "EdicionConsulta.h"

#include "Conversiones.h"
#include "DbError.h"
#include "EstadoConsulta.h"
#include "GuardadoConsulta.h"
#include "HistorialConsultas.h"
#include "Mensajes.h"
#include "PestanaIdentificacion.h"
#include "RegistroConsulta.h"

#include <QLineEdit>
#include <algorithm>

namespace {

// The change of the consultation of that key and the box that says how it
// went (a failure names what was not done: `fallo`); false when nothing was
// written.
bool modificarConsulta(int idConsulta, const GuardadoConsulta::Valores &valores,
                       const QString &fallo)
{
    try {
        GuardadoConsulta::modificar(idConsulta, valores);
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(fallo, e);
        return false;
    }
    Mensajes::MsgBox(QStringLiteral("La consulta ha sido modificada "), Mensajes::vbInformation,
                     Mensajes::tituloPrograma);
    return true;
}

} // namespace

EdicionConsulta::EdicionConsulta(PestanaIdentificacion &identificacion, RegistroConsulta &registro,
                                 HistorialConsultas &historial, const Ventana &ventana)
    : m_id(identificacion), m_registro(registro), m_historial(historial), m_ventana(ventana)
{
}

bool EdicionConsulta::numerada() const
{
    if (!m_id.TextNum->text().isEmpty() && !m_id.textConsulta->text().isEmpty())
        return true;
    Mensajes::MsgBox(
        QStringLiteral("Ha ocurrido un error, debe completar los campo en el formulario"),
        Mensajes::vbInformation, Mensajes::tituloPrograma);
    return false;
}

void EdicionConsulta::guardar()
{
    if (!numerada())
        return;
    EstadoConsulta &v = EstadoConsulta::instance();
    // The change writes the consultation on screen, by its key, wherever the
    // list stands; with none on screen the save adds a new one.
    if (v.modoModificar && m_historial.enPantalla() > 0) {
        if (Mensajes::MsgBox(QStringLiteral("¿Desea Modificar esta consulta?"),
                             Mensajes::vbYesNo + Mensajes::vbQuestion,
                             QStringLiteral("Informacion del Sistema")) != Mensajes::vbYes) {
            v.modoModificar = 0;
            return;
        }
        const auto valores = m_registro.valores();
        if (!valores)
            return;
        const int id = m_historial.enPantalla();
        if (!modificarConsulta(id, *valores, QStringLiteral("No se pudo guardar la consulta")))
            return;
        // The change stays on screen as stored, still the one the next save changes.
        m_ventana.mostrarGuardada(id);
        return;
    }

    if (Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de querer guardar esta Consulta?"),
                         Mensajes::vbYesNo + Mensajes::vbQuestion,
                         QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    const auto valores = m_registro.valores();
    if (!valores)
        return;
    int id = 0;
    try {
        id = GuardadoConsulta::agregar(*valores);
    } catch (const DbError &e) {
        Mensajes::mostrarNoGuardado(
            QStringLiteral("No se pudo guardar la consulta"),
            QStringLiteral("No se sabe si la consulta quedó guardada (búsquela en el historial "
                           "antes de guardarla otra vez)"),
            e, Mensajes::tituloPrograma);
        return;
    }
    Mensajes::MsgBox(QStringLiteral("Nueva consulta agregada"), Mensajes::vbInformation,
                     Mensajes::tituloPrograma);
    // The visit stays on screen as stored: a browsed one that Modificar,
    // Eliminar and the next save act on, in the list Siguiente and Anterior walk.
    m_ventana.mostrarGuardada(id);
}

void EdicionConsulta::modificar()
{
    if (!numerada())
        return;
    if (Mensajes::MsgBox(QStringLiteral("¿Desea Modificar esta consulta?"),
                         Mensajes::vbYesNo + Mensajes::vbQuestion,
                         QStringLiteral("Informacion del Sistema")) != Mensajes::vbYes)
        return;
    const double numero = Conversiones::numeroAlInicio(m_id.textConsulta->text());
    const int id = m_historial.consultaDeNumero(numero, EstadoConsulta::instance().mascota);
    if (!id) {
        Mensajes::MsgBox(QStringLiteral("La mascota no tiene ese número de consulta"),
                         Mensajes::vbCritical, QStringLiteral("BUSQUEDA DE CONSULTA"));
        return;
    }
    auto valores = m_registro.valores();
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
    if (modificarConsulta(id, *valores, QStringLiteral("No se pudo modificar la consulta")))
        m_ventana.mostrarGuardada(id);
}

void EdicionConsulta::eliminar()
{
    if (m_historial.enPantalla() <= 0) {
        Mensajes::MsgBox(QStringLiteral("Debe mostrar la consulta que desea eliminar"),
                         Mensajes::vbExclamation, QStringLiteral("Información del Sistema"));
        return;
    }
    if (Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
                         Mensajes::vbYesNo + Mensajes::vbQuestion,
                         QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    try {
        GuardadoConsulta::eliminar(m_historial.enPantalla());
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("No se pudo eliminar la consulta"), e);
        return;
    }
    Mensajes::MsgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"),
                     Mensajes::vbInformation, QStringLiteral("Información del Sistema"));
    // A clean new visit, the list read again without the one deleted.
    m_ventana.nuevaVisita();
}
