/*
 * Keeps or drops text one character at a time: filtrar gives the box a validator, and the
 * validator asks SoloNumeros about each character.
 */
#include "Modulo_SoloNumeros.h"

#include <QLineEdit>
#include <QString>
#include <QValidator>

namespace Modulo_SoloNumeros {

int SoloNumeros(int KeyAscii)
{
    static const QString permitidos = QStringLiteral("0123456789/-");
    int resultado = 0;
    // The range check comes before the cast, which keeps only the low 16 bits: 0x10030 would
    // otherwise pass as "0".
    if (KeyAscii >= 0 && KeyAscii <= 0xFFFF && permitidos.contains(QChar(char16_t(KeyAscii))))
        resultado = KeyAscii;
    if (KeyAscii == 8)
        resultado = 8;
    if (KeyAscii == 13)
        resultado = 13;
    return resultado;
}

namespace {

// Takes out what is not a digit, "/" or "-", so that a paste keeps its digits
// rather than being refused whole.
class Validador : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        // The cursor steps back once for each character dropped before it: "1a2" with the cursor
        // at 2 becomes "12" with it at 1.
        int newPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c != u'\b' && c != u'\r' && SoloNumeros(c.unicode()) != 0)
                kept.append(c);
            else if (i < pos)
                --newPos;
        }
        input = kept;
        pos = newPos;
        return Acceptable;
    }
};

} // namespace

void filtrar(QLineEdit &caja)
{
    caja.setValidator(new Validador(&caja));
}

} // namespace Modulo_SoloNumeros
