/*
 * Builds a date box with its name, drop-down calendar and day-first format; a given parent owns
 * it.
 */
#include "SelectorFecha.h"

#include <QDateEdit>

namespace SelectorFecha {

QDateEdit *nuevo(QWidget *parent, const QString &name, const QDate &fecha)
{
    auto *d = new QDateEdit(fecha, parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace SelectorFecha
