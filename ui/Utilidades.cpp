/*
 * Places windows, slides a pair of frames and guards choose-only lists. Both slides run the same
 * loop with opposite steps, and it returns only when the movement is complete. The guard is an
 * event filter that answers a key press with the notice and swallows the key.
 */
#include "Utilidades.h"

#include "Mensajes.h"
#include "Module_centrar.h"
#include "Twips.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace Utilidades {

void Centrar_Formulario(QWidget &ventana)
{
    // Inside the main window it is the MDI frame that has to move, not the window it holds.
    Module_centrar::Centrar_Pantalla(Twips::marco(ventana));
}

void Aviso_Solo_Seleccion(QComboBox &lista)
{
    const QString texto = lista.currentText();
    Mensajes::MsgBox(
        QStringLiteral("Disculpe, este es un campo solo de selección y no de escritura, "
                       "podrá solo seleccionar alguna de las opciones de la lista que "
                       "desplega, si en la lista no se encuentra la opción que usted "
                       "busca, ingrese esta nueva opción desde el modulo correspondiente"),
        Mensajes::vbOKOnly + Mensajes::vbInformation, QStringLiteral("Dovrana"));
    // In a list that is not editable, setCurrentText selects the entry with that text and changes
    // nothing if there is none.
    if (lista.isEditable())
        lista.setEditText(texto);
    else
        lista.setCurrentText(texto);
}

namespace {

// Nothing paces the slide and no other event runs during it; the frames are
// only repainted now and then so that the movement shows without the 3,001
// steps costing 3,001 paints.
void deslizar(QWidget &marcoDatos, QWidget &marcoBusqueda, double dx, double dy)
{
    QElapsedTimer sincePaint;
    sincePaint.start();
    // The frames' parent is repainted, so that the places they leave are redrawn too.
    QWidget *ventana = marcoDatos.parentWidget() ? marcoDatos.parentWidget() : &marcoDatos;
    for (int i = 0; i <= 3000; ++i) {
        // Each step starts from the kept twips. 3 twips are a fifth of a pixel, so starting from
        // whole pixels would round every step away and the frame would never move.
        Twips::setLeft(marcoDatos, Twips::left(marcoDatos) + dx);
        Twips::setTop(marcoBusqueda, Twips::top(marcoBusqueda) + dy);
        if (sincePaint.elapsed() >= 15 && ventana->isVisible()) {
            // repaint draws at once; update would wait for the event loop, which does not run
            // until the slide ends.
            ventana->repaint();
            sincePaint.restart();
        }
    }
}

// A child of the list it guards, so it is destroyed with the list and its reference does not
// outlive it.
class SoloSeleccion : public QObject
{
public:
    explicit SoloSeleccion(QComboBox &lista) : QObject(&lista), m_lista(lista) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab)
            return false;
        Aviso_Solo_Seleccion(m_lista);
        // The key goes no further, and this includes the arrows and Enter.
        return true;
    }

private:
    QComboBox &m_lista;
};

} // namespace

void Deslizar_Adelante(QWidget &marcoDatos, QWidget &marcoBusqueda)
{
    deslizar(marcoDatos, marcoBusqueda, 3, -2);
}

void Deslizar_Atras(QWidget &marcoDatos, QWidget &marcoBusqueda)
{
    deslizar(marcoDatos, marcoBusqueda, -3, 2);
}

void soloSeleccion(QComboBox &lista)
{
    lista.setProperty("dovrana_solo_seleccion", true);
    auto *f = new SoloSeleccion(lista);
    lista.installEventFilter(f);
    // Typing in an editable list goes to its inner line edit, which needs the filter as well. It
    // exists only once the list is editable, so setEditable has to come before this call.
    if (lista.lineEdit())
        lista.lineEdit()->installEventFilter(f);
}

} // namespace Utilidades
