#pragma once

#include "Guarded.h"

#include <QObject>
#include <vector>

class Boton_Imagen;
class QPlainTextEdit;
class QWidget;

// The General tab: the nine text boxes of the record with their Enter chain,
// the medication and recommendation panels that add to them, and the
// prescription's print button (the window wires it).
class PestanaGeneral : public Guarded<QObject>
{
    Q_OBJECT
public:
    PestanaGeneral(QWidget *tab, QObject *parent);

    QPlainTextEdit *Text_motivo, *Sintomas, *Text_pcomplementarias, *Diagnostico, *Diagnostico2,
        *Tratamiento, *Indicaciones, *Text_recipe, *Text_recomendaciones;
    Boton_Imagen *Image8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QPlainTextEdit *> m_cadena; // the Enter chain, in order
};
