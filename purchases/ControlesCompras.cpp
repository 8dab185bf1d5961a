/*
 * Builds three kinds of input control for a window, each owned by the parent widget given and
 * carrying the object name given.
 */
#include "ControlesCompras.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

namespace ControlesCompras {

QDateEdit *fecha(QWidget *parent, const QString &name)
{
    auto *d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QComboBox *lista(QWidget *parent, const QString &name, const QStringList &items, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    // Qt selects the first item when items are added to an empty list, so the choice is undone
    // here.
    c->setCurrentIndex(-1);
    return c;
}

QLineEdit *caja(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace ControlesCompras
