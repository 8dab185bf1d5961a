#pragma once

#include <QString>
#include <QStyle>

class DbError;
class QEvent;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
class ModeloGrid;
class QToolButton;
class QWidget;

// What the management report windows share.
namespace Gestion {

// A failing statement or connection: the database's number and description
// in a critical box. The window stays open.
void errorBase(const DbError &e);
// The listing that staged nothing.
void sinRegistros();
// A date picker at today, named.
QDateEdit *nuevaFecha(QWidget *parent, const QString &name, int x, int y);
// A picture button of the windows' top row (print, close), 48 pixels square.
QToolButton *botonImagen(QWidget *parent, const QString &name, QStyle::StandardPixmap icon, int x);
// A caption: as large as its text, or as wide as given and 20 pixels high.
QLabel *etiqueta(QWidget *parent, const QString &name, const QString &text, int x, int y,
                 int w = 0);
// The frame of a listing between two dates: `Frame_principal` over the
// whole window, `DTPicker1` ("DESDE") and `DTPicker2` ("HASTA") at today and
// `Boton_Procesar` in its top row.
struct Rango
{
    QWidget *marco;
    QDateEdit *desde;
    QDateEdit *hasta;
    QPushButton *procesar;
};
Rango rangoFechas(QWidget &ventana, int ancho, int alto);
// The listing's read-only grid `DataGrid1` under the top row, as wide as given.
QTableView *rejaListado(QWidget *parent, ModeloGrid *modelo, int ancho);
// Empties the list and its text, then lists every user's name in the order
// of the shared users recordset, which is left on its first row.
void llenarUsuarios(QComboBox &lista);
// Whether a focus event entered the list: coming back from its own popup or
// from another window is no entering, unless the list is still empty (the
// window's first control gets the focus as the window shows).
bool entraFoco(const QEvent *event, const QComboBox &lista);

} // namespace Gestion
