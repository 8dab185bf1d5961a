/*
 * Builds the about window entirely in its constructor: a boxed frame with a picture above two
 * centred texts, in a size the user cannot change.
 */
#include "frmAbout.h"

#include "Utilidades.h"
#include "WindowRegistry.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("ACERCA DE ....::::  Dovrana  ::::.... "));
    auto *outer = new QVBoxLayout(this);
    // The rectangle drawn round the picture and the two texts.
    auto *shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::Box);
    outer->addWidget(shape);
    auto *lay = new QVBoxLayout(shape);
    auto *image1 = new QLabel(shape);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setAlignment(Qt::AlignCenter);
    // Where the icon theme lacks this picture, the style's own computer icon stands in.
    image1->setPixmap(QIcon::fromTheme(QStringLiteral("applications-science"),
                                       style()->standardIcon(QStyle::SP_ComputerIcon))
                          .pixmap(64, 64));
    auto *label1 = new QLabel(QStringLiteral("....::::  Dovrana 3.6.9  ::::.... "), shape);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignCenter);
    auto *lblTitle = new QLabel(QStringLiteral("Sistema de Veterinaria "), shape);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lay->addWidget(image1);
    lay->addWidget(label1);
    lay->addWidget(lblTitle);
    // At least 360 by 220, and larger in either direction where the layout asks for it, so that a
    // wide font does not cut the texts: a hint of 400 by 200 gives 400 by 220.
    setFixedSize(QSize(360, 220).expandedTo(sizeHint()));
    // This and the centring come after setFixedSize, so that they find the size already set.
    WindowRegistry::sizeIsInnerArea(*this);
    Utilidades::Centrar_Formulario(*this);
}
