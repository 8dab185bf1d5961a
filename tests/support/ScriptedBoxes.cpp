/*
 * The handler set at construction holds a pointer to this object, so the destructor must remove
 * it.
 */
#include "ScriptedBoxes.h"

ScriptedBoxes::ScriptedBoxes()
{
    Mensajes::instalarManejador([this](const Mensajes::Caja &c) -> QVariant {
        m_boxes << c;
        if (m_mientras)
            m_mientras(c);
        // Looked at only after m_mientras has run, so that callback can still queue this box's
        // answer.
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        if (c.tipo != Mensajes::Caja::Tipo::Mensaje)
            return QString();
        // The low four bits pick the buttons; icon flags are masked off: 36 & 0x0F is 4.
        switch (c.estilo & 0x0F) {
        case Mensajes::vbYesNo:
        case Mensajes::vbYesNoCancel:
            return int(Mensajes::vbYes);
        case Mensajes::vbAbortRetryIgnore:
            return int(Mensajes::vbAbort);
        case Mensajes::vbRetryCancel:
            return int(Mensajes::vbRetry);
        default:
            return int(Mensajes::vbOK);
        }
    });
}

ScriptedBoxes::~ScriptedBoxes()
{
    Mensajes::quitarManejador();
}
