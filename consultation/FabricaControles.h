#pragma once

#include "Boton_Imagen.h"

#include <QColor>
#include <QDate>
#include <QRect>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The maker of the consultation window's controls, made alike on every tab:
// each is named, placed at its pixel rectangle and painted as the window
// paints it. Its date boxes and grids are the system's own (SelectorFecha,
// Busquedas::nuevaReja).
namespace FabricaControles {

// The date a new date box of the window shows until the window puts one
// (Qt's own first date, not today).
inline const QDate fechaInicial(2000, 1, 1);

// Read-only boxes show on this blue; the others on white.
inline const QColor azulClaro(192, 192, 255);

void pintar(QWidget *w, const QColor &color);
QLabel *etiqueta(QWidget *p, const QString &texto, int x, int y, int w = 0);
QLineEdit *caja(QWidget *p, const QString &name, const QRect &r, bool soloLectura);
Boton_Imagen *boton(QWidget *p, const QString &name, const QString &tooltip,
                    Boton_Imagen::Relieve relieve, const QString &texto, const QRect &r,
                    bool activo = true);
QPushButton *comando(QWidget *p, const QString &name, const QString &texto, const QRect &r,
                     bool activo = true);
// A multi-line box with its scroll bar always on; limite 0: no length limit.
QPlainTextEdit *multilinea(QWidget *p, const QString &name, int limite, const QRect &r);
// The combo made an editable list that inserts nothing and completes nothing:
// the text stays as typed, only a pick from the list chooses.
QComboBox *lista(QComboBox *combo, const QString &name, const QRect &r);
QGroupBox *marco(QWidget *p, const QString &name, const QString &titulo, const QRect &r);

} // namespace FabricaControles
