#include "Ajustes.h"

#include "Boton_Imagen.h"
#include "DbError.h"
#include "Mensajes.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace Ajustes {

QWidget *botonGuardar(QWidget *parent, Boton_Imagen **boton)
{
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

void avisarNoModificado()
{
    Mensajes::MsgBox(
        QStringLiteral(
            " No se puede modificar el registro en este momento sino realiza ningún cambio "),
        Mensajes::vbInformation, QStringLiteral("INFORMACION DEL SISTEMA"));
}

void avisarFallo(const DbError &e)
{
    Mensajes::mostrarFallo(QStringLiteral("Los valores guardados no se pudieron leer"), e);
}

} // namespace Ajustes
