#pragma once

#include "PanelCatalogo.h"

class QPlainTextEdit;

// The recommendations panel: an advice text of the catalogue is picked by
// its short name, edited, and added to the consultation's recommendations.
class PanelRecomendaciones : public PanelCatalogo
{
    Q_OBJECT
public:
    PanelRecomendaciones(QWidget *parent, QPlainTextEdit *recomendaciones);

protected:
    void elegir(int clave) override;

private:
    void agregar();

    QLineEdit *Text_Rec_Sel;
    QPlainTextEdit *Text4;
    QPlainTextEdit *m_recomendaciones;
};
