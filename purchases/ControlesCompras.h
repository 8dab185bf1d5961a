#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

// The controls the purchases windows build alike, each named as the system names it.
namespace ControlesCompras {

// A date picker with its calendar, showing today.
QDateEdit *fecha(QWidget *parent, const QString &name);
// A list with its items and none chosen; an editable one takes typed text and adds no item.
QComboBox *lista(QWidget *parent, const QString &name, const QStringList &items, bool editable);
QLineEdit *caja(QWidget *parent, const QString &name);

} // namespace ControlesCompras
