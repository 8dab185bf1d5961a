#include "Imagenes.h"

#include <QFileInfo>
#include <QImageReader>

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

} // namespace Imagenes
