#pragma once

#include "Boton_Imagen.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyle>

#include <functional>
#include <initializer_list>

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
// in twips instead, kept exactly as Marcos::colocar keeps it. A control that
// its parent's layout places is made by the builders without a rectangle
// (at the end).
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

// A picture button showing the icon given, its picture drawn at the size
// given.
Boton_Imagen *botonIcono(QWidget *parent, const QString &name, Boton_Imagen::Relieve relieve,
                         const QIcon &icono, const QRect &r, const QSize &imagen,
                         const QString &tooltip = QString());
// A row of picture buttons of the style's standard pictures, each wired to
// what a click on it does: the first at its rectangle, each next one `paso`
// pixels to the right of the last, made (and so reached by Tab) in the order
// given.
struct BotonDeFila
{
    const char *nombre;
    QStyle::StandardPixmap icono;
    std::function<void()> accion;
};
QList<Boton_Imagen *> filaDeBotones(QWidget *parent, Boton_Imagen::Relieve relieve,
                                    const QRect &primero, int paso, const QSize &imagen,
                                    std::initializer_list<BotonDeFila> botones);

// A drop-down list of the items given, the first one shown.
QComboBox *lista(QWidget *parent, const QString &name, const QStringList &items, const QRect &r);
// An editable drop-down list that inserts nothing typed, its text completed
// from its items as Qt completes an editable list.
QComboBox *listaEditable(QWidget *parent, const QString &name, const QRect &r);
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

// Controls laid out by their parent's layout: made in the parent, named,
// never placed.
QLabel *etiqueta(QWidget *parent, const QString &name, const QString &texto);
QLineEdit *caja(QWidget *parent, const QString &name, Caja clase = Caja::Comun);
// A password box, of no table's column: what is typed shows as asterisks.
QLineEdit *clave(QWidget *parent, const QString &name);
// A figure the window computes or reads, in a sunken panel at least
// `anchoMinimo` wide.
QLabel *panel(QWidget *parent, const QString &name, int anchoMinimo);
QPushButton *boton(QWidget *parent, const QString &name, const QString &texto);
QComboBox *lista(QWidget *parent, const QString &name, const QStringList &items);
QComboBox *listaEditable(QWidget *parent, const QString &name);
// A frame with its title, painted as Qt paints it (nothing lies beneath it).
QGroupBox *grupo(QWidget *parent, const QString &name, const QString &titulo);

} // namespace FabricaControles
