/*
 * Builds the laboratory form, with one page per panel, and fills in the reference ranges for the
 * kind of animal picked. A single lambda in the constructor lays out both panels and pushes each
 * row's result box and range labels into parallel vectors. The row index is what ties everything
 * together: caption, unit, result box, low and high label and the entry in RangosLaboratorio all
 * share it. Picking a group runs ponerRangos over those vectors, while eventFilter uses the same
 * indices to move the focus up and down.
 */
#include "PestanaResultados.h"

#include "Cajas.h"
#include "ComboEleccion.h"
#include "FabricaControles.h"
#include "RangosLaboratorio.h"
#include "Teclas.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace FabricaControles;

namespace {

// Row r of this list goes with row r of the units and of the ranges, so a test cannot be moved or
// added in one place alone. The panel reads as many entries as filasHematologia says, and a
// shorter list would be read past its end.
const char *const pruebasHematologia[] = {"Globulos Blancos:",
                                          "Globulos Rojos:",
                                          "HGB:",
                                          "HCT:",
                                          "VCM:",
                                          "HCM:",
                                          "CMHC:",
                                          "Plaquetas:",
                                          "Dr Neutrofilos:",
                                          "Dr Linfoncitos:",
                                          "Dr Eosinofilos:",
                                          "Dr Monocitos:",
                                          "Da Neutrofilos:",
                                          "Da Linfoncitos:",
                                          "Da Eosinofilos:",
                                          "Da Monocitos:"};
const char *const unidadesHematologia[] = {"UL", "UL", "G/DL", "%", "FL", "PG", "%",  "UL",
                                           "%",  "%",  "%",    "%", "UL", "UL", "UL", "UL"};
// The same pairing by row holds here, with filasQuimica as the count. The captions end in " :",
// ":" or no colon at all, which the accessible name built below allows for.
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
const char *const unidadesQuimica[] = {"MG/DL", "UI/L",  "UI/L",  "UI/L",  "MG/DL",
                                       "MG/DL", "G/DL",  "G/DL",  "G/DL",  "MG/DL",
                                       "MG/DL", "MG/DL", "MG/DL", "MG/DL", "MG/DL"};

} // namespace

PestanaResultados::PestanaResultados(QWidget *tab, QObject *parent) : Guarded(parent)
{
    etiqueta(tab, {}, QStringLiteral("Laboratorio de Análisis Veterinario"), QPoint(200, 8));
    etiqueta(tab, {}, QStringLiteral("Tipo de Mascota"), QPoint(8, 36));
    // Kept under its own type because the elegido signal belongs to ComboEleccion, while Combo_tm
    // is a plain QComboBox pointer.
    auto *tm = new ComboEleccion(tab);
    Combo_tm = listaEscrita(tm, QStringLiteral("Combo_tm"),
                            QRect(120, 32, 200, 24)); // what is typed stays as typed
    Combo_tm->addItems({QStringLiteral("Perro Adulto"), QStringLiteral("Perro Senil"),
                        QStringLiteral("Cachorro"), QStringLiteral("Felino Adulto"),
                        QStringLiteral("Felino Senil")});
    // Adding items to an empty combo makes the first one current. Without this, the form would
    // open with "Perro Adulto" already chosen.
    Combo_tm->setCurrentIndex(-1);
    Combo_tm->setEditText(QString());
    Cajas::limitarAColumna(Combo_tm, QStringLiteral("consultas"), QStringLiteral("tipomascota"));
    // Only a pick from the list sets the ranges, never typing.
    connect(tm, &ComboEleccion::elegido, this, [this] { ponerRangos(); });

    auto *sstab = new QTabWidget(tab);
    sstab->setObjectName(QStringLiteral("SSTab1"));
    sstab->setGeometry(4, 62, 686, 412);

    // The three vectors are passed by reference and receive one entry per row, in row order.
    // primeraUnidad is the number the panel's unit labels start from.
    auto panel = [&](const QString &frameName, const QString &titulo, int filas,
                     const char *const *pruebas, const char *const *unidades,
                     const QString &nombreCaja, const QString &vi, const QString &vf,
                     std::vector<QLineEdit *> &cajas, std::vector<QLabel *> &bajos,
                     std::vector<QLabel *> &altos, int primeraUnidad, bool quimica) {
        // Created without a parent; addTab hands the page over to the tab widget, which then owns
        // it.
        auto *page = new QWidget;
        auto *frame = marco(page, frameName, QString(), QRect(2, 2, 676, 376));
        etiqueta(frame, {}, QStringLiteral("PRUEBA"), QPoint(10, 6));
        etiqueta(frame, {}, QStringLiteral("RESULTADOS"), QPoint(210, 6));
        etiqueta(frame, {}, QStringLiteral("VALORES NORMALES"), QPoint(360, 6));
        etiqueta(frame, {}, QStringLiteral("UNIDAD"), QPoint(560, 6));
        for (int r = 0; r < filas; ++r) {
            // Rows are 21 pixels apart. The sixteenth starts at 26 + 15 * 21 = 341 and its box
            // ends at 361, inside the frame's height of 376.
            const int y = 26 + r * 21;
            // The sixth chemistry caption breaks the numbering: row 5 is named Label83, between
            // Label_prueba2_4 and Label_prueba2_6.
            const QString nombrePrueba = quimica
                                             ? (r == 5 ? QStringLiteral("Label83")
                                                       : QStringLiteral("Label_prueba2_%1").arg(r))
                                             : QStringLiteral("Label_prueba_%1").arg(r);
            auto *prueba = etiqueta(frame, nombrePrueba, QString::fromUtf8(pruebas[r]),
                                    QPoint(10, y + 3), 190);
            auto *e = caja(frame, QStringLiteral("%1_%2").arg(nombreCaja).arg(r),
                           QRect(210, y, 130, 20), Caja::Blanca);
            Cajas::sinColumna(e); // a number
            // The test the result is of, for the window's messages: its caption's words, without
            // the caption's colon.
            QString nombre = prueba->text().trimmed();
            // "Glucosa :" loses its colon and then the space before it, leaving "Glucosa". A
            // caption without a colon, such as "Fosfatasa Alcalina (AL)", stays whole.
            if (nombre.endsWith(QLatin1Char(':')))
                nombre = nombre.chopped(1).trimmed();
            e->setAccessibleName(nombre);
            e->installEventFilter(this);
            cajas.push_back(e);
            // The word "valor" stands in both range labels until ponerRangos first replaces it.
            bajos.push_back(etiqueta(frame, QStringLiteral("%1_%2").arg(vi).arg(r),
                                     QStringLiteral("valor"), QPoint(360, y + 3), 80));
            altos.push_back(etiqueta(frame, QStringLiteral("%1_%2").arg(vf).arg(r),
                                     QStringLiteral("valor"), QPoint(450, y + 3), 80));
            // Unit labels are numbered on from one panel to the next: haematology starts at 0 and
            // chemistry at filasHematologia, so no name occurs twice.
            etiqueta(frame, QStringLiteral("Label_unidad_%1").arg(primeraUnidad + r),
                     QString::fromLatin1(unidades[r]), QPoint(560, y + 3), 80);
        }
        sstab->addTab(page, titulo);
    };
    panel(QStringLiteral("Frame14"), QStringLiteral("HEMATOLOGÍA"),
          RangosLaboratorio::filasHematologia, pruebasHematologia, unidadesHematologia,
          QStringLiteral("Text_resultados"), QStringLiteral("Label_VI"), QStringLiteral("Label_VF"),
          m_hematologia, m_viHematologia, m_vfHematologia, 0, false);
    panel(QStringLiteral("Frame15"), QStringLiteral("QUIMICA SANGUINEA"),
          RangosLaboratorio::filasQuimica, pruebasQuimica, unidadesQuimica,
          QStringLiteral("Text_resultados2"), QStringLiteral("Label_VI2"),
          QStringLiteral("Label_VF2"), m_quimica, m_viQuimica, m_vfQuimica,
          RangosLaboratorio::filasHematologia, true);
    sstab->setCurrentIndex(0);
}

void PestanaResultados::ponerRangos()
{
    using namespace RangosLaboratorio;
    // grupo turns the text into the group's index; a negative result means the text names no
    // group.
    const int g = grupo(Combo_tm->currentText());
    auto poner = [g](std::vector<QLabel *> &labels, Panel panel, bool bajo) {
        // The count comes from the labels themselves, so the rows asked of rango are the rows that
        // were built. With no group, each label is blanked and rango is never called with a
        // negative index.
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

void PestanaResultados::limpiar()
{
    for (QLineEdit *e : m_hematologia)
        e->clear();
    for (QLineEdit *e : m_quimica)
        e->clear();
    // Clears the combo's edit text without choosing another item. A later ponerRangos reads
    // currentText, which for an editable combo is this text.
    Combo_tm->setEditText(QString());
}

bool PestanaResultados::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast is valid only because other event types have already been turned away above.
    auto *k = static_cast<QKeyEvent *>(event);
    // Each panel's chain stays within its own tab, selecting the whole text reached.
    for (auto *cajas : {&m_hematologia, &m_quimica}) {
        for (int r = 0; r < int(cajas->size()); ++r) {
            if (watched != (*cajas)[r])
                continue;
            // Stays null at the ends of a chain: Enter in the last box and Backspace in the first
            // one move nothing.
            QLineEdit *destino = nullptr;
            // The filter runs before the box acts on the key, so the text tested is the one from
            // before the deletion. Backspace on a single character only removes it; a second
            // press, now in an empty box, moves up.
            if (Teclas::esEnter(k) && r + 1 < int(cajas->size()))
                destino = (*cajas)[r + 1];
            else if (k->key() == Qt::Key_Backspace && r > 0 && (*cajas)[r]->text().isEmpty())
                destino = (*cajas)[r - 1];
            if (destino) {
                destino->setFocus(Qt::TabFocusReason);
                destino->selectAll();
            }
            // The box was found, so the search ends. The key still goes on to the box it was
            // pressed in, even when the focus has moved.
            return false;
        }
    }
    return false;
}
