#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

// Keeps the fiscal trace lines written while it lives; other log lines go on
// to the handler that was installed before.
class TraceCapture
{
public:
    TraceCapture()
    {
        s_self = this;
        m_previous = qInstallMessageHandler(&TraceCapture::handle);
    }
    ~TraceCapture()
    {
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }

    // The lines as written: time, five blanks, text.
    const QStringList &raw() const { return m_lines; }
    // The texts, without the time.
    QStringList texts() const
    {
        static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d {5}"));
        QStringList out;
        for (QString l : m_lines)
            out << l.remove(time);
        return out;
    }
    void clear() { m_lines.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_self && context.category && qstrcmp(context.category, "dovrana.fiscal") == 0) {
            s_self->m_lines << message;
            return;
        }
        if (s_self && s_self->m_previous)
            s_self->m_previous(type, context, message);
    }

    inline static TraceCapture *s_self = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};
