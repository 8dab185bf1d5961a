/*
 * Builds the save button and shows the messages of the settings windows; the refusals go through
 * one MsgBox call and a database failure through mostrarFallo.
 */
#include "Ajustes.h"

#include "Boton_Imagen.h"
#include "DbError.h"
#include "InventarioDatos.h"
#include "Mensajes.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace Ajustes {

QWidget *botonGuardar(QWidget *parent, Boton_Imagen **boton)
{
    // The button and its label are children of columna, so Qt deletes them with it; the caller
    // gets the button through *boton, which must not be null.
    auto *columna = new QWidget(parent);
    auto *v = new QVBoxLayout(columna);
    auto *b = new Boton_Imagen(columna, Boton_Imagen::Relieve::SinDobleClic);
    b->setObjectName(QStringLiteral("Command1"));
    b->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
    b->setIconSize(QSize(32, 32));
    v->addWidget(b, 0, Qt::AlignHCenter);
    v->addWidget(new QLabel(QStringLiteral("Guardar"), columna), 0, Qt::AlignHCenter);
    *boton = b;
    return columna;
}

void avisarNoModificado(const Rechazo &rechazo)
{
    Mensajes::MsgBox(rechazo.texto, Mensajes::vbInformation,
                     QStringLiteral("INFORMACION DEL SISTEMA"));
}

void avisarNoModificado()
{
    avisarNoModificado(Rechazo{InventarioDatos::noModificado});
}

void avisarFallo(const DbError &e)
{
    Mensajes::mostrarFallo(QStringLiteral("Los valores guardados no se pudieron leer"), e);
}

} // namespace Ajustes
