#include "Imagenes.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace Imagenes {

QImage leer(const QString &ruta)
{
    if (ruta.isEmpty())
        return {};
    const QFileInfo fi(ruta);
    if (!fi.isFile() || !fi.isReadable())
        return {};
    // The reader keeps to its allocation limit, so a huge or forged header
    // gives no picture instead of exhausting memory.
    QImageReader lector(ruta);
    return lector.read();
}

QString filtro()
{
    return filtro({QStringLiteral("Mapas de bits Imágenes JPEG (*.jpe *.jpeg *.jpg)")});
}

QString filtro(const QStringList &primeros)
{
    return (primeros + QStringList{QStringLiteral("Imágenes JPEG 2000 Standar (*.jp2)"),
                                   QStringLiteral("Imágenes GIG (*.gif)"),
                                   QStringLiteral("Metarchivo de Windows (*.wmf)"),
                                   QStringLiteral("Metarchivo mejorado de Windows (*.emf)"),
                                   QStringLiteral("Iconos y Cursores (*.ico *.cur)"),
                                   QStringLiteral("CorelDRAW Graphics 12 (*.cdr)")})
        .join(QStringLiteral(";;"));
}

} // namespace Imagenes
