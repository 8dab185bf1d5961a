#pragma once

#include "Guarded.h"

#include <QString>
#include <QWidget>
#include <functional>

class QDateEdit;
class QLineEdit;
class QPushButton;

// "AUDITORIA DE LA MEMORIA FISCAL": has the fiscal printer print, or write
// to a file, its fiscal memory and its audit memory for a range of dates or
// of numbers. It holds the printer's port from its load to its close and
// does not look at the fiscal switch.
class Form_auditoria : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_auditoria(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Check { None, Dates, Numbers };
    struct Order
    {
        QString trace; // the first trace line
        Check check = Check::None;
        QString refusal; // the numbers check's message
        std::function<QString()> command;
        QString file;    // upload: the file the printer writes
        QString failure; // what did not print, for the user
        int width = 0;   // the numbers' field width
    };

    QPushButton *addButton(const QString &name, const QString &caption, Order order);
    void run(const Order &order);
    bool numbersInOrder(int width) const;
    QString dates(bool yearFirst) const;

    QDateEdit *m_desde = nullptr;
    QDateEdit *m_hasta = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    bool m_placed = false;
    bool m_holdsPort = false;

    // The last command, trace text, result and the printer's words, for all
    // the buttons.
    QString m_command;
    QString m_trace;
    bool m_result = false;
    qint32 m_status = 0;
    qint32 m_error = 0;
};
