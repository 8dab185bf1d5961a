#include "Cajas.h"

#include "Esquema.h"
#include "Modulo_Abrir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVariant>
#include <algorithm>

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
    return claveCliente(letra + QLatin1Char('-') + numero);
}

QString claveCliente(const QString &clave)
{
    QString c;
    for (const QChar ch : clave)
        if (!ch.isSpace())
            c += ch;
    return c.toUpper();
}

void limitarLongitud(QPlainTextEdit *box, int maxLength)
{
    if (maxLength <= 0)
        return;
    // A box limited already keeps the tighter limit.
    const QVariant antes = box->property("dovrana_limite");
    if (antes.isValid() && antes.toInt() <= maxLength)
        return;
    box->setProperty("dovrana_limite", maxLength);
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

void limitarAColumna(QWidget *box, const QString &tabla, const QString &columna)
{
    const int n = Esquema::longitud(Modulo_Abrir::Conexion, tabla, columna);
    if (n <= 0 || !box)
        return;
    QLineEdit *linea = qobject_cast<QLineEdit *>(box);
    if (auto *lista = qobject_cast<QComboBox *>(box))
        linea = lista->lineEdit();
    if (linea) {
        linea->setMaxLength(std::min(linea->maxLength(), n));
    } else if (auto *texto = qobject_cast<QPlainTextEdit *>(box)) {
        limitarLongitud(texto, n);
    }
}

} // namespace Cajas
