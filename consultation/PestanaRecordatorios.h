#pragma once

#include "Guarded.h"

#include <QObject>

class Boton_Imagen;
class ModeloGrid;
class QLineEdit;
class QModelIndex;
class QTableView;
class QWidget;

// The Reminders tab: the history's reminders still to apply, each ticked off
// by a pick in the grid, and the consultation sheet's print button (the
// window wires it).
class PestanaRecordatorios : public Guarded<QObject>
{
    Q_OBJECT
public:
    // historia: the box of the history number the reminders are read for.
    PestanaRecordatorios(QWidget *tab, const QLineEdit *historia, QObject *parent);

    // The grid read again for the history in the box. Raises DbError.
    void cargar();

    Boton_Imagen *Image9;

private:
    void marcar(const QModelIndex &index);

    const QLineEdit *m_historia;
    ModeloGrid *m_recordatorios;
    QTableView *DataGrid1;
};
