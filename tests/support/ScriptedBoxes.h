#pragma once

#include "Mensajes.h"

#include <QList>
#include <QVariant>
#include <functional>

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
    // Runs while each box is up, before it is answered: what the program does
    // meanwhile (its timers, its listeners) while a person reads the box.
    void mientras(std::function<void(const Mensajes::Caja &)> f) { m_mientras = std::move(f); }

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
    std::function<void(const Mensajes::Caja &)> m_mientras;
};
