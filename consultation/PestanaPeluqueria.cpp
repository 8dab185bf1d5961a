/*
 * Builds the grooming form and, when its print button is clicked, gathers the form into named
 * columns and hands them to ImpresionConsulta. The constructor fills two vectors in screen order,
 * and imprimir derives the column names from the positions in them. The order of the captions
 * therefore decides which printed column each answer reaches.
 */
#include "PestanaPeluqueria.h"

#include "FabricaControles.h"
#include "ImpresionConsulta.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace FabricaControles;

PestanaPeluqueria::PestanaPeluqueria(QWidget *tab, QObject *parent) : Guarded(parent)
{
    etiqueta(tab, {}, QStringLiteral("SERVICIOS"), QPoint(8, 8));
    const char *const servicios[] = {"Baño y corte", "Baño garrapaticida", "Baño Medicado",
                                     "Baño",         "Limpieza de oido",   "Corte de uñas"};
    // Three boxes to a row: i = 4 gives x = 8 + 200 = 208 and y = 28 + 26 = 54.
    for (int i = 0; i < 6; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(servicios[i]), tab);
        c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        c->setGeometry(8 + (i % 3) * 200, 28 + (i / 3) * 26, 190, 22);
        m_servicios.push_back(c);
    }
    etiqueta(tab, {}, QStringLiteral("ESPECIFICACIÓN DEL CORTE"), QPoint(8, 90));
    const char *const corte[] = {
        "Cuerpo :", "Copete :", "Hocico :", "Patas :", "Orejas :", "Cola :", "Accesorios :"};
    // Two boxes to a row, named from Text6 on because of the i + 6. Patas, with i = 3, becomes
    // Text9 at x = 348, y = 140.
    for (int i = 0; i < 7; ++i) {
        const int x = 8 + (i % 2) * 340;
        const int y = 112 + (i / 2) * 28;
        etiqueta(tab, {}, QString::fromUtf8(corte[i]), QPoint(x, y + 4));
        auto *e =
            caja(tab, QStringLiteral("Text%1").arg(i + 6), QRect(x + 90, y, 230, 22), Caja::Blanca);
        // Only the last box, Accesorios, accepts 100 characters; the other six stop at 45.
        e->setMaxLength(i == 6 ? 100 : 45);
        m_corte.push_back(e);
    }
    etiqueta(tab, {}, QStringLiteral("Observaciones :"), QPoint(8, 230));
    Text13 = caja(tab, QStringLiteral("Text13"), QRect(8, 250, 560, 44), Caja::Blanca);
    Text13->setMaxLength(450);
    etiqueta(tab, {}, QStringLiteral("Nota Importante :"), QPoint(8, 372));
    auto *nota = etiqueta(
        tab, {},
        QStringLiteral("La clinica no se responsabiliza por accidentes ocurridos a la mascota "
                       "durante la estadia en la misma"),
        QPoint(8, 392), 560);
    nota->setWordWrap(true);
    nota->resize(560, 40);
    auto *imprimirBoton = botonImagen(tab, QStringLiteral("Imprimir"), QStringLiteral("Imprimi"),
                                      Boton_Imagen::Relieve::Completo, QStringLiteral("Imprimir"),
                                      QRect(586, 420, 100, 40));
    connect(imprimirBoton, &Boton_Imagen::clicked, this, [this] { imprimir(); });
}

void PestanaPeluqueria::imprimir()
{
    // Every column is sent on each print, blank texts included, so nothing from an earlier sheet
    // is left standing. An unticked third service gives p3 = "NO".
    FilaNueva::Columnas valores;
    for (int i = 0; i < int(m_servicios.size()); ++i)
        valores.append({QStringLiteral("p%1").arg(i + 1),
                        m_servicios[i]->checkState() == Qt::Checked ? QStringLiteral("SI")
                                                                    : QStringLiteral("NO")});
    for (int i = 0; i < int(m_corte.size()); ++i)
        valores.append({QStringLiteral("t%1").arg(i + 1), m_corte[i]->text()});
    // The remarks follow the seven cut boxes, t1 to t7, hence the fixed t8.
    valores.append({QStringLiteral("t8"), Text13->text()});
    // The one staging row the start-up opened is overwritten.
    ImpresionConsulta::imprimirPeluqueria(valores);
}
