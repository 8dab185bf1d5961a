#include "Cajas.h"

#include "Esquema.h"
#include "Modulo_Abrir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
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

QString patronContiene(const QString &word)
{
    return '%' + escaparLike(word) + '%';
}

QString patronEmpieza(const QString &word)
{
    return escaparLike(word) + '%';
}

namespace {

QString sinBlancos(const QString &texto)
{
    QString c = textoEscribible(texto);
    c.removeIf([](QChar ch) { return ch.isSpace(); });
    return c.toUpper();
}

// A number box holding the key whole: one letter, then blanks or a dash,
// then the number ("V-123", "v-123", "V 123"). A letter followed at once by
// a digit ("A123") is a number of its own (a passport's), not a letter.
bool conLetra(const QString &numero)
{
    static const QRegularExpression patron(QStringLiteral("^\\s*[A-Za-z][\\s-]+\\S"));
    return patron.match(textoEscribible(numero)).hasMatch();
}

} // namespace

QString claveCliente(const QString &letra, const QString &numero)
{
    // The key typed whole into the number box is taken as the registry
    // takes a key typed whole, never with the list's letter before it too.
    if (conLetra(numero))
        return claveCliente(numero);
    // A box that drops letters keeps the dash typed after the letter
    // ("-123"): the list's letter takes its place.
    QString n = sinBlancos(numero);
    while (n.startsWith(QLatin1Char('-')))
        n.remove(0, 1);
    return sinBlancos(letra) + QLatin1Char('-') + n;
}

QString claveCliente(const QString &clave)
{
    return sinBlancos(clave);
}

namespace {

bool escribible(QChar c, bool multilinea)
{
    const char16_t u = c.unicode();
    if (u < 32)
        return multilinea && u == u'\n';
    if (u >= 127 && u <= 159)
        return false;
    return !(u >= 0x202A && u <= 0x202E) && !(u >= 0x2066 && u <= 0x2069);
}

bool todoEscribible(const QString &text, bool multilinea)
{
    return std::all_of(text.begin(), text.end(),
                       [multilinea](QChar c) { return escribible(c, multilinea); });
}

void filtrarLinea(QLineEdit *linea)
{
    // Only what a person put in (typed, pasted, dropped): text the program
    // sets is its own.
    QObject::connect(linea, &QLineEdit::textEdited, linea, [linea](const QString &text) {
        if (todoEscribible(text, false))
            return;
        const int cursor = linea->cursorPosition();
        const QString limpio = textoEscribible(text);
        const int antes = int(textoEscribible(text.left(cursor)).size());
        linea->setText(limpio);
        linea->setCursorPosition(antes);
        linea->setModified(true); // a person's edit still
    });
}

void filtrarTexto(QWidget *caja, QTextDocument *documento)
{
    QObject::connect(documento, &QTextDocument::contentsChanged, caja, [caja, documento] {
        if (caja->property("dovrana_filtrando").toBool())
            return;
        // The plain text has one character for each of the document's
        // positions (a paragraph break is a line break).
        const QString text = documento->toPlainText();
        if (todoEscribible(text, true))
            return;
        caja->setProperty("dovrana_filtrando", true);
        QTextCursor c(documento);
        c.joinPreviousEditBlock(); // one step to undo with what brought them
        // From the last to the first, so that the positions before stay.
        for (int i = int(text.size()) - 1; i >= 0; --i) {
            if (escribible(text.at(i), true))
                continue;
            c.setPosition(i);
            c.setPosition(i + 1, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
        c.endEditBlock();
        caja->setProperty("dovrana_filtrando", false);
    });
}

void filtrarCaja(QObject *o)
{
    if (o->property("dovrana_filtro").toBool())
        return;
    if (auto *linea = qobject_cast<QLineEdit *>(o)) {
        // A password is compared with what the login box takes as typed.
        if (linea->echoMode() != QLineEdit::Normal)
            return;
        filtrarLinea(linea);
    } else if (auto *plano = qobject_cast<QPlainTextEdit *>(o)) {
        filtrarTexto(plano, plano->document());
    } else if (auto *texto = qobject_cast<QTextEdit *>(o)) {
        filtrarTexto(texto, texto->document());
    } else {
        return;
    }
    o->setProperty("dovrana_filtro", true);
}

// The boxes of the marked windows are filtered when each is first made
// ready to be shown (polished), so that a frame a window builds later is
// covered too. One filter for the whole program, installed once.
class FiltroVentanas : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Polish && o->isWidgetType() &&
            !o->property("dovrana_filtro").toBool()) {
            for (QObject *p = o->parent(); p; p = p->parent())
                if (p->property("dovrana_filtrar_cajas").toBool()) {
                    filtrarCaja(o);
                    break;
                }
        }
        return false;
    }
};

} // namespace

QString textoEscribible(const QString &text, bool multilinea)
{
    if (todoEscribible(text, multilinea))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (escribible(c, multilinea))
            out += c;
    return out;
}

void filtrarCaracteres(QWidget *ventana)
{
    static FiltroVentanas *filtro = [] {
        auto *f = new FiltroVentanas;
        f->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(f);
        return f;
    }();
    Q_UNUSED(filtro);
    ventana->setProperty("dovrana_filtrar_cajas", true);
    // Boxes made and shown already.
    for (QWidget *w : ventana->findChildren<QWidget *>())
        if (w->testAttribute(Qt::WA_WState_Polished))
            filtrarCaja(w);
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
    return {Modulo_Abrir::Conexion,   QStringLiteral("propietarios"), QStringLiteral("cedulapk"),
            QStringLiteral("nombre"), QStringLiteral("direccionh"),   QStringLiteral("tlfcasa")};
}

ColumnasCliente columnasLineas(const QString &conexion, const QString &tabla)
{
    return {conexion,
            tabla,
            QStringLiteral("cedula"),
            QStringLiteral("nombre"),
            QStringLiteral("direccion"),
            QStringLiteral("telefono")};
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
