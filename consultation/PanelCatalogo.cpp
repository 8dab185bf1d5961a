/*
 * Builds a hidden search panel whose names, captions and query come from a Forma. Each change of
 * the search text runs the query into the grid's model, and a click or Enter on a row passes its
 * key to the derived class through elegir. The protected helpers let that class create its own
 * boxes, append a paragraph to a text and return to the search.
 */
#include "PanelCatalogo.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "DbError.h"
#include "FabricaControles.h"
#include "FilaElegida.h"
#include "FormatoGrid.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Twips.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

PanelCatalogo::PanelCatalogo(QWidget *parent, const Forma &forma)
    : Guarded(forma.titulo, parent), m_forma(forma)
{
    setObjectName(forma.frame);
    Marcos::cubrir(*this); // shown over the consultation's tabs
    m_palabra = FabricaControles::caja(this, forma.palabra, enTwips(120, 480, 6735, 375));
    Cajas::sinColumna(m_palabra); // a word searched for

    m_modelo = new ModeloGrid(this);
    m_grid = Busquedas::nuevaReja(this, forma.grid, m_modelo, enTwips(120, 960, 6735, 2295));

    m_aceptar = FabricaControles::boton(this, forma.aceptar, QStringLiteral("Aceptar"),
                                        enTwips(5280, 6000, 1455, 495));
    auto *cerrar = FabricaControles::boton(this, forma.cerrar, QStringLiteral("X"),
                                           enTwips(6480, 120, 495, 255));
    // No signal is connected to this button, so pressing it leaves the panel open.
    FabricaControles::boton(this, forma.inerte, QStringLiteral("X"), enTwips(5940, 120, 495, 255));

    // Closing only hides the panel: what it holds stays for the next opening.
    connect(m_aceptar, &QPushButton::clicked, this, &QWidget::hide);
    connect(cerrar, &QPushButton::clicked, this, &QWidget::hide);
    // Connected to textChanged, so clearing the box from code searches too; vaciarPalabra relies
    // on this. No search runs in the constructor itself.
    connect(m_palabra, &QLineEdit::textChanged, this, [this] { buscar(); });
    FilaElegida::alElegir(m_grid, this, [this](const QModelIndex &index) {
        // The key belongs to the row, whichever cell was chosen. A row with a null key is ignored,
        // since toInt would pass it on as 0.
        const QVariant clave = m_modelo->claveDeFila(index);
        if (!clave.isNull())
            elegir(clave.toInt());
    });
    setVisible(false);
}

QRect PanelCatalogo::enTwips(int left, int top, int width, int height)
{
    return QRect(Twips::aPixeles(left), Twips::aPixeles(top), Twips::aPixeles(width),
                 Twips::aPixeles(height));
}

void PanelCatalogo::abrir()
{
    setGeometry(enTwips(3000, 120, 6975, 6615));
    Marcos::mostrar(*this);
    m_palabra->setFocus(Qt::OtherFocusReason);
}

// The format is applied after a failed search as well, so the grid keeps its captions and widths.
// Column 0 holds the key and gets width 0, which hides it.
void PanelCatalogo::buscar()
{
    try {
        m_forma.busqueda(*m_modelo, m_palabra->text());
    } catch (const DbError &e) {
        mostrarError(e);
    }
    FormatoGrid::aplicar(
        *m_modelo, *m_grid,
        {{0, QStringLiteral(" CODIGO "), 0}, {1, m_forma.columna, 4500, FormatoGrid::izquierda}});
}

// QLineEdit emits textChanged only when the text differs, so clearing an empty box would start no
// search. Calling buscar in both cases would query twice for a filled box.
void PanelCatalogo::vaciarPalabra()
{
    if (m_palabra->text().isEmpty())
        buscar(); // no change of text, yet the grid is to list every entry
    else
        m_palabra->clear();
}

void PanelCatalogo::mostrarError(const DbError &e)
{
    Mensajes::mostrarFallo(QStringLiteral("No se pudo leer el catálogo"), e,
                           Mensajes::tituloPrograma);
}

QLineEdit *PanelCatalogo::cajaElegida(const QString &name, const QRect &r)
{
    QLineEdit *caja = FabricaControles::caja(this, name, r);
    QPalette azul = caja->palette();
    azul.setColor(QPalette::Base, FabricaControles::azulClaro);
    caja->setPalette(azul);
    Cajas::sinColumna(caja);
    return caja;
}

QPlainTextEdit *PanelCatalogo::textoAgregado(const QString &name, const QRect &r)
{
    auto *texto = new QPlainTextEdit(this);
    texto->setObjectName(name);
    texto->setGeometry(r);
    texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Cajas::sinColumna(texto);
    return texto;
}

void PanelCatalogo::agregarParrafo(QPlainTextEdit *box, const QString &texto)
{
    const QString actual = box->toPlainText();
    // "A" followed by "B" becomes "A", a blank line and "B"; an empty box takes the text with no
    // blank line before it.
    box->setPlainText(actual.isEmpty() ? texto : actual + QStringLiteral("\n\n") + texto);
}

void PanelCatalogo::volverABuscar()
{
    vaciarPalabra();
    m_palabra->setFocus(Qt::OtherFocusReason);
}
