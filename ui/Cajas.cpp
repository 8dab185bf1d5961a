#include "Cajas.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace Cajas {

QString escaparLike(const QString &word)
{
    QString p = word;
    p.replace('!', QStringLiteral("!!"));
    p.replace('%', QStringLiteral("!%"));
    p.replace('_', QStringLiteral("!_"));
    return p;
}

QString patronContiene(const QString &word) { return '%' + escaparLike(word) + '%'; }

QString patronEmpieza(const QString &word) { return escaparLike(word) + '%'; }

QString claveCliente(const QString &letra, const QString &numero)
{
    QString clave;
    for (const QChar c : letra + QLatin1Char('-') + numero)
        if (!c.isSpace())
            clave += c;
    return clave.toUpper();
}

void limitarLongitud(QPlainTextEdit *box, int maxLength)
{
    if (maxLength <= 0)
        return;
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const int excess = int(box->toPlainText().size()) - maxLength;
        if (excess <= 0)
            return;
        QTextCursor c = box->textCursor();
        c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, excess);
        c.removeSelectedText();
        box->setTextCursor(c);
    });
}

} // namespace Cajas
