#pragma once

// The texts a person pastes into a box that stores text, and what the box
// must keep of each: control and format characters (direction overrides and
// marks, U+FEFF) dropped, a tab a blank, a line break (a line separator too)
// a blank in a single-line box and kept in a multi-line one, and the box's
// length limit cutting what is kept, never what was pasted.

#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QTest>
#include <QWidget>

namespace Pegados {

struct Caso
{
    const char *nombre;
    QString pegado;
    QString guardado; // with "\n" for a line break
};

// `largo`: the characters the box takes (its column's width); `multilinea`:
// whether it holds several lines.
inline QList<Caso> casos(int largo, bool multilinea)
{
    QString largoConControles;
    for (int i = 0; i < 300; ++i) {
        if (i % 60 == 0)
            largoConControles += QChar(0x07);
        largoConControles += QChar('a' + i % 26);
    }
    QString largoLimpio;
    for (int i = 0; i < 300; ++i)
        largoLimpio += QChar('a' + i % 26);
    return {
        {"controls and an override",
         QString::fromUtf8("V\u00f3mitos\a\x1b[2J\u202e"
                           "FIN"),
         QString::fromUtf8("V\u00f3mitos[2JFIN")},
        {"isolates and C1 controls", QString::fromUtf8("\u2066Ana\u0085 P\u00e9rez\u2069"),
         QString::fromUtf8("Ana P\u00e9rez")},
        {"marks and a byte-order mark", QString::fromUtf8("\ufeffAna\u200f P\u00e9rez\u200e"),
         QString::fromUtf8("Ana P\u00e9rez")},
        {"a tab between words", "Av. 1\tCasa", "Av. 1 Casa"},
        {"a line break", "Calle 5\r\nPiso 2", multilinea ? "Calle 5\nPiso 2" : "Calle 5 Piso 2"},
        {"a line separator", QString::fromUtf8("Calle 5\u2028Piso 2"),
         multilinea ? "Calle 5\nPiso 2" : "Calle 5 Piso 2"},
        {"300 characters with controls", largoConControles, largoLimpio.left(largo)},
    };
}

// The rows of a test's table: the pasted text and what is stored.
inline void filas(int largo, bool multilinea)
{
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("guardado");
    for (const Caso &c : casos(largo, multilinea))
        QTest::newRow(c.nombre) << c.pegado << c.guardado;
}

// Pastes the text over what the box holds, as a person does: the box
// focused, its text selected (Ctrl+A), the clipboard set, Ctrl+V.
inline void pegar(QWidget *caja, const QString &text)
{
    caja->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
}

} // namespace Pegados
