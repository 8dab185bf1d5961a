#include "ComboEleccion.h"

#include <QLineEdit>

ComboEleccion::ComboEleccion(QWidget *parent) : QComboBox(parent)
{
    // The combo turns the edit field's returnPressed and editingFinished into activated().
    // Our handlers are connected before and after the combo's own (slots run in the order
    // they were connected), so an activated() raised between them came from the typing.
    auto *edit = new QLineEdit(this);
    auto marcar = [this] { m_terminandoEdicion = true; };
    auto soltar = [this] { m_terminandoEdicion = false; };
    connect(edit, &QLineEdit::returnPressed, this, marcar);
    connect(edit, &QLineEdit::editingFinished, this, marcar);
    setLineEdit(edit);
    connect(edit, &QLineEdit::returnPressed, this, soltar);
    connect(edit, &QLineEdit::editingFinished, this, soltar);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_terminandoEdicion)
            emit elegido(index);
    });
}
