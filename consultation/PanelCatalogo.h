#pragma once

#include "Guarded.h"

#include <QGroupBox>
#include <QString>

class ModeloGrid;
class QLineEdit;
class QPlainTextEdit;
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
        QString frame;   // the panel's name
        QString titulo;  // its caption
        QString palabra; // the search box
        QString grid;    // the grid of what was found
        QString columna; // caption of the name column
        // Key and name of the entries whose name holds the word, by name, into the grid.
        void (*busqueda)(ModeloGrid &modelo, const QString &palabra);
        QString aceptar; // the close buttons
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

    void mostrarError(const class DbError &e);

    // The box that shows the entry picked, on the light blue, and the box of
    // the text to add, its scroll bar always on; what they hold is composed
    // into the record's boxes, which their columns bound.
    QLineEdit *cajaElegida(const QString &name, const QRect &r);
    QPlainTextEdit *textoAgregado(const QString &name, const QRect &r);
    // The text at the end of the record's box, a paragraph of its own.
    static void agregarParrafo(QPlainTextEdit *box, const QString &texto);
    // After an add: every entry listed again, the focus in the search box.
    void volverABuscar();

    QLineEdit *m_palabra;
    QTableView *m_grid;
    ModeloGrid *m_modelo;
    QPushButton *m_aceptar;

private:
    // Runs the search with the search box's text.
    void buscar();
    // Empties the search box; the search runs again (every entry listed).
    void vaciarPalabra();

    Forma m_forma;
};
