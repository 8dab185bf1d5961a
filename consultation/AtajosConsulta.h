#pragma once

#include "Guarded.h"

#include <QObject>
#include <QString>

class PestanaIdentificacion;
class QComboBox;
class QLineEdit;

// The shortcuts of the Identification tab: the owner registry at the owner
// shown, the animal registry for a new animal of that owner, the re-reading
// of owners and animals, and the veterinarian's choice, which logs that
// veterinarian in once the password is given.
class AtajosConsulta : public Guarded<QObject>
{
    Q_OBJECT
public:
    AtajosConsulta(const PestanaIdentificacion &tab, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void abrirPropietario();
    void nuevaMascota();
    void actualizar();
    void listarVeterinarios();
    void elegirVeterinario(int index);

    const QLineEdit *TextCedula;
    QComboBox *Text_vete;
    QString m_veterinarioMostrado; // what Text_vete showed before a choice
};
