#pragma once

#include "Guarded.h"

#include <QList>
#include <QObject>
#include <QString>

class Boton_Imagen;
class DbError;
class ModeloGrid;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QModelIndex;
class QPlainTextEdit;
class QTableView;
class QWidget;

// The customer of the credit note: the boxes of its customer frame (the key
// after its letter, the name, the address of several lines, the telephones,
// the credited invoice), Enter and Backspace between them, the lookup of a
// typed key, and the search frame that takes an owner from a grid.
class ClienteNotaCredito : public Guarded<QObject>
{
    Q_OBJECT
public:
    using Fallo = void (*)(const DbError &);

    // Takes the key's letter and the frame's boxes in entry order (the one
    // plain-text box among them is the address). A failed search is told by
    // `fallo`.
    ClienteNotaCredito(QComboBox *letra, const QList<QWidget *> &cajas, Fallo fallo,
                       QObject *parent);

    // Builds the search frame into the window; `abrir` opens it.
    void construirBusqueda(QWidget *ventana, Boton_Imagen *abrir);

    // A box's text; the address with its line breaks.
    QString texto(int i) const;
    void poner(int i, const QString &texto);
    // A one-line box (none for the address).
    QLineEdit *cajaLinea(int i) const;

signals:
    // Enter in the credited invoice's box: the customer is typed.
    void terminado();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool tecla(int i, QKeyEvent *k);
    void buscar();
    void elegir(const QModelIndex &index);

    QComboBox *m_letra;
    QList<QWidget *> m_cajas;
    QPlainTextEdit *m_direccion = nullptr;
    Fallo m_fallo;
    QGroupBox *m_busqueda = nullptr;
    QComboBox *m_buscarPor = nullptr;
    QLineEdit *m_palabra = nullptr;
    ModeloGrid *m_modelo = nullptr;
    QTableView *m_reja = nullptr;
};
