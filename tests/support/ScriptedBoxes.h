#pragma once

#include "Mensajes.h"

#include <QList>
#include <QVariant>

// Answers every message box, input box and file dialog in place of a person
// and keeps them in order. Answers are taken from the queue; with the queue
// empty a message box gets its first button (OK, Yes, Abort, Retry) and an
// input box or a file dialog is cancelled.
class ScriptedBoxes
{
public:
    ScriptedBoxes();
    ~ScriptedBoxes();

    void answer(const QVariant &a) { m_answers << a; }
    void answerYes() { answer(Mensajes::vbYes); }
    void answerNo() { answer(Mensajes::vbNo); }

    const QList<Mensajes::Caja> &boxes() const { return m_boxes; }
    int count() const { return m_boxes.size(); }
    Mensajes::Caja last() const { return m_boxes.isEmpty() ? Mensajes::Caja{} : m_boxes.last(); }
    void clear()
    {
        m_boxes.clear();
        m_answers.clear();
    }

private:
    QList<Mensajes::Caja> m_boxes;
    QList<QVariant> m_answers;
};
