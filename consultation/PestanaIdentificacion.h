#pragma once

#include "Guarded.h"

#include <QObject>

class Boton_Imagen;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QWidget;

// The Identification tab: the owner, the veterinarian, the history's codes
// and the search by number, the animal's data with its age and weight, and
// the buttons that update, delete and begin a consultation. The window wires
// the buttons; the tab keeps the age and the weight as the boxes show them.
class PestanaIdentificacion : public Guarded<QObject>
{
    Q_OBJECT
public:
    PestanaIdentificacion(QWidget *tab, QObject *parent);

    // The age of the birth date the window holds, whatever the box shows.
    void mostrarEdad();

    QLineEdit *TextNombrePro, *TextCedula, *TextTelefono;
    QComboBox *Text_vete;
    QLineEdit *TextNum, *textConsulta;
    QRadioButton *Option1, *Option2;
    QTimeEdit *TextHoraConsulta;
    QLineEdit *TextBuscarNumero;
    QLineEdit *TextEspecie, *TextRaza, *TextChip, *TextSexo, *Text_color_mascota, *Text_placa,
        *Text_fnaciemiento, *Text_edad_mascota, *Text_peso_mascota;

    Boton_Imagen *Image13, *Image14, *Image1, *Image15, *Image2, *Nuevo;
    QPushButton *Command4; // pressed by the waiting list through the window registry

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void normalizarPeso();
};
