#pragma once

#include "Guarded.h"

#include <QGroupBox>
#include <QString>

class ModeloGrid;
class QLineEdit;
class QPushButton;
class QTableView;

// A panel of the consultation's General tab that finds an entry of a
// clinical catalogue by part of its name and adds its text to the record:
// the search box, the grid of what was found (key hidden, name shown), and
// the buttons that close it. What a pick and an add do is the member's own.
class PanelCatalogo : public Guarded<QGroupBox>
{
    Q_OBJECT
public:
    struct Forma
    {
        QString frame;    // the panel's name
        QString titulo;   // its caption
        QString palabra;  // the search box
        QString grid;     // the grid of what was found
        QString columna;  // caption of the name column
        QString consulta; // key and name of the entries whose name is like ?, by name
        QString aceptar;  // the close buttons
        QString cerrar;
        QString inerte; // an "X" that does nothing
    };

    PanelCatalogo(QWidget *parent, const Forma &forma);

    // Shows the panel at its place over the record's boxes, with the focus in
    // the search box; its contents are as they were left.
    void abrir();

    // A place given in twips inside the panel.
    static QRect enTwips(int left, int top, int width, int height);

protected:
    // The entry of that key was picked in the grid.
    virtual void elegir(int clave) = 0;

    // Runs the search with the search box's text.
    void buscar();
    // Empties the search box; the search runs again (every entry listed).
    void vaciarPalabra();
    void mostrarError(const class DbError &e);

    QLineEdit *m_palabra;
    QTableView *m_grid;
    ModeloGrid *m_modelo;
    QPushButton *m_aceptar;

private:
    Forma m_forma;
};
