#pragma once

#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

namespace SelectorFecha {

// The date a new date box shows where its window starts it at no date of its
// own (Qt's own first date, not today) until the window puts one.
inline const QDate fechaInicial(2000, 1, 1);

// The system's date box: its calendar drops down, it writes dd/MM/yyyy, it is
// named for tests and users' automation and starts at `fecha`.
QDateEdit *nuevo(QWidget *parent, const QString &name, const QDate &fecha = QDate::currentDate());

} // namespace SelectorFecha
