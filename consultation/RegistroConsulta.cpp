/*
 * Moves one consultation between the boxes of the window's tabs and the forms other code takes:
 * the column map of a stored row, the column and value list a save writes, a FichaConsulta, and a
 * list of texts to compare. The animal's birth date and colour and the owner's address and e-mail
 * also sit in the shared EstadoConsulta, which mostrarCabecera() fills and ficha() reads. The
 * header therefore has to be shown before the animal's data and before a ficha is taken, or those
 * values belong to the animal shown earlier. Multi-line texts leave through guardado() and enter
 * through TextoMultilinea::mostrar(), which undo each other's line breaks.
 */
#include "RegistroConsulta.h"

#include "Cajas.h"
#include "Conversiones.h"
#include "EstadoConsulta.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "PestanaGeneral.h"
#include "PestanaIdentificacion.h"
#include "PestanaResultados.h"
#include "TextoMultilinea.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimeEdit>

using TextoMultilinea::guardado;

// Keeps the pointers and references it is given and neither creates nor deletes a widget, so the
// two boxes and the three tabs must outlive this object.
RegistroConsulta::RegistroConsulta(QComboBox *paciente, QDateEdit *fecha,
                                   PestanaIdentificacion &identificacion, PestanaGeneral &general,
                                   PestanaResultados &resultados)
    : TextPaciente(paciente), TextFechaConsulta(fecha), m_id(identificacion), m_general(general),
      m_resultados(resultados)
{
}

// The shared state is filled along with the boxes because ficha() later takes the address, e-mail,
// colour and birth date from there, and the first two go into no box here.
void RegistroConsulta::mostrarCabecera(const LecturaConsulta::Cabecera &h, bool conApellido)
{
    EstadoConsulta &v = EstadoConsulta::instance();
    v.emailCliente = h.email;
    v.colorMascota = h.color;
    v.fnacimientoMascota = h.nacimiento;
    v.direccionCliente = h.direccion;
    TextPaciente->setEditText(h.nombre);
    m_id.TextChip->setText(h.chip);
    m_id.TextSexo->setText(h.sexo);
    m_id.TextCedula->setText(h.cedula);
    m_id.TextRaza->setText(h.raza);
    m_id.TextEspecie->setText(h.especie);
    // For the owner Ana Pérez, conApellido true gives "Ana Pérez" and false gives "Ana".
    m_id.TextNombrePro->setText(conApellido ? h.nombreCliente + QLatin1Char(' ') + h.apellidoCliente
                                            : h.nombreCliente);
    m_id.TextTelefono->setText(h.telefono);
}

// Call it after mostrarCabecera() with the same header: the date's text comes from h, but the age
// is worked out from the held birth date that mostrarCabecera() sets. An invalid birth date
// empties the date box. With conPlaca false the tag box keeps the text it has.
void RegistroConsulta::mostrarDatosMascota(const LecturaConsulta::Cabecera &h, bool conPlaca)
{
    m_id.Text_fnaciemiento->setText(h.nacimiento.isValid() ? Conversiones::fechaBarras(h.nacimiento)
                                                           : QString());
    // The age follows the held birth date even when the text did not change.
    m_id.mostrarEdad();
    m_id.Text_color_mascota->setText(h.color);
    if (conPlaca)
        m_id.Text_placa->setText(h.placa);
}

// A column the map lacks reads as an invalid QVariant and becomes an empty text, so a short row
// empties boxes and does not fail. The date and time differ: without a valid value their boxes
// keep what they show.
void RegistroConsulta::mostrar(const QVariantMap &c)
{
    auto valor = [&c](const QString &columna) { return c.value(columna); };
    auto textoDe = [&valor](const QString &columna) {
        const QVariant x = valor(columna);
        if (x.isNull())
            return QString();
        // A number is formatted by Conversiones::general() and not by QVariant, so that it reads
        // as a person here types it: a stored 7.5 appears as "7,5".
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
        if (esNumero && columna != QLatin1String("tipomascota"))
            return Conversiones::general(d);
        return x.toString();
    };
    auto texto = [&valor](const char *columna) {
        return valor(QString::fromLatin1(columna)).toString();
    };

    PestanaIdentificacion &id = m_id;
    PestanaGeneral &g = m_general;
    id.Text_vete->setEditText(texto("veterinario"));
    id.Text_peso_mascota->setText(textoDe(QStringLiteral("peso")));
    id.textConsulta->setText(textoDe(QStringLiteral("nroconsulta")));
    id.TextNum->setText(textoDe(QStringLiteral("idhistoria")));
    // The comparison is exact, so a row with a null, empty or otherwise spelled type checks
    // Option2. One of the two buttons is thus set for whatever row is shown.
    if (texto("tipoconsulta") == QLatin1String("Consulta"))
        id.Option1->setChecked(true);
    else
        id.Option2->setChecked(true);
    if (const QDate f = valor(QStringLiteral("fecha")).toDate(); f.isValid())
        TextFechaConsulta->setDate(f);
    if (const QTime t = valor(QStringLiteral("hora")).toTime(); t.isValid())
        id.TextHoraConsulta->setTime(t);
    const struct
    {
        QPlainTextEdit *box;
        const char *columna;
    } textos[] = {{g.Text_recipe, "recipe"},
                  {g.Text_motivo, "motivo"},
                  {g.Text_pcomplementarias, "pcomplementarias"},
                  {g.Text_recomendaciones, "recomendacion"},
                  {g.Sintomas, "sintomas"},
                  {g.Diagnostico, "diagnostico"},
                  {g.Diagnostico2, "diagnostico2"},
                  {g.Tratamiento, "tratamiento"},
                  {g.Indicaciones, "indicaciones"}};
    for (const auto &t : textos)
        TextoMultilinea::mostrar(t.box, texto(t.columna));
    // The loops run over the boxes, whose index starts at 0, while the columns are numbered from
    // 1: box 0 shows h1 and box 15 shows h16.
    for (int r = 0; r < int(m_resultados.m_hematologia.size()); ++r)
        m_resultados.m_hematologia[r]->setText(textoDe(QStringLiteral("h%1").arg(r + 1)));
    for (int r = 0; r < int(m_resultados.m_quimica.size()); ++r)
        m_resultados.m_quimica[r]->setText(textoDe(QStringLiteral("q%1").arg(r + 1)));
    // The ranges follow the group of the consultation shown.
    m_resultados.Combo_tm->setEditText(texto("tipomascota"));
    // Setting the edit text from code does not raise the combo box's activated() signal, so the
    // ranges have to be refreshed by this call, after the group's text is in place.
    m_resultados.ponerRangos();
}

// Leaves alone the animal's name and its birth date, age, colour and tag boxes, as well as the
// values held in EstadoConsulta; a caller that changes animal has to show the new header and data
// itself.
void RegistroConsulta::limpiar()
{
    PestanaIdentificacion &id = m_id;
    PestanaGeneral &g = m_general;
    for (QLineEdit *e : {id.Text_peso_mascota, id.textConsulta, id.TextNum})
        e->clear();
    for (QPlainTextEdit *t :
         {g.Sintomas, g.Diagnostico, g.Tratamiento, g.Indicaciones, g.Diagnostico2,
          g.Text_recomendaciones, g.Text_recipe, g.Text_motivo, g.Text_pcomplementarias})
        t->clear();
    id.Text_vete->setEditText(QString());
    for (QLineEdit *e : {id.TextChip, id.TextSexo, id.TextCedula, id.TextRaza, id.TextEspecie,
                         id.TextNombrePro, id.TextTelefono})
        e->clear();
    TextFechaConsulta->setDate(QDate::currentDate());
    id.TextHoraConsulta->setTime(QTime::currentTime());
    m_resultados.limpiar();
}

// Checks run in a fixed order, the weight, then the blood count, then the chemistry, and stop at
// the first box refused, so the user gets one message at a time. With 16 and 15 laboratory boxes
// the finished list has 49 entries.
std::optional<GuardadoConsulta::Valores> RegistroConsulta::valores()
{
    PestanaIdentificacion &id = m_id;
    PestanaGeneral &g = m_general;
    // Every value is taken and converted before anything is written, and
    // each must fit its column and mean something: a box refused is shown
    // with the focus, the visit stays on screen to be mended.
    const auto rango = [](const char *columna) {
        // The limits come from the column's own definition in the database, narrowed by a minimum
        // of 0, because neither a weight nor a result can be negative.
        Esquema::Rango sinNegativos;
        sinNegativos.minimo = 0;
        return Esquema::rango(Modulo_Abrir::Conexion, QStringLiteral("consultas"),
                              QString::fromLatin1(columna))
            .y(sinNegativos);
    };
    QString peso = id.Text_peso_mascota->text();
    // Works on a copy: a weight typed as "4.5" is judged as "4,5" and the box itself is not
    // rewritten.
    peso.replace('.', ',');
    const std::optional<double> kilos = Cajas::numeroAdmitido(peso, rango("peso"));
    if (!kilos) {
        Mensajes::MsgBox(QStringLiteral("El peso no es un número válido"), Mensajes::vbExclamation,
                         Mensajes::tituloPrograma);
        Cajas::enfocar(id.Text_peso_mascota);
        return std::nullopt;
    }
    std::vector<double> hematologia, quimica;
    // The struct holds references, so the numbers pushed through p.valores land in the two vectors
    // declared above. One range is read per panel, from h1 and q1, and applied to the whole panel,
    // so the columns of a panel must share one definition.
    const struct
    {
        const std::vector<QLineEdit *> &cajas;
        std::vector<double> &valores;
        const char *columna;
    } paneles[] = {{m_resultados.m_hematologia, hematologia, "h1"},
                   {m_resultados.m_quimica, quimica, "q1"}};
    for (const auto &p : paneles) {
        const Esquema::Rango r = rango(p.columna);
        for (QLineEdit *caja : p.cajas) {
            const std::optional<double> n = Cajas::numeroAdmitido(caja->text(), r);
            if (!n) {
                // The arg() taking two texts fills %1 and %2 in a single pass; the number of
                // decimals then takes %3, the lowest marker left.
                Mensajes::MsgBox(QStringLiteral("El resultado \"%1\" debe ser un número %2, con %3 "
                                                "decimales a lo sumo")
                                     .arg(caja->accessibleName(), Cajas::textoRango(r))
                                     .arg(r.decimales),
                                 Mensajes::vbExclamation, Mensajes::tituloPrograma);
                Cajas::enfocar(caja);
                return std::nullopt;
            }
            // Appending in box order keeps position r tied to column r + 1 when the values are
            // named further down.
            p.valores.push_back(*n);
        }
    }
    GuardadoConsulta::Valores v;
    auto poner = [&v](const QString &columna, const QVariant &valor) {
        v.append({columna, valor});
    };
    poner(QStringLiteral("nroconsulta"),
          int(Conversiones::numeroAlInicio(id.textConsulta->text())));
    poner(QStringLiteral("idhistoria"), int(Conversiones::numeroAlInicio(id.TextNum->text())));
    // "emergecia" is the spelling the column holds and the tests expect; changing it here would
    // leave the rows already stored under another text.
    poner(QStringLiteral("tipoconsulta"),
          id.Option1->isChecked() ? QStringLiteral("Consulta") : QStringLiteral("emergecia"));
    poner(QStringLiteral("fecha"), TextFechaConsulta->date());
    poner(QStringLiteral("hora"), id.TextHoraConsulta->time());
    poner(QStringLiteral("sintomas"), guardado(g.Sintomas));
    poner(QStringLiteral("diagnostico"), guardado(g.Diagnostico));
    poner(QStringLiteral("tratamiento"), guardado(g.Tratamiento));
    // The animal comes from the window's own state and not from the session, which another window
    // may have changed since this one was opened.
    poner(QStringLiteral("idmascota"), EstadoConsulta::instance().mascota);
    poner(QStringLiteral("diagnostico2"), guardado(g.Diagnostico2));
    poner(QStringLiteral("indicaciones"), guardado(g.Indicaciones));
    // A save signs the visit with the logged-in user, whatever name the Text_vete box shows.
    poner(QStringLiteral("veterinario"), sesion().Nombre_Usuario);
    for (int r = 0; r < int(hematologia.size()); ++r)
        poner(QStringLiteral("h%1").arg(r + 1), hematologia[r]);
    for (int r = 0; r < int(quimica.size()); ++r)
        poner(QStringLiteral("q%1").arg(r + 1), quimica[r]);
    poner(QStringLiteral("tipomascota"), m_resultados.Combo_tm->currentText());
    poner(QStringLiteral("recipe"), guardado(g.Text_recipe));
    poner(QStringLiteral("motivo"), guardado(g.Text_motivo));
    poner(QStringLiteral("pcomplementarias"), guardado(g.Text_pcomplementarias));
    poner(QStringLiteral("peso"), *kilos);
    poner(QStringLiteral("recomendacion"), guardado(g.Text_recomendaciones));
    return v;
}

// Copies the texts as they stand, with no check: the weight may be something valores() would
// refuse, and the case numbers stay texts.
FichaConsulta RegistroConsulta::ficha() const
{
    const EstadoConsulta &v = EstadoConsulta::instance();
    const PestanaIdentificacion &id = m_id;
    const PestanaGeneral &g = m_general;
    FichaConsulta f;
    f.historia = id.TextNum->text();
    f.consulta = id.textConsulta->text();
    f.esConsulta = id.Option1->isChecked();
    f.fecha = TextFechaConsulta->date();
    f.hora = id.TextHoraConsulta->time();
    f.sintomas = guardado(g.Sintomas);
    f.diagnostico = guardado(g.Diagnostico);
    f.tratamiento = guardado(g.Tratamiento);
    f.diagnostico2 = guardado(g.Diagnostico2);
    f.indicaciones = guardado(g.Indicaciones);
    f.paciente = TextPaciente->currentText();
    f.chip = id.TextChip->text();
    f.sexo = id.TextSexo->text();
    f.cedula = id.TextCedula->text();
    f.raza = id.TextRaza->text();
    f.especie = id.TextEspecie->text();
    f.propietario = id.TextNombrePro->text();
    f.telefono = id.TextTelefono->text();
    f.veterinario = id.Text_vete->currentText();
    f.recipe = guardado(g.Text_recipe);
    f.recomendaciones = guardado(g.Text_recomendaciones);
    // These four come from the shared state and not from boxes, so they are those of the last
    // header shown.
    f.color = v.colorMascota;
    f.direccion = v.direccionCliente;
    f.correo = v.emailCliente;
    f.nacimiento = v.fnacimientoMascota;
    f.peso = id.Text_peso_mascota->text();
    f.placa = id.Text_placa->text();
    f.edad = id.Text_edad_mascota->text();
    return f;
}

// Two lists can be compared position by position because the order is fixed. With 16 and 15
// laboratory boxes there are 47 texts: 3 line boxes, 9 multi-line, 31 results and the last 4. The
// animal's and owner's boxes are left out.
QStringList RegistroConsulta::huella() const
{
    const PestanaIdentificacion &id = m_id;
    const PestanaGeneral &g = m_general;
    QStringList h;
    for (const QLineEdit *e : {id.Text_peso_mascota, id.textConsulta, id.TextNum})
        h << e->text();
    for (const QPlainTextEdit *t :
         {g.Sintomas, g.Diagnostico, g.Tratamiento, g.Indicaciones, g.Diagnostico2,
          g.Text_recomendaciones, g.Text_recipe, g.Text_motivo, g.Text_pcomplementarias})
        h << t->toPlainText();
    for (const auto *panel : {&m_resultados.m_hematologia, &m_resultados.m_quimica})
        for (const QLineEdit *e : *panel)
            h << e->text();
    h << m_resultados.Combo_tm->currentText() << id.Text_vete->currentText()
      << QString::number(id.Option1->isChecked())
      << TextFechaConsulta->date().toString(Qt::ISODate);
    return h;
}
