#pragma once

#include <QObject>
#include <QString>

class QComboBox;

// A supplier list of the purchase window (the header's and the search's): each time the focus
// enters it, it is filled afresh with the names of the suppliers' shared recordset, in its
// order, and keeps the text typed. And the suppliers' names and codes, looked up in that
// recordset (which is left on its first row).
class ListaProveedores : public QObject
{
    Q_OBJECT
public:
    explicit ListaProveedores(QComboBox *combo);

    // The code of the first supplier named exactly so; empty when none is. Raises DbError.
    static QString codigo(const QString &nombre);
    // The name of the first supplier of that code; empty when none has it. Raises DbError.
    static QString nombre(const QString &codigo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void llenar();

    QComboBox *m_combo;
};
