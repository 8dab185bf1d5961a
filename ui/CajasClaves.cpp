// The texts typed in boxes that become keys and patterns: the customer key
// composed from its letter and number, and the literal "like" patterns of a
// search word.
#include "Cajas.h"

#include <QRegularExpression>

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
    // Typed whole, the letter and the number are joined by the one dash
    // whatever stood between them ("V 555", " v-5 55 " give "V-555").
    if (!conLetra(clave))
        return sinBlancos(clave);
    QString n = sinBlancos(clave);
    const QChar letra = n.at(0);
    n.remove(0, 1);
    while (n.startsWith(QLatin1Char('-')))
        n.remove(0, 1);
    return letra + QLatin1Char('-') + n;
}

bool claveVacia(const QString &clave)
{
    return clave.mid(clave.indexOf(QLatin1Char('-')) + 1).isEmpty();
}

} // namespace Cajas
