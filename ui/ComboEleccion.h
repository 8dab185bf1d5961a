#pragma once

#include <QComboBox>

// An editable combo box that tells a pick from its list (the popup, the arrow keys, the wheel)
// apart from a typed text. QComboBox also emits activated() when its edit field is left or
// Enter is pressed with a text that matches an item; elegido() is emitted only for a pick.
class ComboEleccion : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboEleccion(QWidget *parent = nullptr);

signals:
    void elegido(int index);

private:
    bool m_terminandoEdicion = false;
};
