#pragma once

#include <QStringList>

#include <functional>

class Banner;
class QAbstractItemModel;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QRect;
class QTableView;
class QWidget;

// The owner-and-animal search that heads the general search and the
// diagnosis sheet: the search banner over the frame "Seleccione su tipo de
// busqueda", which holds the search by owner (BuscarPor, Palabra) beside the
// search by animal (BuscarPor1, Palabra1), and under them the owners' grid
// RejaConsulta beside the animals' grid RejaConsulta2. Each list offers what
// its window searches by and takes only a pick; what is read and how a pick
// is acted on is the window's own. The widgets belong to the window.
class BusquedaPropietarioMascota
{
public:
    // The banner and the frame with its two searches, made in the window
    // before anything else of it, so that Tab starts on the searches.
    BusquedaPropietarioMascota(QWidget *ventana, const QStringList &porPropietario,
                               const QStringList &porMascota);

    // The two grids, made in `padre` (the frame or a panel of it) after the
    // searches, over the owners' and the animals' models.
    void ponerRejas(QWidget *padre, QAbstractItemModel *propietarios, QAbstractItemModel *mascotas);

    // What a word typed in each search and a click on each grid does.
    struct Acciones
    {
        std::function<void()> buscarPropietario, buscarMascota;
        std::function<void(const QModelIndex &)> elegirPropietario, elegirMascota;
    };
    void conectar(QWidget *contexto, Acciones acciones);

    // The banner across the top of the window and the frame over the rest.
    void colocar(const QWidget &ventana);
    // The grids side by side over the area of their parent given, 10 pixels apart.
    void colocarRejas(const QRect &area);

    Banner *banner;
    QGroupBox *marco;
    QGroupBox *marcoPropietario;
    QGroupBox *marcoMascota;
    QComboBox *BuscarPor;
    QLineEdit *Palabra;
    QComboBox *BuscarPor1;
    QLineEdit *Palabra1;
    QTableView *RejaConsulta = nullptr;
    QTableView *RejaConsulta2 = nullptr;
};
