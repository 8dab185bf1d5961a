#pragma once

#include <QIcon>
#include <QStringList>
#include <QStyle>
#include <functional>

class Boton_Imagen;
class DbError;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVariant;
class QWidget;

// What the sale's frames build their controls with and tell the clerk by: the sales window
// lends them its own builders (every control placed in pixels, as the window's own are), its
// icons and its way of showing a database failure or refusing a box's text, so that the frames
// need nothing else of the window to make their parts.
class ControlesVenta
{
public:
    // The window's own, as it lends them.
    struct Propios
    {
        std::function<Boton_Imagen *(QWidget *, const QString &, const QString &, int, int, int,
                                     int)>
            boton;
        std::function<QLineEdit *(QWidget *, const QString &, int, int, int, int)> linea;
        std::function<QLabel *(QWidget *, const QString &, int, int, int, int)> etiqueta;
        QGroupBox *(*marco)(QWidget *, const QString &, const QString &, int, int, int, int);
        QPushButton *(*botonTexto)(QWidget *, const QString &, const QString &, int, int, int, int);
        QComboBox *(*lista)(QWidget *, const QString &, const QStringList &, int, int, int);
        std::function<QIcon(QStyle::StandardPixmap)> icono;
        void (*fallo)(const DbError &);
        void (*rechazar)(QLineEdit *, const QString &);
        QString (*textoCampo)(const QVariant &);
    };

    explicit ControlesVenta(Propios propios) : m_p(std::move(propios)) {}

    Boton_Imagen *boton(QWidget *parent, const QString &name, const QString &toolTip, int x, int y,
                        int w = 40, int h = 40) const
    {
        return m_p.boton(parent, name, toolTip, x, y, w, h);
    }
    QLineEdit *linea(QWidget *parent, const QString &name, int x, int y, int w, int h = 24) const
    {
        return m_p.linea(parent, name, x, y, w, h);
    }
    QLabel *etiqueta(QWidget *parent, const QString &text, int x, int y, int w, int h = 18) const
    {
        return m_p.etiqueta(parent, text, x, y, w, h);
    }
    // A floating frame, hidden until its opener shows it.
    QGroupBox *marco(QWidget *parent, const QString &name, const QString &title, int x, int y,
                     int w, int h) const
    {
        return m_p.marco(parent, name, title, x, y, w, h);
    }
    QPushButton *botonTexto(QWidget *parent, const QString &name, const QString &text, int x, int y,
                            int w = 90, int h = 26) const
    {
        return m_p.botonTexto(parent, name, text, x, y, w, h);
    }
    QComboBox *lista(QWidget *parent, const QString &name, const QStringList &items, int x, int y,
                     int w) const
    {
        return m_p.lista(parent, name, items, x, y, w);
    }
    QIcon icono(QStyle::StandardPixmap icono) const { return m_p.icono(icono); }

    // A database failure, shown; the frame stays as it was.
    void fallo(const DbError &e) const { m_p.fallo(e); }
    // The message, then the focus back on the box, its text selected.
    void rechazar(QLineEdit *box, const QString &mensaje) const { m_p.rechazar(box, mensaje); }
    // A field's text; a null field is the empty text.
    QString textoCampo(const QVariant &v) const { return m_p.textoCampo(v); }

private:
    Propios m_p;
};
