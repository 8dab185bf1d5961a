#pragma once

#include "Guarded.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>

class Boton_Imagen;
class DbError;
class ModeloGrid;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QModelIndex;
class QTableView;

// The customer of one of the quotation's frames: its four boxes (key, name,
// address, telephones), the Enter lookup of a typed key, and the search
// frame that takes an owner from a grid. The charge frame and the save frame
// each hold one; they work alike, and what differs is named by Papel.
class ClienteCotizacion : public Guarded<QObject>
{
    Q_OBJECT
public:
    struct Criterio
    {
        QString texto;   // an item of the "Buscar por" list
        QString columna; // the owners' column it searches
    };
    struct Papel
    {
        // The search frame: its controls' names and, in twips within the
        // customer's frame, where it opens (left, top, width, height).
        const char *marco, *buscarPor, *palabra, *reja, *atras;
        int anchoPalabra;
        std::array<int, 4> lugar;
        QList<Criterio> criterios;
        QString columnaOtra; // searched for any other text of the list; empty: no search
        bool listaLibre;     // the list takes any text and keeps it as typed
        bool enfocaPalabra;  // opened, the focus goes to the word (otherwise to the list)
        // Enter in any box looks the key up; otherwise box 0 alone does and
        // the others move on.
        bool buscaDesdeCadaCaja;
        // Between the first name and the surname in the name box, after a
        // lookup and after a pick; empty: the first name alone.
        QString unionAlBuscar, unionAlElegir;
        bool quedaAlEncontrar; // a lookup that found the owner leaves the focus in its box
    };
    static const Papel cobro;
    static const Papel guardado;

    using Fallo = void (*)(const DbError &);

    // Takes the frame's four boxes and builds the search frame into the
    // customer's frame; `abrir` (the window's) opens it. A failed search is
    // told by `fallo`.
    ClienteCotizacion(const Papel &papel, const QList<QLineEdit *> &cajas, QWidget *frame,
                      Boton_Imagen *abrir, Fallo fallo, QObject *parent);

    QGroupBox *busqueda() const { return m_busqueda; }

signals:
    // Enter found the typed key's owner; the boxes hold it.
    void encontrado();
    // An owner was taken from the search grid; the boxes hold it.
    void elegido();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construirBusqueda(QWidget *frame);
    void abrirBusqueda();
    bool tecla(int i, QKeyEvent *k);
    void buscar();
    void elegir(const QModelIndex &index);

    const Papel &m_papel;
    QList<QLineEdit *> m_cajas;
    Fallo m_fallo;
    QGroupBox *m_busqueda = nullptr;
    QComboBox *m_buscarPor = nullptr;
    QLineEdit *m_palabra = nullptr;
    ModeloGrid *m_modelo = nullptr;
    QTableView *m_reja = nullptr;
};
