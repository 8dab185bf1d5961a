/*
 * Builds the window's controls as children of the widget passed in, which then owns and deletes
 * them. The exception is lista, which sets up a combo the caller has already made. Text boxes get
 * their background through pintar; nothing is kept here between calls, so the returned pointer is
 * the caller's handle for wiring.
 */
#include "FabricaControles.h"

#include "Cajas.h"
#include "Marcos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace FabricaControles {

void pintar(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    // Base is the palette role that text boxes fill their background with; the other roles keep
    // the widget's present values.
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel *etiqueta(QWidget *p, const QString &texto, int x, int y, int w)
{
    auto *l = new QLabel(texto, p);
    l->move(x, y);
    // A positive w fixes the width alone, and the height still follows the text and font; with 0
    // no resize is made.
    if (w > 0)
        l->resize(w, l->sizeHint().height());
    return l;
}

QLineEdit *caja(QWidget *p, const QString &name, const QRect &r, bool soloLectura)
{
    auto *e = new QLineEdit(p);
    e->setObjectName(name);
    e->setGeometry(r);
    if (soloLectura) {
        e->setReadOnly(true);
        pintar(e, azulClaro);
    } else {
        pintar(e, Qt::white);
    }
    return e;
}

Boton_Imagen *boton(QWidget *p, const QString &name, const QString &tooltip,
                    Boton_Imagen::Relieve relieve, const QString &texto, const QRect &r,
                    bool activo)
{
    auto *b = new Boton_Imagen(p, relieve);
    b->setObjectName(name);
    if (!tooltip.isEmpty())
        b->setToolTip(tooltip);
    b->setText(texto);
    b->setGeometry(r);
    b->setEnabled(activo);
    return b;
}

QPushButton *comando(QWidget *p, const QString &name, const QString &texto, const QRect &r,
                     bool activo)
{
    auto *b = new QPushButton(texto, p);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setEnabled(activo);
    return b;
}

QPlainTextEdit *multilinea(QWidget *p, const QString &name, int limite, const QRect &r)
{
    auto *t = new QPlainTextEdit(p);
    t->setObjectName(name);
    t->setGeometry(r);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pintar(t, Qt::white);
    if (limite > 0)
        Cajas::limitarLongitud(t, limite);
    return t;
}

QComboBox *lista(QComboBox *combo, const QString &name, const QRect &r)
{
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Has to follow setEditable(true), which creates the line edit together with its default
    // completer; called earlier it would have nothing to remove, and typed text would be completed
    // from the list.
    combo->setCompleter(nullptr);
    combo->setGeometry(r);
    return combo;
}

QGroupBox *marco(QWidget *p, const QString &name, const QString &titulo, const QRect &r)
{
    auto *g = new QGroupBox(titulo, p);
    g->setObjectName(name);
    g->setGeometry(r);
    Marcos::cubrir(*g); // laid over the banner, or over other frames
    return g;
}

} // namespace FabricaControles
