#pragma once

#include "Boton_Imagen.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The windows' controls, made alike wherever they are placed by hand: each
// is created in its parent, named (an empty name leaves it unnamed) and put
// at its rectangle in pixels; a frame laid over other controls may be placed
// in twips instead, kept exactly as Marcos::colocar keeps it.
namespace FabricaControles {

// Read-only boxes of the clinical windows show on this blue.
inline const QColor azulClaro(192, 192, 255);

// The box's background in the colour given, painted whole.
void pintar(QWidget *w, const QColor &color);

// A caption at its rectangle.
QLabel *etiqueta(QWidget *parent, const QString &name, const QString &texto, const QRect &r);
// A caption at its place, as large as its text once its window shows it;
// with a width, that wide and as high as its text from the start.
QLabel *etiqueta(QWidget *parent, const QString &name, const QString &texto, const QPoint &lugar,
                 int ancho = 0);

enum class Caja {
    Comun,      // as Qt paints it
    Blanca,     // on white
    SoloLectura // read-only, on the light blue
};
QLineEdit *caja(QWidget *parent, const QString &name, const QRect &r, Caja clase = Caja::Comun);

// A multi-line box on white with its scroll bar always on, the lines broken
// at its width; limite 0: no length limit.
QPlainTextEdit *multilinea(QWidget *parent, const QString &name, int limite, const QRect &r);

// A push button with its caption.
QPushButton *boton(QWidget *parent, const QString &name, const QString &texto, const QRect &r,
                   bool activo = true);
// A picture button; an empty tool tip leaves it without one, an invalid
// picture size leaves the button's own.
Boton_Imagen *botonImagen(QWidget *parent, const QString &name, const QString &tooltip,
                          Boton_Imagen::Relieve relieve, const QString &texto, const QRect &r,
                          bool activo = true, const QSize &imagen = QSize());

// A drop-down list of the items given, the first one shown.
QComboBox *lista(QWidget *parent, const QString &name, const QStringList &items, const QRect &r);
// The combo (of whatever class the window uses) made an editable list that
// inserts nothing and completes nothing: the text stays as typed, only a
// pick from the list chooses.
QComboBox *listaEscrita(QComboBox *combo, const QString &name, const QRect &r);

// A frame with its title that paints its own background, so that what lies
// beneath it does not show through.
QGroupBox *marco(QWidget *parent, const QString &name, const QString &titulo, const QRect &r);
struct EnTwips
{
    int left, top, width, height;
};
QGroupBox *marco(QWidget *parent, const QString &name, const QString &titulo, const EnTwips &r);

} // namespace FabricaControles
