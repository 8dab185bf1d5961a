/*
 * Lays out the consultation's nine text boxes in a grid, moves the focus between them on Enter and
 * opens the two catalogue panels that add text to some of them. The boxes are created first,
 * because the Enter chain and the panels keep the pointers. Each panel writes directly into the
 * boxes it was given: the medication panel into three, the recommendations panel into one.
 */
#include "PestanaGeneral.h"

#include "FabricaControles.h"
#include "PanelMedicamentos.h"
#include "PanelRecomendaciones.h"
#include "Teclas.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

using namespace FabricaControles;
using R = Boton_Imagen::Relieve;

PestanaGeneral::PestanaGeneral(QWidget *tab, QObject *parent) : Guarded(parent)
{
    // Each row carries the address of a member pointer, so the loop both creates a box and stores
    // it in its member. A row's place in the table sets its place on the tab.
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
        // Three columns, filled row by row. The fifth box, Diagnostico2, has i = 4: column 1 and
        // row 1, so x = 236 and y = 154.
        const int x = 8 + (i % 3) * 228;
        const int y = 8 + (i / 3) * 146;
        // The labels hold accented letters and are read as UTF-8; the object names are plain
        // ASCII.
        etiqueta(tab, {}, QString::fromUtf8(c.label), QPoint(x, y));
        *c.box = multilinea(tab, QString::fromLatin1(c.name), c.limite, QRect(x, y + 18, 220, 116));
        (*c.box)->installEventFilter(this);
        ++i;
    }
    // Enter moves along the record's boxes in this order, ending at the recommendations.
    m_cadena = {Text_motivo, Sintomas,     Diagnostico, Text_pcomplementarias, Diagnostico2,
                Tratamiento, Indicaciones, Text_recipe, Text_recomendaciones};

    etiqueta(tab, {}, QStringLiteral("Agregar Medicamento"), QPoint(8, 450));
    auto *image16 =
        botonImagen(tab, QStringLiteral("Image16"), QStringLiteral("Agregar Medicamentos"),
                    R::SinDobleClic, QStringLiteral("+"), QRect(130, 442, 32, 32));
    etiqueta(tab, {}, QStringLiteral("Agregar Recomendación"), QPoint(200, 450));
    auto *image17 =
        botonImagen(tab, QStringLiteral("Image17"), QStringLiteral("Agregar Medicamentos"),
                    R::SinDobleClic, QStringLiteral("+"), QRect(340, 442, 32, 32));
    Image8 = botonImagen(tab, QStringLiteral("Image8"), QStringLiteral("Imprimir Recipe"),
                         R::SinDobleClic, QStringLiteral("Imprimir"), QRect(600, 442, 80, 32));

    // The medication panel lies over the recommendations panel when both are open.
    auto *recomendaciones = new PanelRecomendaciones(tab, Text_recomendaciones);
    // Created second, so it starts above the recommendations panel in the stacking order of the
    // tab.
    auto *medicamentos = new PanelMedicamentos(tab, Tratamiento, Indicaciones, Text_recipe);
    connect(image16, &Boton_Imagen::clicked, this, [medicamentos] { medicamentos->abrir(); });
    connect(image17, &Boton_Imagen::clicked, this, [recomendaciones, medicamentos] {
        recomendaciones->abrir();
        // Done after the recommendations panel has opened, so that opening it cannot leave it on
        // top of a medication panel in use.
        if (medicamentos->isVisible())
            medicamentos->raise();
    });
}

bool PestanaGeneral::eventFilter(QObject *watched, QEvent *event)
{
    // The key still reaches the box it was pressed in.
    if (event->type() != QEvent::KeyPress || !Teclas::esEnter(static_cast<QKeyEvent *>(event)))
        return false;
    // Stopping one short of the end leaves the last box without a successor, so Enter there does
    // not move the focus. In Diagnostico, i = 2, it moves to Text_pcomplementarias, although the
    // grid shows that box earlier.
    for (size_t i = 0; i + 1 < m_cadena.size(); ++i)
        if (watched == m_cadena[i]) {
            m_cadena[i + 1]->setFocus(Qt::TabFocusReason);
            break;
        }
    return false;
}
