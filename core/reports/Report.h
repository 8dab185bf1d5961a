#pragma once

#include "ReportDocument.h"
#include "ReportTemplate.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

// An open report: its template and the current values of the parameters it
// declares. Running it reads the data and lays out the pages.
class Report
{
public:
    // The folder of the templates: DOVRANA_REPORTS_DIR when set, otherwise
    // Reportes beside the program.
    static QString folder();

    // Opens a template from its path; raises ReportError.
    void open(const QString &path);
    bool isOpen() const { return m_open; }
    const ReportTemplate &reportTemplate() const { return m_template; }

    // The parameter definitions, in the template's order.
    QStringList parameterNames() const { return m_template.parameters; }
    // Gives a declared parameter its current value; other names are ignored.
    void setParameterValue(const QString &name, const QVariant &value);
    // A declared parameter without a value is null.
    QVariant parameterValue(const QString &name) const { return m_values.value(name); }

    // Reads the data and lays the report out; raises DbError or ReportError.
    // Null when `reading` stopped it.
    std::shared_ptr<ReportDocument> run(const ReportDocument::Reading &reading = {}) const;
    // The first pages of its listing from its first `rows` rows, or the whole
    // report when those are all or show no page (ReportDocument::buildFirstPages).
    std::shared_ptr<ReportDocument> runFirstPages(int rows) const;

private:
    ReportTemplate m_template;
    QVariantMap m_values;
    bool m_open = false;
};
