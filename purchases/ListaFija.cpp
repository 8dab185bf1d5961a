/*
 * Makes a combo box whose typed text stays out of its items.
 */
#include "ListaFija.h"

#include <QComboBox>

namespace ListaFija {

QComboBox *nueva(QWidget *parent, const QString &name, const QStringList &items, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    // After addItems, because filling an empty combo box selects its first item.
    c->setCurrentIndex(-1);
    return c;
}

} // namespace ListaFija
