#pragma once

#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

namespace SelectorFecha {

// The system's date box: its calendar drops down, it writes dd/MM/yyyy, it is
// named for tests and users' automation and starts at `fecha`.
QDateEdit *nuevo(QWidget *parent, const QString &name, const QDate &fecha = QDate::currentDate());

} // namespace SelectorFecha
