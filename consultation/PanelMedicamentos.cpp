/*
 * Turns a catalogue pick and a typed dosage code into text for three boxes of the consultation.
 * Picking a row copies the medication's fields into the shared EstadoConsulta; Enter in the code
 * box joins them with the dose and the code's wording into an editable text. The add button then
 * sends that text, as edited, to the treatment and the indications, while the prescription gets a
 * separate entry built from the held fields. So the pick must come first, and the held fields must
 * stay unchanged until the text is added.
 */
#include "PanelMedicamentos.h"

#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EstadoConsulta.h"
#include "FabricaControles.h"
#include "LecturaConsulta.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

PanelMedicamentos::PanelMedicamentos(QWidget *parent, QPlainTextEdit *tratamiento,
                                     QPlainTextEdit *indicaciones, QPlainTextEdit *recipe)
    : PanelCatalogo(parent, {QStringLiteral("Frame_Tratamientos"), QStringLiteral("Medicamentos"),
                             QStringLiteral("Text_medicamentos"), QStringLiteral("DataGrid3"),
                             QStringLiteral(" MEDICAMENTO "), &LecturaConsulta::buscarMedicamentos,
                             QStringLiteral("Bton_aceptar"), QStringLiteral("Command2"),
                             QStringLiteral("Command7")}),
      m_tratamiento(tratamiento), m_indicaciones(indicaciones), m_recipe(recipe)
{
    using namespace FabricaControles;
    // The three target boxes come from the caller; only the panel's own boxes are created here, on
    // top of what the base class builds from the names and the search function passed to it.
    Text1 = cajaElegida(QStringLiteral("Text1"), enTwips(120, 3360, 4155, 315));
    etiqueta(this, {}, QStringLiteral("Medicamento Seleccionado"), enTwips(4380, 3360, 2500, 315));
    Text2 = caja(this, QStringLiteral("Text2"), enTwips(120, 3720, 1695, 375));
    etiqueta(this, {}, QStringLiteral("Tiempo"), enTwips(1920, 3720, 1500, 375));
    Text3 = textoAgregado(QStringLiteral("Text3"), enTwips(120, 4200, 4815, 2175));
    etiqueta(this, {}, QStringLiteral("Indicaciones"), enTwips(5040, 4200, 1800, 315));
    auto *agregarBoton = boton(this, QStringLiteral("Bton_Agregar"), QStringLiteral("Agregar"),
                               enTwips(5280, 5400, 1455, 495));

    // What the code box holds is composed into the treatment and the
    // prescription, which their columns bound.
    Cajas::sinColumna(Text2);

    connect(Text2, &QLineEdit::returnPressed, this, [this] { componer(); });
    connect(agregarBoton, &QPushButton::clicked, this, [this] { agregar(); });
}

QString PanelMedicamentos::dosis(const QString &codigo)
{
    // Counts the unbroken run of ASCII digits at the start: "10C" gives 2, "2C" gives 1, "C8"
    // gives 0.
    int digitos = 0;
    while (digitos < codigo.size() && codigo[digitos] >= QLatin1Char('0') &&
           codigo[digitos] <= QLatin1Char('9'))
        ++digitos;
    if (digitos >= 2)
        return codigo.left(digitos);
    // With fewer than two leading digits, a digit in second place means the first character is not
    // one, as in "C8", which is kept whole. Zero does not count here, so "C0" gives "C".
    if (codigo.size() >= 2 && codigo[1] >= QLatin1Char('1') && codigo[1] <= QLatin1Char('9'))
        return codigo.left(2);
    // left(1) of an empty code is empty, so no length check is needed.
    return codigo.left(1);
}

void PanelMedicamentos::elegir(int clave)
{
    EstadoConsulta &v = EstadoConsulta::instance();
    try {
        const std::optional<LecturaConsulta::Medicamento> m = LecturaConsulta::medicamento(clave);
        // Deleted meanwhile, or without its presentation: it cannot be picked.
        if (!m)
            return;
        // The held values are replaced only after the read has succeeded and found a row; a failed
        // or empty read leaves the previous pick whole.
        v.medicamentoSel = m->medicamento;
        v.indicacionSel = m->indicacion;
        v.presentacionSel = m->presentacion;
        v.tipoSel = m->tipo;
        v.cantidadSel = m->cantidad;
    } catch (const DbError &e) {
        mostrarError(e);
        return;
    }
    m_elegido = true;
    Text1->setText(v.medicamentoSel);
    Text2->setFocus(Qt::OtherFocusReason);
}

void PanelMedicamentos::componer()
{
    const EstadoConsulta &v = EstadoConsulta::instance();
    const QString codigo = Text2->text();
    // The wording of the code, walked from the first row wherever another
    // window left the shared recordset.
    const QString wording = LecturaConsulta::indicacionDeTiempo(codigo);
    // With a held name X, type TABLETA and code "2C", this gives X, a new line, a tab, "2
    // TABLETA", then the wording and the medication's own indication.
    Text3->setPlainText(v.medicamentoSel + QStringLiteral("\n\t") + dosis(codigo) +
                        QLatin1Char(' ') + v.tipoSel + QLatin1Char(' ') + wording +
                        QLatin1Char(' ') + v.indicacionSel);
    Text3->setFocus(Qt::OtherFocusReason);
}

void PanelMedicamentos::agregar()
{
    if (!m_elegido)
        return;
    const EstadoConsulta &v = EstadoConsulta::instance();
    const QString dosisTexto = Text3->toPlainText();
    agregarParrafo(m_tratamiento, dosisTexto);
    agregarParrafo(m_indicaciones, dosisTexto);
    const std::optional<double> cantidad = Conversiones::numero(v.cantidadSel);
    // The plural S needs a quantity that reads as a number above 1: "2" and TABLETA give "2
    // TABLETAS", while "1" or an unreadable quantity leaves the type as it is.
    const QString entrada = QStringLiteral("\t EN ") + v.presentacionSel + QStringLiteral(" DE ") +
                            v.cantidadSel + QLatin1Char(' ') + v.tipoSel +
                            (cantidad && *cantidad > 1 ? QStringLiteral("S") : QString());
    agregarParrafo(m_recipe, v.medicamentoSel + QStringLiteral("\n\n") + entrada);

    Text1->clear();
    Text2->clear();
    Text3->clear();
    volverABuscar();
}
