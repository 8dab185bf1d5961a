#pragma once

#include <QAbstractButton>
#include <QIcon>

// A picture used as a push button. With the pressed look, pressing the mouse
// on it draws a single-line border and releasing removes it; a double click
// draws it too, so the second press of a double click shows as pressed, yet
// the action runs once, on the click.
class Boton_Imagen : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Relieve {
        Ninguno,     // a plain picture that acts on click
        Completo,    // border on press, on double click; off on release
        SinDobleClic // border on press, off on release; a double click draws none
    };

    explicit Boton_Imagen(QWidget *parent = nullptr, Relieve relieve = Relieve::Completo);

    Relieve relieve() const { return m_relieve; }
    void setRelieve(Relieve r) { m_relieve = r; }

    // The border style: 1 fixed single (pressed look), 0 none.
    int BorderStyle() const { return m_borde ? 1 : 0; }
    // Sets the look from outside, as a selector of several pictures does for
    // the one chosen.
    void setBorderStyle(int style) { setBorde(style != 0); }

    QSize sizeHint() const override;
    // The size its picture is drawn at: the icon size, within the button
    // less its margins and caption, no larger than the picture has. A window
    // gives all its pictures one icon size, so that they look alike.
    QSize tamanoImagen() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void setBorde(bool on);
    QRect areaImagen() const;

    Relieve m_relieve;
    bool m_borde = false;
};
