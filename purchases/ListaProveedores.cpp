#include "ListaProveedores.h"
#include "Compartidos.h"

#include "EntradaFoco.h"
#include "InformacionSistema.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

#include <QComboBox>
#include <QEvent>

namespace {

RecordsetPtr proveedores()
{
    return Compartidos::proveedores();
}

// The `dada` column of the first supplier whose `buscada` column holds `valor`.
QString buscar(const QString &buscada, const QString &valor, const QString &dada)
{
    RecordsetPtr p = proveedores();
    QString encontrado;
    if (!p->isOpen())
        return encontrado;
    for (p->moveFirst(); !p->eof(); p->moveNext()) {
        if (RecordsetModel::cellText(p->field(buscada)) == valor) {
            encontrado = RecordsetModel::cellText(p->field(dada));
            break;
        }
    }
    p->moveFirst();
    return encontrado;
}

} // namespace

ListaProveedores::ListaProveedores(QComboBox *combo) : QObject(combo), m_combo(combo)
{
    combo->installEventFilter(this);
}

QString ListaProveedores::codigo(const QString &nombre)
{
    return buscar(QStringLiteral("nombre_proveedor"), nombre, QStringLiteral("cod_proveedor"));
}

QString ListaProveedores::nombre(const QString &codigo)
{
    return buscar(QStringLiteral("cod_proveedor"), codigo, QStringLiteral("nombre_proveedor"));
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
        RecordsetPtr p = proveedores();
        if (p->isOpen() && !p->eof()) {
            for (p->moveFirst(); !p->eof(); p->moveNext())
                m_combo->addItem(
                    RecordsetModel::cellText(p->field(QStringLiteral("nombre_proveedor"))));
            p->moveFirst();
        }
    } catch (const DbError &e) {
        InformacionSistema::fallo(e);
    }
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(escrito);
}
