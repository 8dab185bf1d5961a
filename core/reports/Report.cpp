/*
 * Ties a template to its parameter values and hands both to ReportDocument for each run. open()
 * comes before setting values, since it discards those of the previous template and enters each
 * declared parameter as null.
 */
#include "Report.h"

#include <QCoreApplication>

QString Report::folder()
{
    // A variable set but empty counts as not set.
    const QString env = qEnvironmentVariable("DOVRANA_REPORTS_DIR");
    if (!env.isEmpty())
        return env;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Reportes");
}

void Report::open(const QString &path)
{
    // Stays false when load() raises, so a failed opening leaves the report closed and without
    // values.
    m_open = false;
    m_values.clear();
    m_template = ReportTemplate::load(path);
    for (const QString &p : m_template.parameters)
        m_values.insert(p, QVariant());
    m_open = true;
}

void Report::setParameterValue(const QString &name, const QVariant &value)
{
    if (m_template.parameters.contains(name)) // exact: same letters, same case
        m_values.insert(name, value);
}

std::shared_ptr<ReportDocument> Report::run(const ReportDocument::Reading &reading) const
{
    return ReportDocument::build(m_template, m_values, reading);
}

std::shared_ptr<ReportDocument> Report::runFirstPages(int rows) const
{
    return ReportDocument::buildFirstPages(m_template, m_values, rows);
}
