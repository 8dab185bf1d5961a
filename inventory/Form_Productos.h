#pragma once

#include "Formulario_Maestro.h"
#include "ProductosDatos.h"

#include <memory>
#include <optional>

class ProductosBarras;
class ProductosExistencias;
class ProductosFicha;
class ProductosLista;
class ProductosPrecios;
class QFrame;
class QTabWidget;

// The product master: code, names, cost, stock, the four price levels with
// and without VAT, group, type, supplier, service commissions and photo, with
// the product list and its searches, the barcode of the code and the stock
// reports. A new stocked product and every change of a stocked product's
// stock write their stock-journal row in the same transaction as the product.
//
// The window is the record (its toolbar, boxes and record operations); each
// frame of its tabs is a class of its own that it builds and wires: the
// record's other controls (ProductosFicha), the price levels (ProductosPrecios),
// the barcode (ProductosBarras), the list (ProductosLista) and the stock
// reports (ProductosExistencias).
class Form_Productos : public Formulario_Maestro
{
    Q_OBJECT
public:
    explicit Form_Productos(QWidget *parent = nullptr);
    ~Form_Productos() override;

    void Nuevo() override;
    void Guardar() override;
    void Limpiar() override;
    void Desbloqueo() override;
    void Modificar() override;
    void Eliminar() override;
    void Bloquear_Text() override;

    // Draws the code box's text as a barcode of the symbology ("39", "128",
    // "2/5", "Codabar") in the preview; on the default printer, one page.
    void ShowBarcode(const QString &simbologia);
    void PrintBarcode(const QString &simbologia);

    QString rutaFotoProducto;

protected:
    RecordsetPtr recordset() const override; // the row shown, read by statement
    QList<QWidget *> requeridosVacios() const override;
    void agregarFila(Recordset &) override {} // the save writes by statement
    void mostrarFila(const Recordset &rs) override;
    void alEnfocar(QWidget *w) override;
    bool alPulsarEnter(int index) override;

    void closeEvent(QCloseEvent *event) override;

private:
    // False, said and painted, when a number box holds no number.
    bool leer(ProductosDatos::Producto &p);
    void noEncontrado();
    // After a save or a change: the message, the products read again, the
    // boxes emptied and locked.
    void terminar(const QString &mensaje, Momento momento);

    void cargar();
    // The product of that row, shown and open to change.
    void mostrarProducto(const Recordset &fila);
    // A row picked in the list: the product of that code shown on the data tab.
    void elegirFila(const QString &codigo);

    // The navigation buttons walk the products by name (the code breaking
    // ties), each step reading the one row it shows.
    enum class Paso { Primero, Previo, Proximo, Ultimo };
    void pasar(Paso paso);

    // The row the window reads and shows. Its place in the walk is kept
    // (name, code) while the boxes are emptied, as after a delete; none:
    // the walk stands on the first product, as after opening or a save.
    RecordsetPtr m_fila;
    std::optional<ProductosDatos::Lugar> m_lugar;

    QFrame *Frame3;
    QTabWidget *SSTab1;
    // The frames go before the window's children do: none of them is reached
    // by a control on its way out (an editable list losing the focus emits
    // activated, a box losing it may save a percentage).
    std::unique_ptr<ProductosFicha> m_ficha;
    std::unique_ptr<ProductosPrecios> m_precios;
    std::unique_ptr<ProductosBarras> m_barras;
    std::unique_ptr<ProductosLista> m_lista;
    std::unique_ptr<ProductosExistencias> m_existencias;
};
