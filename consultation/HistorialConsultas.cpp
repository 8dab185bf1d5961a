/*
 * Keeps a recordset of one animal's consultations and uses its cursor as the browsing position.
 * Steps and searches move the cursor, then mostrarActual empties the window and passes the row to
 * mostrarValores, which fills the header, record, photos and summary. The key on screen is kept
 * apart from the cursor, because some searches return the cursor to the first row without changing
 * the display.
 */
#include "HistorialConsultas.h"

#include "Conversiones.h"
#include "DbError.h"
#include "EstadoConsulta.h"
#include "LecturaConsulta.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "PanelImagenes.h"
#include "PestanaIdentificacion.h"
#include "RegistroConsulta.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// Column names are lowered so that look-ups such as "idconsulta" work whatever case the server
// returns.
QVariantMap valoresDe(const Recordset &r)
{
    QVariantMap m;
    for (const QString &c : r.columnNames())
        m.insert(c.toLower(), r.field(c));
    return m;
}

void noSeMostro(const DbError &e)
{
    Mensajes::mostrarFallo(QStringLiteral("No se pudo mostrar la consulta"), e);
}

} // namespace

HistorialConsultas::HistorialConsultas(RegistroConsulta &registro,
                                       PestanaIdentificacion &identificacion, PanelImagenes *fotos,
                                       ModeloGrid *resumen, const Ventana &ventana, QObject *parent)
    : Guarded(parent), m_registro(registro), m_id(identificacion), m_fotos(fotos),
      m_resumen(resumen), m_ventana(ventana)
{
}

void HistorialConsultas::abrir(int idMascota)
{
    m_consultas = LecturaConsulta::consultas(idMascota, LecturaConsulta::Orden::PorNumero);
}

// The window is emptied before the row is checked, so an empty list leaves empty boxes rather than
// the previous consultation.
void HistorialConsultas::mostrarActual()
{
    m_ventana.limpiar();
    if (!m_consultas || !m_consultas->isOpen() || m_consultas->eof() || m_consultas->bof())
        return;
    mostrarValores(valoresDe(*m_consultas));
}

// The animal comes from EstadoConsulta, not from the values, so it must already be the loaded one.
// An empty map is accepted: its missing keys read as null, giving an empty summary and key 0.
void HistorialConsultas::mostrarValores(const QVariantMap &c)
{
    const int mascota = EstadoConsulta::instance().mascota;
    try {
        const std::optional<LecturaConsulta::Cabecera> h = LecturaConsulta::cabecera(mascota);
        if (!h)
            return;
        m_registro.mostrarCabecera(*h, true);
        m_registro.mostrarDatosMascota(*h, false);
        m_registro.mostrar(c);

        // The photo list is read again and its first photo shown, as loading the animal does.
        m_fotos->abrir(mascota);
        m_fotos->mostrar();

        LecturaConsulta::abrirResumen(*m_resumen, c.value(QStringLiteral("idhistoria")));
        // Set after the reads above, so a DbError in them leaves the earlier key in place.
        m_enPantalla = c.value(QStringLiteral("idconsulta")).toInt();
        if (m_ventana.mostrada)
            m_ventana.mostrada();
    } catch (const DbError &e) {
        noSeMostro(e);
    }
}

void HistorialConsultas::paso(bool adelante)
{
    if (!m_consultas || !m_consultas->isOpen() || m_consultas->recordCount() == 0)
        return;
    if (adelante)
        m_consultas->moveNext();
    else
        m_consultas->movePrevious();
    // Stepping forward from row 3 of 3 reaches the end; moveLast brings the cursor back to row 3,
    // which is shown again.
    const bool fuera = adelante ? m_consultas->eof() : m_consultas->bof();
    if (fuera) {
        if (adelante)
            m_consultas->moveLast();
        else
            m_consultas->moveFirst();
    }
    mostrarActual();
    if (fuera)
        EstadoConsulta::instance().modoModificar = 1;
}

// Searches by key in a freshly read list, so a row just stored can be found. When the key is
// absent the cursor returns to the first row and the display is not touched.
bool HistorialConsultas::mostrarGuardada(int idMascota, int idConsulta)
{
    abrir(idMascota);
    for (m_consultas->moveFirst(); !m_consultas->eof(); m_consultas->moveNext())
        if (m_consultas->field(QStringLiteral("idconsulta")).toInt() == idConsulta) {
            mostrarActual();
            EstadoConsulta::instance().modoModificar = 1;
            // mostrarValores tells a DbError itself instead of throwing it, so the outcome is
            // judged by the key on screen.
            return m_enPantalla == idConsulta;
        }
    m_consultas->moveFirst();
    return false;
}

void HistorialConsultas::buscarNumero()
{
    const std::optional<double> n = Conversiones::numeroBuscado(m_id.TextBuscarNumero->text());
    if (!m_consultas || !m_consultas->isOpen() || m_consultas->recordCount() == 0)
        return;
    if (n) {
        for (m_consultas->moveFirst(); !m_consultas->eof(); m_consultas->moveNext()) {
            const QVariant nro = m_consultas->field(QStringLiteral("nroconsulta"));
            // A null number would convert to 0 and match a search for 0, so it is ruled out first.
            // Comparing as doubles keeps 2.5 from being cut to 2.
            if (!nro.isNull() && nro.toDouble() == *n) {
                mostrarActual();
                return;
            }
        }
    }
    // Reached both when the text gives no number and when no row matches. The cursor goes back to
    // the first row because the loop may have left it past the end.
    m_consultas->moveFirst();
    Mensajes::MsgBox(QStringLiteral("La mascota no tiene ese número de consulta"),
                     Mensajes::vbCritical, QStringLiteral("BUSQUEDA DE CONSULTA"));
}

void HistorialConsultas::mostrarEntregada()
{
    Module_variable &s = sesion();
    const int idConsulta = s.Id_Consulta;
    try {
        // The hand-off may name another animal than the one in the window:
        // that one is loaded first, with its lists and reminders.
        if (s.Id_Mascota > 0 && s.Id_Mascota != EstadoConsulta::instance().mascota) {
            m_ventana.limpiar();
            if (!m_ventana.cargarMascota(s.Id_Mascota))
                return;
        }
        m_ventana.limpiar();
        m_consultas = LecturaConsulta::consultas(s.Id_Mascota, LecturaConsulta::Orden::PorFecha);
        QVariantMap tomados;
        // The loop runs to the end of the list, copying the matching row's values, since the
        // cursor moves on afterwards. The session's animal is taken from that row as well.
        for (m_consultas->moveFirst(); !m_consultas->eof(); m_consultas->moveNext())
            if (m_consultas->field(QStringLiteral("idconsulta")).toInt() == idConsulta) {
                s.Id_Mascota = m_consultas->field(QStringLiteral("idmascota")).toInt();
                tomados = valoresDe(*m_consultas);
            }
        m_consultas->moveFirst();
        mostrarValores(tomados);
        if (tomados.isEmpty()) {
            // Nothing found: the animal's header and an empty consultation.
            m_id.Option2->setChecked(true);
            m_enPantalla = 0;
        }
    } catch (const DbError &e) {
        noSeMostro(e);
    }
}

// Searches without touching the display. Both the number and the animal must match, and nulls are
// skipped because they would convert to 0.
int HistorialConsultas::consultaDeNumero(double numero, int idMascota)
{
    if (!m_consultas || !m_consultas->isOpen())
        return 0;
    int id = 0;
    for (m_consultas->moveFirst(); !m_consultas->eof(); m_consultas->moveNext()) {
        const QVariant nro = m_consultas->field(QStringLiteral("nroconsulta"));
        const QVariant animal = m_consultas->field(QStringLiteral("idmascota"));
        if (!nro.isNull() && !animal.isNull() && nro.toDouble() == numero &&
            animal.toInt() == idMascota) {
            id = m_consultas->field(QStringLiteral("idconsulta")).toInt();
            break;
        }
    }
    m_consultas->moveFirst();
    return id;
}
