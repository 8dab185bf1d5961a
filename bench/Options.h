#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// A benchmark's command line: the word after an option ("--runs 5"), or the
// default when the option is absent or last.
class Options
{
public:
    explicit Options(QStringList args) : m_args(std::move(args)) {}

    QString operator()(const QString &name, const QString &byDefault = {}) const
    {
        const qsizetype i = m_args.indexOf(name);
        return i >= 0 && i + 1 < m_args.size() ? m_args[i + 1] : byDefault;
    }

private:
    QStringList m_args;
};
