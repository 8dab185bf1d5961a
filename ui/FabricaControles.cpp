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

namespace {

template <class W> W *nombrado(W *w, const QString &name)
{
    if (!name.isEmpty())
        w->setObjectName(name);
    return w;
}

} // namespace

void pintar(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel *etiqueta(QWidget *parent, const QString &name, const QString &texto, const QRect &r)
{
    auto *l = nombrado(new QLabel(texto, parent), name);
    l->setGeometry(r);
    return l;
}

QLabel *etiqueta(QWidget *parent, const QString &name, const QString &texto, const QPoint &lugar,
                 int ancho)
{
    auto *l = nombrado(new QLabel(texto, parent), name);
    l->move(lugar);
    if (ancho > 0)
        l->resize(ancho, l->sizeHint().height());
    return l;
}

QLineEdit *caja(QWidget *parent, const QString &name, const QRect &r, Caja clase)
{
    auto *e = nombrado(new QLineEdit(parent), name);
    e->setGeometry(r);
    switch (clase) {
    case Caja::Comun:
        break;
    case Caja::Blanca:
        pintar(e, Qt::white);
        break;
    case Caja::SoloLectura:
        e->setReadOnly(true);
        pintar(e, azulClaro);
        break;
    }
    return e;
}

QPlainTextEdit *multilinea(QWidget *parent, const QString &name, int limite, const QRect &r)
{
    auto *t = nombrado(new QPlainTextEdit(parent), name);
    t->setGeometry(r);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pintar(t, Qt::white);
    if (limite > 0)
        Cajas::limitarLongitud(t, limite);
    return t;
}

QPushButton *boton(QWidget *parent, const QString &name, const QString &texto, const QRect &r,
                   bool activo)
{
    auto *b = nombrado(new QPushButton(texto, parent), name);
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
    if (imagen.isValid())
        b->setIconSize(imagen);
    b->setGeometry(r);
    b->setEnabled(activo);
    return b;
}

QComboBox *lista(QWidget *parent, const QString &name, const QStringList &items, const QRect &r)
{
    auto *c = nombrado(new QComboBox(parent), name);
    c->addItems(items);
    c->setGeometry(r);
    return c;
}

QComboBox *listaEscrita(QComboBox *combo, const QString &name, const QRect &r)
{
    nombrado(combo, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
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

QGroupBox *marco(QWidget *parent, const QString &name, const QString &titulo, const EnTwips &r)
{
    auto *g = nombrado(new QGroupBox(titulo, parent), name);
    Marcos::colocar(*g, r.left, r.top, r.width, r.height);
    Marcos::cubrir(*g);
    return g;
}

} // namespace FabricaControles
