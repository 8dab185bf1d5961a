#pragma once

#include "Guarded.h"
#include "ProductosDatos.h"

#include <QList>
#include <QObject>
#include <array>

class Boton_Imagen;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class Recordset;

// The product's record on the data tab: the boxes of code, names, cost,
// warranty and stock laid out with their captions, the exemption, group,
// supplier and type lists, the service commissions, the "Ciclico" tick, the
// photo and the calculator. It reads the record as a save or a change stores
// it and shows a stored row. The boxes are the record window's (it makes
// them, chains and colours them); the price boxes are laid out by the price
// frame.
class ProductosFicha : public Guarded<QObject>
{
    Q_OBJECT
public:
    struct Campo
    {
        const char *etiqueta;
        int largo; // at most as many characters; 0: a number
    };
    // Boxes 0 to 6, in index order.
    static const std::array<Campo, 7> campos;
    using Cajas = std::array<QLineEdit *, 16>; // index 7 is no box

    // rutaFoto: the window's photo path of the record on the tab.
    ProductosFicha(QWidget *datos, QBoxLayout *destino, const Cajas &cajas, QString &rutaFoto);

    // The group, supplier and type lists, for the record window to colour and lock.
    QList<QComboBox *> listas() const;
    QComboBox *exento() const { return Combo_exento; }

    // The group and supplier lists filled again; raises DbError.
    void llenarListas();
    // A box or list of the record gained the focus: the type list is read again.
    void alEnfocar(QWidget *w);

    // Reads the record; returns the number boxes that hold no number, or one
    // its column cannot hold or the thing cannot be (a negative cost or
    // price, a percentage above 100), and then reads no list. Raises DbError.
    QList<QWidget *> leer(ProductosDatos::Producto &p) const;
    QList<QWidget *> requeridosVacios() const;
    // By how much a change moves the stock: what was typed over the stock
    // shown, nothing when the box was left as shown.
    double cambioDeStock(const ProductosDatos::Producto &p) const;

    // The row into the boxes, the stock read afresh from the server; raises DbError.
    void mostrar(const Recordset &r);
    // What the record window's emptying leaves alone; the focus is not moved.
    void limpiar();
    void enfocarGrupo();
    void quitarFoto();
    // What the record window's locking leaves alone.
    void habilitar(bool si);

private:
    QString texto(int index) const;
    void elegirFoto();
    void mostrarFoto();

    Cajas m_cajas;
    QString &m_rutaFoto;
    QComboBox *Combo_exento, *combo_categoria, *combo_proveedor, *Combo_Tipo_Producto;
    std::array<QLineEdit *, 3> Text_Porcentaje{};
    QCheckBox *Check1;
    QLabel *Image_foto;
    Boton_Imagen *boton_foto, *Image2;

    double m_stockMostrado = 0; // the shown product's stock, read afresh
    QString m_cantidadMostrada; // and the text it was shown as
};
