#include "Modulo_SoloNumeros.h"

#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace Modulo_SoloNumeros {

int SoloNumeros(int KeyAscii)
{
    static const QString permitidos = QStringLiteral("0123456789/-");
    int resultado = 0;
    if (KeyAscii >= 0 && KeyAscii <= 0xFFFF && permitidos.contains(QChar(char16_t(KeyAscii))))
        resultado = KeyAscii;
    if (KeyAscii == 8)
        resultado = 8;
    if (KeyAscii == 13)
        resultado = 13;
    return resultado;
}

namespace {

class Filtro : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        int code = -1;
        switch (k->key()) {
        case Qt::Key_Backspace: code = 8; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: code = 13; break;
        case Qt::Key_Escape: code = 27; break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return false; // moves the focus, types nothing
        default:
            if (!k->text().isEmpty())
                code = k->text().at(0).unicode();
        }
        return code >= 0 && SoloNumeros(code) == 0;
    }
};

} // namespace

void filtrar(QWidget &caja) { caja.installEventFilter(new Filtro(&caja)); }

} // namespace Modulo_SoloNumeros
