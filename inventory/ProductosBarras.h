#pragma once

#include "Guarded.h"

#include <QImage>
#include <QObject>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The barcode of the product's code on the data tab: a preview that follows
// the code box in the symbology chosen, printed on one page or saved as a
// picture in the format its name says.
class ProductosBarras : public Guarded<QObject>
{
    Q_OBJECT
public:
    ProductosBarras(QWidget *datos, QBoxLayout *destino, QLineEdit *codigo);

    // Draws the code box's text as a barcode of the symbology ("39", "128",
    // "2/5", "Codabar") in the preview; on the default printer, one page.
    void ShowBarcode(const QString &simbologia);
    void PrintBarcode(const QString &simbologia);

private:
    QString simbologiaElegida() const;
    void dibujarBarras(const QString &simbologia, const QString &texto);
    void guardarImagenBarras();

    QLineEdit *m_codigo;
    QLabel *picBarCode;
    QRadioButton *Code39, *Code128, *Code25, *Codabar;
    QPushButton *cmdPrint, *cmdBMP;
    QImage m_barras; // what the preview shows
};
