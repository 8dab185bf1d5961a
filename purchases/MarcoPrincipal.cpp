/*
 * Stacks a window's toolbar over a plain area and stands the tabbed frame in that area, sized and
 * placed later by colocar.
 */
#include "MarcoPrincipal.h"

#include "Module_centrar.h"

#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

MarcoPrincipal::MarcoPrincipal(QWidget &ventana, QToolBar &barra, QWidget &navegacion)
    : Guarded(nullptr)
{
    auto *layout = new QVBoxLayout(&ventana);
    layout->setContentsMargins(0, 0, 0, 0);
    barra.addSeparator();
    barra.addWidget(&navegacion);
    layout->addWidget(&barra);

    m_area = new QWidget(&ventana);
    layout->addWidget(m_area, 1);
    // The area does not exist when the base is constructed, so the parent is set here.
    setParent(m_area);
    setObjectName(QStringLiteral("Frame_principal"));
    auto *marco = new QVBoxLayout(this);
    m_tablas = new QTabWidget(this);
    m_tablas->setObjectName(QStringLiteral("TABLAS"));
    marco->addWidget(m_tablas);
}

void MarcoPrincipal::colocar(QSize minimo)
{
    // Sized before centring, which depends on the width.
    resize(sizeHint().expandedTo(minimo));
    Module_centrar::Centrar_Horizontal(*this);
    if (x() < 0)
        move(0, y());
    m_area->setMinimumSize(x() + width(), height());
}
