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
    limitarAColumna(box, Modulo_Abrir::Conexion, tabla, columna);
}

void limitarAColumna(QWidget *box, const QString &conexion, const QString &tabla,
                     const QString &columna, int antes)
{
    if (!box)
        return;
    const int n = Esquema::longitud(conexion, tabla, columna) - antes;
    if (n <= 0)
        return;
    // What the column holds, though the box may hold less (a long text column).
    box->setProperty("dovrana_largo_columna", n);
    QLineEdit *linea = qobject_cast<QLineEdit *>(box);
    if (auto *lista = qobject_cast<QComboBox *>(box))
        linea = lista->lineEdit();
    if (linea) {
        linea->setMaxLength(std::min(linea->maxLength(), n));
    } else if (auto *texto = qobject_cast<QPlainTextEdit *>(box)) {
        limitarLongitud(texto, n);
    }
}

void sinColumna(QWidget *box)
{
    if (box)
        box->setProperty("dovrana_sin_columna", true);
}

bool esSinColumna(const QWidget *box)
{
    return box && box->property("dovrana_sin_columna").toBool();
}

ColumnasCliente columnasPropietario()
{
    return {Modulo_Abrir::Conexion, QStringLiteral("propietarios"), QStringLiteral("cedulapk"),
            QStringLiteral("nombre"), QStringLiteral("direccionh"), QStringLiteral("tlfcasa")};
}

ColumnasCliente columnasLineas(const QString &conexion, const QString &tabla)
{
    return {conexion, tabla, QStringLiteral("cedula"), QStringLiteral("nombre"),
            QStringLiteral("direccion"), QStringLiteral("telefono")};
}

void limitarCliente(QWidget *clave, QWidget *nombre, QWidget *direccion, QWidget *telefono,
                    int antesDeLaClave, const QList<ColumnasCliente> &tablas)
{
    for (const ColumnasCliente &t : tablas) {
        limitarAColumna(clave, t.conexion, t.tabla, t.clave, antesDeLaClave);
        limitarAColumna(nombre, t.conexion, t.tabla, t.nombre);
        limitarAColumna(direccion, t.conexion, t.tabla, t.direccion);
        limitarAColumna(telefono, t.conexion, t.tabla, t.telefono);
    }
}

} // namespace Cajas
