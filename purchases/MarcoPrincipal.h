#pragma once

#include "Guarded.h"

#include <QFrame>

class QTabWidget;
class QToolBar;

// The frame of a purchases window, `Frame_principal` with its tabs
// `TABLAS`, under the window's toolbar. It is placed by hand across the
// screen's width: the area it stands in has no layout of its own.
class MarcoPrincipal : public Guarded<QFrame>
{
    Q_OBJECT
public:
    // Lays the window out: the toolbar, the navigation after a separator on
    // it, then the area that holds the frame.
    MarcoPrincipal(QWidget &ventana, QToolBar &barra, QWidget &navegacion);

    QTabWidget *tablas() const { return m_tablas; }

    // Once the tabs are filled: the frame at least that large, centred
    // across the screen but never out past the area's left edge, and the
    // area as large as the frame needs.
    void colocar(QSize minimo);

private:
    QWidget *m_area;
    QTabWidget *m_tablas;
};
