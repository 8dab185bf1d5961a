#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Pictures kept by their file path (an animal's photo, a laboratory image).
namespace Imagenes {

// The picture a stored path names. Only a readable regular file is opened (a
// pipe or a device named as the picture would never end); a missing,
// unreadable or undecodable file gives an empty picture, without a message.
QImage leer(const QString &ruta);

// The file types the open dialog offers for a picture, first chosen by
// default. Qt reads the patterns between the parentheses, separated by blanks.
QString filtro();
// The same list with the first types given in place of its first one (the
// product's photo offers bitmaps and JPEG apart).
QString filtro(const QStringList &primeros);

// The open dialog for a picture is Mensajes::AbrirImagen, with the boxes.

} // namespace Imagenes
