/*
 * Refills a supplier combo box when the focus enters it, through an event filter, and looks
 * suppliers up by name or code without needing an instance.
 */
#include "ListaProveedores.h"

#include "DbError.h"
#include "EntradaFoco.h"
#include "InformacionSistema.h"
#include "ListaCatalogo.h"
#include "Mensajes.h"
#include "RecordsetModel.h"

#include <QComboBox>
#include <QEvent>

ListaProveedores::ListaProveedores(QComboBox *combo) : QObject(combo), m_combo(combo)
{
    combo->installEventFilter(this);
}

namespace {

// The `dada` column, as a grid shows it, of the first supplier whose `buscada` column reads so.
QString delProveedor(const char *buscada, const QString &valor, const char *dada)
{
    const std::optional<ListaCatalogo::Fila> p =
        ListaCatalogo::proveedores.filaMostrada(QString::fromLatin1(buscada), valor);
    // No row found gives an empty string, the same answer as a supplier whose column is empty.
    return p ? RecordsetModel::cellText(p->valor(dada)) : QString();
}

} // namespace

QString ListaProveedores::codigo(const QString &nombre)
{
    return delProveedor("nombre_proveedor", nombre, "cod_proveedor");
}

QString ListaProveedores::nombre(const QString &codigo)
{
    return delProveedor("cod_proveedor", codigo, "nombre_proveedor");
}

bool ListaProveedores::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_combo && event->type() == QEvent::FocusIn &&
        EntradaFoco::entra(m_combo, event))
        llenar();
    // False lets the combo box handle the focus event itself as well.
    return false;
}

void ListaProveedores::llenar()
{
    // clear() wipes the edit text too, so it is kept here and put back last.
    const QString escrito = m_combo->currentText();
    m_combo->clear();
    try {
        m_combo->addItems(ListaCatalogo::proveedores.nombres());
    } catch (const DbError &e) {
        // After a failed read the list may stay empty, but the typed text still returns.
        Mensajes::mostrarError(e, InformacionSistema::titulo);
    }
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(escrito);
}
