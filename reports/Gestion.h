#pragma once

#include "Recordset.h"

#include <QRect>
#include <QString>
#include <QStyle>

#include <functional>

class DbError;
class QEvent;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableView;
class ModeloGrid;
class RecordsetModel;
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
// The same picker with its caption, named, under it.
QDateEdit *fechaConTitulo(QWidget *parent, const QString &name, int x, int y,
                          const QString &nombreTitulo, const QString &titulo);
// An empty list the clerk picks in or types into, of no table's column, at
// its rectangle.
QComboBox *listaAbierta(QWidget *parent, const QString &name, const QRect &r);
// The same list with its caption, named, under it.
QComboBox *listaConTitulo(QWidget *parent, const QString &name, const QRect &r,
                          const QString &nombreTitulo, const QString &titulo);
// A picture button (print, close), 48 pixels square, its picture of 32: in
// the windows' top row unless placed lower.
QToolButton *botonImagen(QWidget *parent, const QString &name, QStyle::StandardPixmap icon, int x,
                         int y = 10);
// The frame of a listing between two dates: `Frame_principal` over the
// whole window, `DTPicker1` ("DESDE") and `DTPicker2` ("HASTA") at today and
// `Boton_Procesar` in its top row.
struct Rango
{
    QWidget *marco = nullptr;
    QDateEdit *desde = nullptr;
    QDateEdit *hasta = nullptr;
    QPushButton *procesar = nullptr;
};
Rango rangoFechas(QWidget &ventana, int ancho, int alto);
// A read-only grid of the model, its headers whole, at its rectangle.
QTableView *reja(QWidget *parent, const QString &name, ModeloGrid *modelo, const QRect &r);
// The listing's read-only grid `DataGrid1` under the top row, as wide as given.
QTableView *rejaListado(QWidget *parent, ModeloGrid *modelo, int ancho);
// Shows in the grid the rows the read hands back. A read that raises leaves
// the grid empty, as a statement that failed shows nothing, and its DbError
// goes on to the window.
void mostrar(RecordsetModel &grid, const std::function<RecordsetPtr()> &leer);
// Empties the list and its text, then lists every user's name in the order
// of the shared users recordset, which is left on its first row.
void llenarUsuarios(QComboBox &lista);
// Whether a focus event entered the list: coming back from its own popup or
// from another window is no entering, unless the list is still empty (the
// window's first control gets the focus as the window shows).
bool entraFoco(const QEvent *event, const QComboBox &lista);

} // namespace Gestion
