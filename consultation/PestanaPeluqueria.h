#pragma once

#include "Guarded.h"

#include <QObject>
#include <vector>

class QCheckBox;
class QLineEdit;
class QWidget;

// The grooming tab: the services, how the coat is to be cut and the remarks,
// printed as the grooming sheet.
class PestanaPeluqueria : public Guarded<QObject>
{
    Q_OBJECT
public:
    PestanaPeluqueria(QWidget *tab, QObject *parent);

    QLineEdit *Text13; // the remarks

private:
    void imprimir();

    std::vector<QCheckBox *> m_servicios; // Check1 to Check6
    std::vector<QLineEdit *> m_corte;     // Text6 to Text12
};
