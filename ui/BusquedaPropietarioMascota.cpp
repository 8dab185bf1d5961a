/*
 * Builds the paired owner and animal searches inside a window and lays them out by fixed pixel
 * positions. The constructor makes the banner and the search boxes, ponerRejas adds the grids, and
 * only then can conectar and colocarRejas be called, since both use the grids. Searching and
 * picking are left to the callables given to conectar.
 */
#include "BusquedaPropietarioMascota.h"

#include "Banner.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "FabricaControles.h"
#include "Utilidades.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// One search: its frame, "Buscar por" and the list of what to search by,
// " Palabra clave" and the word's box.
QGroupBox *busqueda(QWidget *marco, const QString &titulo, const QRect &lugar,
                    const QString &nombreLista, const QStringList &opciones,
                    const QString &nombrePalabra, QComboBox *&lista, QLineEdit *&palabra)
{
    // Everything made here is a child of this frame and is positioned relative to it. The list and
    // the word box are handed back through the reference parameters, which the constructor binds
    // to its public members.
    auto *f = new QGroupBox(titulo, marco);
    f->setGeometry(lugar);
    (new QLabel(QStringLiteral("Buscar por"), f))->move(10, 26);
    lista = FabricaControles::lista(f, nombreLista, opciones, QRect(110, 22, 160, 24));
    (new QLabel(QStringLiteral(" Palabra clave"), f))->move(10, 58);
    palabra = new QLineEdit(f);
    palabra->setObjectName(nombrePalabra);
    Cajas::sinColumna(palabra);
    palabra->setGeometry(110, 54, 250, 24);
    return f;
}

} // namespace

BusquedaPropietarioMascota::BusquedaPropietarioMascota(QWidget *ventana,
                                                       const QStringList &porPropietario,
                                                       const QStringList &porMascota)
{
    banner = new Banner(ventana);
    banner->setObjectName(QStringLiteral("Flash_BusquedaG"));
    banner->setMovie(Banner::rutaFlash(QStringLiteral("busqueda.swf")));

    marco = new QGroupBox(QStringLiteral("Seleccione su tipo de busqueda"), ventana);
    // The two frames fill fixed places: the owners' spans 10 to 390 and the animals' starts at
    // 400, leaving a 10-pixel gap whatever the window's width.
    marcoPropietario = busqueda(marco, QStringLiteral(" Búsqueda Por Propietario "),
                                QRect(10, 20, 380, 90), QStringLiteral("BuscarPor"), porPropietario,
                                QStringLiteral("Palabra"), BuscarPor, Palabra);
    marcoMascota = busqueda(marco, QStringLiteral(" Búsqueda por Mascota "),
                            QRect(400, 20, 380, 90), QStringLiteral("BuscarPor1"), porMascota,
                            QStringLiteral("Palabra1"), BuscarPor1, Palabra1);
    Utilidades::soloSeleccion(*BuscarPor);
    Utilidades::soloSeleccion(*BuscarPor1);
}

void BusquedaPropietarioMascota::ponerRejas(QWidget *padre, QAbstractItemModel *propietarios,
                                            QAbstractItemModel *mascotas)
{
    RejaConsulta = Busquedas::nuevaReja(padre, QStringLiteral("RejaConsulta"), propietarios);
    RejaConsulta2 = Busquedas::nuevaReja(padre, QStringLiteral("RejaConsulta2"), mascotas);
}

void BusquedaPropietarioMascota::conectar(QWidget *contexto, Acciones a)
{
    // The callables take no arguments, so they must read the word from the box themselves. Being
    // tied to contexto, the connections end when it is destroyed.
    QObject::connect(Palabra, &QLineEdit::textChanged, contexto, a.buscarPropietario);
    QObject::connect(Palabra1, &QLineEdit::textChanged, contexto, a.buscarMascota);
    QObject::connect(RejaConsulta, &QTableView::clicked, contexto, a.elegirPropietario);
    QObject::connect(RejaConsulta2, &QTableView::clicked, contexto, a.elegirMascota);
}

void BusquedaPropietarioMascota::colocar(const QWidget &ventana)
{
    banner->setGeometry(0, 0, ventana.width(), 40);
    // A window of 800 by 600 gives a frame of 784 by 548 at (8, 44), which leaves 8 pixels free at
    // the left, right and bottom.
    marco->setGeometry(8, 44, ventana.width() - 16, ventana.height() - 52);
}

void BusquedaPropietarioMascota::colocarRejas(const QRect &area)
{
    // An area 790 wide gives two grids of 390; with 791 the division rounds down and one pixel
    // stays free at the right.
    const int ancho = (area.width() - 10) / 2;
    RejaConsulta->setGeometry(area.x(), area.y(), ancho, area.height());
    RejaConsulta2->setGeometry(area.x() + ancho + 10, area.y(), ancho, area.height());
}
