#pragma once

#include "Guarded.h"

#include <QObject>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The laboratory results tab: the patient group, and the haematology and
// blood chemistry panels, each row a result box beside the group's reference
// range. Enter goes down a panel's boxes, Backspace in an empty box up.
class PestanaResultados : public Guarded<QObject>
{
    Q_OBJECT
public:
    PestanaResultados(QWidget *tab, QObject *parent);

    // The ranges of the group the combo names; none for any other text.
    void ponerRangos();
    // Results and group emptied; the ranges stay as they are.
    void limpiar();

    QComboBox *Combo_tm;
    std::vector<QLineEdit *> m_hematologia, m_quimica; // the columns h1..., q1...

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QLabel *> m_viHematologia, m_vfHematologia, m_viQuimica, m_vfQuimica;
};
