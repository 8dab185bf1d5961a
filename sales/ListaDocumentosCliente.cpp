/*
 * Runs a searchable frame of stored documents whose names, place and kind of document come from a
 * Papel. Each change of the word goes through filtrar to listar, which has LecturasVenta read and
 * bind the rows and then sets the columns again. A click goes to elegir, which turns the row's key
 * into a number and emits elegido; what is done with the document is left to the receiver.
 */
#include "ListaDocumentosCliente.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "CriteriosCliente.h"
#include "DbError.h"
#include "FormatoGrid.h"
#include "Formulario_Documento.h"
#include "Marcos.h"
#include "ModeloGrid.h"
#include "Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>

// Only a reference to `papel` is kept, and mostrar, listar and formatear read it later, so it must
// outlive this object.
ListaDocumentosCliente::ListaDocumentosCliente(const Papel &papel, QWidget &ventana,
                                               const std::function<void(QGroupBox *)> &antesDeReja)
    : m_papel(papel)
{
    const auto &l = m_papel.lugar;
    m_marco = Formulario_Documento::crearMarco(
        &ventana, QLatin1String(m_papel.marco), m_papel.titulo, Twips::aPixeles(l[0]),
        Twips::aPixeles(l[1]), Twips::aPixeles(l[2]), Twips::aPixeles(l[3]));
    QGroupBox *f = m_marco;
    Formulario_Documento::crearEtiqueta(f, QStringLiteral("Buscar por"), 10, 28, 80);
    m_criterio = Formulario_Documento::crearLista(f, QLatin1String(m_papel.criterio),
                                                  CriteriosCliente::lista(), 90, 26, 120);
    Formulario_Documento::crearEtiqueta(f, QStringLiteral(" Palabra clave"), 220, 28, 90);
    m_palabra = Formulario_Documento::crearLinea(f, QLatin1String(m_papel.palabra), 310, 26,
                                                 m_papel.anchoPalabra);
    Cajas::sinColumna(m_palabra); // a word searched for
    if (antesDeReja)
        antesDeReja(f);
    m_documentos = new ModeloGrid(&ventana);
    // The list fills the frame below the search row with a margin of 10 pixels: in a frame 300
    // high it starts at 60, is 230 high and ends at 290.
    m_reja = Busquedas::nuevaReja(f, QLatin1String(m_papel.reja), m_documentos,
                                  QRect(10, 60, f->width() - 20, f->height() - 70));

    // The search follows the word alone; another criterion picked in the box counts from the next
    // change of the text.
    connect(m_palabra, &QLineEdit::textChanged, this, [this] { filtrar(); });
    connect(m_reja, &QTableView::clicked, this, [this](const QModelIndex &i) { elegir(i); });
}

void ListaDocumentosCliente::mostrar()
{
    // Set on every showing, so a frame moved or resized since then returns to its opening place.
    const auto &l = m_papel.lugar;
    m_marco->setGeometry(Twips::aPixeles(l[0]), Twips::aPixeles(l[1]), Twips::aPixeles(l[2]),
                         Twips::aPixeles(l[3]));
    Marcos::mostrar(*m_marco);
    m_palabra->setFocus(Qt::OtherFocusReason);
}

void ListaDocumentosCliente::filtrar()
{
    const QString criterio = m_criterio->currentText();
    // Without a known criterion typing reads nothing and the rows stay. This differs from calling
    // listar directly, where no criterion means every document.
    if (!CriteriosCliente::lista().contains(criterio)) {
        formatear();
        return;
    }
    listar(criterio, m_palabra->text());
}

void ListaDocumentosCliente::listar(const QString &criterio, const QString &palabra)
{
    try {
        LecturasVenta::mostrarDocumentosCliente(*m_documentos, m_papel.documentos, criterio,
                                                palabra);
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
    }
    formatear();
}

void ListaDocumentosCliente::formatear()
{
    using FormatoGrid::derecha;
    // The positions follow the columns documentosCliente reads, with IVA at 6 and TOTAL at 7; a
    // change of order there must be made here too. The three amounts are written through
    // Conversiones::moneda.
    FormatoGrid::aplicar(*m_documentos, *m_reja,
                         {{0, m_papel.tituloNumero, -1, {}},
                          {1, QStringLiteral("FECHA"), 1000, {}},
                          {2, QStringLiteral("NOMBRE"), 1200, {}},
                          {3, QStringLiteral("APELLIDO"), 1000, derecha},
                          {4, QStringLiteral("CI/RIF"), 1000, derecha},
                          {5, QStringLiteral("SUBTOTAL"), 1000, derecha, Conversiones::moneda},
                          {6, QString(), -1, {}, Conversiones::moneda},
                          {7, QString(), -1, {}, Conversiones::moneda}});
}

void ListaDocumentosCliente::elegir(const QModelIndex &index)
{
    // The row's number, whatever cell was clicked.
    const QVariant clave = m_documentos->claveDeFila(index);
    if (clave.isNull())
        return;
    // A key that does not convert to a document number emits nothing.
    if (const std::optional<int> n = Conversiones::numeroDocumento(RecordsetModel::cellText(clave)))
        emit elegido(*n);
}
