/*
 * Draws the product code as a barcode for three outlets: the preview, the printer and a picture
 * file. The code box and the radio buttons lead to dibujarBarras, which leaves its result in
 * m_barras and in the label. Saving writes m_barras as it stands, while printing draws again from
 * the code box on a printer surface. Each drawing gets its own copy of the text, because
 * DrawBarcode may change the string it receives.
 */
#include "ProductosBarras.h"

#include "AllCodes.h"
#include "Mensajes.h"
#include "Settings.h"
#include "SuperficiePintor.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

using namespace Mensajes;

ProductosBarras::ProductosBarras(QWidget *datos, QBoxLayout *destino, QLineEdit *codigo)
    : m_codigo(codigo)
{
    auto *barras = new QGridLayout;
    picBarCode = new QLabel(datos);
    picBarCode->setObjectName(QStringLiteral("picBarCode"));
    // The fixed size is also the size of the image that dibujarBarras creates, and so of the saved
    // picture.
    picBarCode->setFixedSize(360, 120);
    picBarCode->setFrameShape(QFrame::Box);
    barras->addWidget(picBarCode, 0, 0, 4, 1);
    Code39 = new QRadioButton(QStringLiteral("Code39"), datos);
    Code128 = new QRadioButton(QStringLiteral("Code128"), datos);
    Code25 = new QRadioButton(QStringLiteral("Code 2/5 Interleaved"), datos);
    Codabar = new QRadioButton(QStringLiteral("Codabar"), datos);
    int opcion = 0;
    // The buttons take rows 0 to 3 of column 1, beside the preview that spans those four rows.
    for (QRadioButton *r : {Code39, Code128, Code25, Codabar})
        barras->addWidget(r, opcion++, 1);
    Code39->setObjectName(QStringLiteral("Code39"));
    Code128->setObjectName(QStringLiteral("Code128"));
    Code25->setObjectName(QStringLiteral("Code25"));
    Codabar->setObjectName(QStringLiteral("Codabar"));
    // Checked in code, which emits no clicked signal, so nothing is drawn until the text changes
    // or a button is clicked.
    Code39->setChecked(true);
    cmdPrint = new QPushButton(QStringLiteral("Imprimir"), datos);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdBMP = new QPushButton(QStringLiteral("Crear Imagen"), datos);
    cmdBMP->setObjectName(QStringLiteral("cmdBMP"));
    barras->addWidget(cmdPrint, 0, 2);
    barras->addWidget(cmdBMP, 1, 2);
    barras->setColumnStretch(3, 1);
    destino->addLayout(barras);

    // The code: the preview follows it.
    connect(m_codigo, &QLineEdit::textChanged, this, [this] { ShowBarcode(simbologiaElegida()); });
    connect(Code39, &QRadioButton::clicked, this, [this] { ShowBarcode(QStringLiteral("39")); });
    connect(Code128, &QRadioButton::clicked, this, [this] { ShowBarcode(QStringLiteral("128")); });
    connect(Codabar, &QRadioButton::clicked, this,
            [this] { ShowBarcode(QStringLiteral("Codabar")); });
    // A number to show what the symbology looks like; the code box stays.
    connect(Code25, &QRadioButton::clicked, this,
            [this] { dibujarBarras(QStringLiteral("2/5"), QStringLiteral("1234567890")); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintBarcode(simbologiaElegida()); });
    connect(cmdBMP, &QPushButton::clicked, this, &ProductosBarras::guardarImagenBarras);
}

// The radio buttons share a parent and so exclude one another; with the first three unchecked,
// Codabar is the one left. The strings returned are the names DrawBarcode is given.
QString ProductosBarras::simbologiaElegida() const
{
    if (Code39->isChecked())
        return QStringLiteral("39");
    if (Code128->isChecked())
        return QStringLiteral("128");
    if (Code25->isChecked())
        return QStringLiteral("2/5");
    return QStringLiteral("Codabar");
}

void ProductosBarras::ShowBarcode(const QString &simbologia)
{
    dibujarBarras(simbologia, m_codigo->text());
}

// Replaces the preview image with a new one. The text is a parameter, not read from the code box,
// so that the Code25 button can show its sample number.
void ProductosBarras::dibujarBarras(const QString &simbologia, const QString &texto)
{
    m_barras = QImage(picBarCode->size(), QImage::Format_RGB32);
    {
        // The inner block ends the surface, and its painting, before the image is turned into a
        // pixmap.
        SuperficiePintor superficie(m_barras); // cleared to white
        QString t = texto;                     // the drawing changes its own copy
        AllCodes::DrawBarcode(simbologia, t, superficie, 2, 60, 20, 20);
    }
    picBarCode->setPixmap(QPixmap::fromImage(m_barras));
}

void ProductosBarras::PrintBarcode(const QString &simbologia)
{
    QString t = m_codigo->text();
    {
        // A text the symbology cannot encode prints no page.
        QImage prueba(1, 1, QImage::Format_RGB32);
        // A trial drawing on a one-pixel image: only the returned result matters. It runs before
        // the printer is set up, so a refused text starts no print job, and it works on a copy so
        // that t reaches the real drawing unchanged.
        SuperficiePintor superficie(prueba);
        QString copia = t;
        if (!AllCodes::DrawBarcode(simbologia, copia, superficie, 1, 1, 0, 0))
            return;
    }
    QPrinter impresora(QPrinter::HighResolution);
    // A workstation may send its printouts to a PDF file instead.
    const QString archivo = QSettings(WorkstationSettings::filePath(), QSettings::IniFormat)
                                .value(QStringLiteral("impresora/archivo"))
                                .toString();
    // With a file set, the output is a PDF and no installed printer is needed; the default printer
    // is looked for only otherwise.
    if (!archivo.isEmpty()) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(archivo);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        MsgBox(QStringLiteral("No hay una impresora disponible"), vbCritical);
        return;
    }
    SuperficiePintor superficie(impresora);
    // A printer can exist and still not accept painting, so the surface is checked before drawing
    // on it.
    if (!superficie.activa()) {
        MsgBox(QStringLiteral("No hay una impresora disponible"), vbCritical);
        return;
    }
    // The measures are much larger than the preview's because a high-resolution printer has far
    // more dots to the inch than the screen.
    AllCodes::DrawBarcode(simbologia, t, superficie, 15, 1500, 1000, 500);
    // The page goes to the printer when the painter ends, with the surface.
}

// Saves the preview as last drawn, without drawing it again: after a click on Code25 that is the
// sample number, not the code box's text.
void ProductosBarras::guardarImagenBarras()
{
    // Kept in variables because the filter the dialog hands back is compared with bmp below to
    // choose the format.
    const QString jpeg = QStringLiteral("Imágenes JPEG (*.JPG)"),
                  bmp = QStringLiteral("Mapas de bits (*.BMP)");
    QString filtro;
    QString ruta = GuardarArchivo(QString(), jpeg + QStringLiteral(";;") + bmp, &filtro);
    if (ruta.isEmpty())
        return; // cancelled: nothing is written
    // The extension names the format; without one that does, the filter chosen.
    const QString ext = QFileInfo(ruta).suffix().toLower();
    // A known extension wins over the filter: "a.jpg" is written as JPEG even under the BMP
    // filter. Otherwise an extension is added to the whole name, so "a.png" under the JPEG filter
    // becomes "a.png.JPG".
    const char *formato = nullptr;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        formato = "JPEG";
    else if (ext == QLatin1String("bmp"))
        formato = "BMP";
    else if (filtro == bmp) {
        ruta += QStringLiteral(".BMP");
        formato = "BMP";
    } else {
        ruta += QStringLiteral(".JPG");
        formato = "JPEG";
    }
    // Also fails when nothing has been drawn yet, since a null image cannot be saved.
    if (!m_barras.save(ruta, formato))
        MsgBox(QStringLiteral("No se pudo guardar la imagen del código de barras"), vbCritical);
}
