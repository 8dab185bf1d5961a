#pragma once

#include "Guarded.h"
#include "LecturasVenta.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class ModeloGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QTableView;

// A floating frame of the sales window that lists stored documents of registered owners (the
// pending invoices, the quotations) newest first, with their date, owner, key and amounts,
// filtered by the owner's key or names as the word typed is; a pick hands over the document's
// number. What differs between the lists is named by Papel.
class ListaDocumentosCliente : public Guarded<QObject>
{
    Q_OBJECT
public:
    struct Papel
    {
        // The controls' names, the frame's title and, in twips, where it opens (left, top,
        // width, height); the width of the word box.
        const char *marco, *criterio, *palabra, *reja;
        QString titulo;
        std::array<int, 4> lugar;
        int anchoPalabra;
        // The documents listed and the number's caption.
        LecturasVenta::Documentos documentos;
        QString tituloNumero;
    };

    // Builds the frame into `ventana`; `antesDeReja` builds what the frame holds between the
    // word box and the list, in the focus order.
    ListaDocumentosCliente(const Papel &papel, QWidget &ventana,
                           const std::function<void(QGroupBox *)> &antesDeReja = {});

    QGroupBox *marco() const { return m_marco; }
    // Placed where it opens and brought up, the focus on the word box.
    void mostrar();
    // The documents whose column named by `criterio` (CriteriosCliente) holds `palabra`;
    // every one with no criterion.
    void listar(const QString &criterio, const QString &palabra);

signals:
    void elegido(int numero);

private:
    void filtrar();
    void elegir(const QModelIndex &index);
    void formatear();

    const Papel &m_papel;
    QGroupBox *m_marco = nullptr;
    QComboBox *m_criterio = nullptr;
    QLineEdit *m_palabra = nullptr;
    QTableView *m_reja = nullptr;
    ModeloGrid *m_documentos = nullptr;
};
