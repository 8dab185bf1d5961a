#pragma once

#include "mdArchivo.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

// Reads back the fiscal trace lines written while it lives: the trace file
// goes to a data folder of its own for that time.
class TraceCapture
{
public:
    TraceCapture()
        : m_before(qgetenv("XDG_DATA_HOME")),
          m_hadBefore(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
    }
    ~TraceCapture()
    {
        if (m_hadBefore)
            qputenv("XDG_DATA_HOME", m_before);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    // The lines as written: time, five blanks, text.
    QStringList raw() const
    {
        QFile f(mdArchivo::rutaTraza());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        return lines.mid(m_skipped);
    }
    // The texts, without the time.
    QStringList texts() const
    {
        static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d {5}"));
        QStringList out;
        for (QString l : raw())
            out << l.remove(time);
        return out;
    }
    void clear() { m_skipped += int(raw().size()); }

private:
    QTemporaryDir m_dir;
    QByteArray m_before;
    bool m_hadBefore;
    int m_skipped = 0;
};
