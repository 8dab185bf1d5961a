/*
 * Builds the windows' widgets with shared settings. The builders that take a rectangle or a point
 * mostly call the one without it and then place the result, so a setting changed in the plain
 * builder reaches both. New widgets are made with the given parent, which owns them through Qt's
 * object tree; the pointers returned are for further setup, not for deletion.
 */
#include "FabricaControles.h"

#include "Cajas.h"
#include "Marcos.h"
#include "PasswordEcho.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace FabricaControles {

namespace {

// Returns the pointer with its own type, so creation and naming fit in one expression without
// losing the derived class.
template <class W> W *nombrado(W *w, const QString &name)
{
    if (!name.isEmpty())
        w->setObjectName(name);
    return w;
}

} // namespace

void pintar(QWidget *w, const QColor &color)
{
    // Works on a copy of the palette and changes the Base role alone, so text and selection
    // colours stay as they were.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel *etiqueta(QWidget *parent, const QString &name, const QString &texto, const QRect &r)
{
    QLabel *l = etiqueta(parent, name, texto);
    l->setGeometry(r);
    return l;
}

QLabel *etiqueta(QWidget *parent, const QString &name, const QString &texto, const QPoint &lugar,
                 int ancho)
{
    QLabel *l = etiqueta(parent, name, texto);
    l->move(lugar);
    // Without a width the label is only moved, never resized, and Qt adjusts it to its text when
    // it is first shown. An explicit resize turns that adjustment off, so the height has to be
    // taken from the size hint here.
    if (ancho > 0)
        l->resize(ancho, l->sizeHint().height());
    return l;
}

QLineEdit *caja(QWidget *parent, const QString &name, const QRect &r, Caja clase)
{
    QLineEdit *e = caja(parent, name, clase);
    e->setGeometry(r);
    return e;
}

QPlainTextEdit *multilinea(QWidget *parent, const QString &name, int limite, const QRect &r)
{
    auto *t = nombrado(new QPlainTextEdit(parent), name);
    t->setGeometry(r);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wrapping at the widget's width is what makes it possible to do without the horizontal bar:
    // no line runs past the edge.
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pintar(t, Qt::white);
    // QPlainTextEdit has no maximum length property as QLineEdit does, so the limit comes from
    // Cajas.
    if (limite > 0)
        Cajas::limitarLongitud(t, limite);
    return t;
}

QPushButton *boton(QWidget *parent, const QString &name, const QString &texto, const QRect &r,
                   bool activo)
{
    QPushButton *b = boton(parent, name, texto);
    b->setGeometry(r);
    b->setEnabled(activo);
    return b;
}

Boton_Imagen *botonImagen(QWidget *parent, const QString &name, const QString &tooltip,
                          Boton_Imagen::Relieve relieve, const QString &texto, const QRect &r,
                          bool activo, const QSize &imagen)
{
    auto *b = nombrado(new Boton_Imagen(parent, relieve), name);
    if (!tooltip.isEmpty())
        b->setToolTip(tooltip);
    b->setText(texto);
    // The default QSize() is -1 by -1 and so invalid; a size of 0 by 0 is valid and would be
    // applied.
    if (imagen.isValid())
        b->setIconSize(imagen);
    b->setGeometry(r);
    b->setEnabled(activo);
    return b;
}

Boton_Imagen *botonIcono(QWidget *parent, const QString &name, Boton_Imagen::Relieve relieve,
                         const QIcon &icono, const QRect &r, const QSize &imagen,
                         const QString &tooltip)
{
    Boton_Imagen *b = botonImagen(parent, name, tooltip, relieve, QString(), r, true, imagen);
    b->setIcon(icono);
    return b;
}

// `paso` runs from left edge to left edge, not from gap to gap: with `primero` at x 10 and 24 wide
// and a `paso` of 26, the buttons stand at 10, 36 and 62, with 2 pixels between them. The parent
// must not be null, since its style supplies the icons.
QList<Boton_Imagen *> filaDeBotones(QWidget *parent, Boton_Imagen::Relieve relieve,
                                    const QRect &primero, int paso, const QSize &imagen,
                                    std::initializer_list<BotonDeFila> botones)
{
    QList<Boton_Imagen *> hechos;
    QRect r = primero;
    for (const BotonDeFila &d : botones) {
        Boton_Imagen *b = botonIcono(parent, QString::fromLatin1(d.nombre), relieve,
                                     parent->style()->standardIcon(d.icono), r, imagen);
        // The connection keeps its own copy of the action, so the initializer list may go away
        // after the call. With the parent as context, the action is no longer called once the
        // parent is destroyed. An empty action leaves the button unwired.
        if (d.accion)
            QObject::connect(b, &Boton_Imagen::clicked, parent, d.accion);
        hechos << b;
        r.translate(paso, 0);
    }
    return hechos;
}

QComboBox *lista(QWidget *parent, const QString &name, const QStringList &items, const QRect &r)
{
    QComboBox *c = lista(parent, name, items);
    c->setGeometry(r);
    return c;
}

QComboBox *listaEditable(QWidget *parent, const QString &name, const QRect &r)
{
    QComboBox *c = listaEditable(parent, name);
    c->setGeometry(r);
    return c;
}

QComboBox *listaEscrita(QComboBox *combo, const QString &name, const QRect &r)
{
    nombrado(combo, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Must follow setEditable: the completer belongs to the line edit that call creates, and Qt
    // gives it a default one that would complete the typed text.
    combo->setCompleter(nullptr);
    combo->setGeometry(r);
    return combo;
}

QGroupBox *marco(QWidget *parent, const QString &name, const QString &titulo, const QRect &r)
{
    auto *g = nombrado(new QGroupBox(titulo, parent), name);
    g->setGeometry(r);
    Marcos::cubrir(*g);
    return g;
}

// EnTwips is a type of its own so that twips cannot pass for the pixels of a QRect; the type of
// the last argument picks the overload.
QGroupBox *marco(QWidget *parent, const QString &name, const QString &titulo, const EnTwips &r)
{
    auto *g = nombrado(new QGroupBox(titulo, parent), name);
    Marcos::colocar(*g, r.left, r.top, r.width, r.height);
    Marcos::cubrir(*g);
    return g;
}

QLabel *etiqueta(QWidget *parent, const QString &name, const QString &texto)
{
    return nombrado(new QLabel(texto, parent), name);
}

QLineEdit *caja(QWidget *parent, const QString &name, Caja clase)
{
    auto *e = nombrado(new QLineEdit(parent), name);
    switch (clase) {
    case Caja::Comun:
        break;
    case Caja::Blanca:
        pintar(e, Qt::white);
        break;
    case Caja::SoloLectura:
        // Read-only rather than disabled, so the text can still be selected and copied.
        e->setReadOnly(true);
        pintar(e, azulClaro);
        break;
    }
    return e;
}

QLineEdit *clave(QWidget *parent, const QString &name)
{
    // Takes the default class, so the box keeps Qt's own colours.
    QLineEdit *e = caja(parent, name);
    Cajas::sinColumna(e);
    showAsterisks(*e);
    return e;
}

QLabel *panel(QWidget *parent, const QString &name, int anchoMinimo)
{
    auto *l = nombrado(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // A minimum, not a fixed width: the panel keeps its place while it has no text, and a layout
    // may still widen it.
    l->setMinimumWidth(anchoMinimo);
    return l;
}

QPushButton *boton(QWidget *parent, const QString &name, const QString &texto)
{
    return nombrado(new QPushButton(texto, parent), name);
}

QComboBox *lista(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *c = nombrado(new QComboBox(parent), name);
    c->addItems(items);
    return c;
}

QComboBox *listaEditable(QWidget *parent, const QString &name)
{
    auto *c = nombrado(new QComboBox(parent), name);
    c->setEditable(true);
    // Without this, Enter would add the typed text to the items. Qt's default completer is kept,
    // unlike in listaEscrita.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QGroupBox *grupo(QWidget *parent, const QString &name, const QString &titulo)
{
    // Skips Marcos::cubrir, which both marco builders call; a frame laid over other controls needs
    // marco instead.
    return nombrado(new QGroupBox(titulo, parent), name);
}

} // namespace FabricaControles
