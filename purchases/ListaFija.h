#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// The lists of the purchase windows and the VAT books: their items are the
// program's (suppliers, conditions, kinds, groups), none is chosen at first,
// and an editable one takes a typed text without adding it as an item.
namespace ListaFija {

QComboBox *nueva(QWidget *parent, const QString &name, const QStringList &items, bool editable);

} // namespace ListaFija
