#include "ListaProveedores.h"

#include "DbError.h"
#include "EntradaFoco.h"
#include "InformacionSistema.h"
#include "LecturasCompras.h"
#include "ListaCatalogo.h"
#include "Mensajes.h"

#include <QComboBox>
#include <QEvent>

ListaProveedores::ListaProveedores(QComboBox *combo) : QObject(combo), m_combo(combo)
{
    combo->installEventFilter(this);
}

QString ListaProveedores::codigo(const QString &nombre)
{
    return LecturasCompras::codigoProveedor(nombre);
}

QString ListaProveedores::nombre(const QString &codigo)
{
    return LecturasCompras::nombreProveedor(codigo);
}

bool ListaProveedores::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_combo && event->type() == QEvent::FocusIn &&
        EntradaFoco::entra(m_combo, event))
        llenar();
    return false;
}

void ListaProveedores::llenar()
{
    const QString escrito = m_combo->currentText();
    m_combo->clear();
    try {
        m_combo->addItems(ListaCatalogo::proveedores.nombres());
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
    }
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(escrito);
}
