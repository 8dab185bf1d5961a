#pragma once

#include "PanelCatalogo.h"

class QPlainTextEdit;

// The medication panel: a medication of the catalogue is picked, a dosage
// code typed, the dosage text composed (and edited), then added to the
// treatment, the indications and the prescription.
class PanelMedicamentos : public PanelCatalogo
{
    Q_OBJECT
public:
    PanelMedicamentos(QWidget *parent, QPlainTextEdit *tratamiento, QPlainTextEdit *indicaciones,
                      QPlainTextEdit *recipe);

    // The number of a dose from its typed code: every leading digit when the
    // code begins with two or more ("10" → "10"), else the first two
    // characters when the second is a digit 1 to 9 ("C8"), else the first
    // ("2C" → "2", "" → "").
    static QString dosis(const QString &codigo);

protected:
    void elegir(int clave) override;

private:
    void componer();
    void agregar();

    QLineEdit *Text1, *Text2;
    QPlainTextEdit *Text3;
    QPlainTextEdit *m_tratamiento, *m_indicaciones, *m_recipe;
    bool m_elegido = false; // a medication was picked in this window
};
