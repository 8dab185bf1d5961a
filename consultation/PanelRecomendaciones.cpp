/*
 * Lets a catalogue recommendation be picked, edited and added to the consultation's
 * recommendations box. A pick reads the row by its key and fills two boxes, the short name and the
 * full text; the add button passes on only the text and returns the panel to searching. Nothing is
 * written to the catalogue here, so edits affect the consultation's box alone.
 */
#include "PanelRecomendaciones.h"

#include "DbError.h"
#include "FabricaControles.h"
#include "LecturaConsulta.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

PanelRecomendaciones::PanelRecomendaciones(QWidget *parent, QPlainTextEdit *recomendaciones)
    : PanelCatalogo(parent, {QStringLiteral("Frame_Recomendaciones"),
                             QStringLiteral("Recomendaciones"), QStringLiteral("Text_rbus"),
                             QStringLiteral("DataGrid4"), QStringLiteral(" RECOMENDACIÓN "),
                             &LecturaConsulta::buscarRecomendaciones, QStringLiteral("Command8"),
                             QStringLiteral("Command6"), QStringLiteral("Command9")}),
      m_recomendaciones(recomendaciones)
{
    Text_Rec_Sel = cajaElegida(QStringLiteral("Text_Rec_Sel"), enTwips(120, 3360, 6750, 315));
    FabricaControles::etiqueta(this, {}, QStringLiteral("Recomendación Seleccionada"),
                               enTwips(120, 3690, 4000, 255));
    Text4 = textoAgregado(QStringLiteral("Text4"), enTwips(120, 3960, 4815, 2415));
    auto *agregarBoton =
        FabricaControles::boton(this, QStringLiteral("Command5"), QStringLiteral("Agregar"),
                                enTwips(5280, 5400, 1455, 495));
    connect(agregarBoton, &QPushButton::clicked, this, [this] { agregar(); });
}

void PanelRecomendaciones::elegir(int clave)
{
    // Declared outside the try so that both boxes are filled only after a successful read; a
    // failed read or a deleted row leaves them as they were.
    std::optional<LecturaConsulta::Recomendacion> r;
    try {
        r = LecturaConsulta::recomendacion(clave);
    } catch (const DbError &e) {
        mostrarError(e);
        return;
    }
    if (!r)
        return; // deleted meanwhile
    Text_Rec_Sel->setText(r->recomendacion);
    // Stored line ends are reduced to a single \n before editing, so "a\r\nb" becomes "a\nb". The
    // replacement works on the local copy of the row.
    Text4->setPlainText(r->descripcion.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Text4->setFocus(Qt::OtherFocusReason);
}

void PanelRecomendaciones::agregar()
{
    // The description as edited, never the short name.
    agregarParrafo(m_recomendaciones, Text4->toPlainText());
    // Cleared only after the text has been handed over, since the editor is its only source.
    Text4->clear();
    Text_Rec_Sel->clear();
    volverABuscar();
}
