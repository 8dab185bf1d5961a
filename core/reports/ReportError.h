#pragma once

#include <QString>
#include <stdexcept>

// A failure of the report engine: opening a template, reading its data or
// laying it out. The number tells the missing template apart; any other
// failure is shown by its description.
class ReportError : public std::runtime_error
{
public:
    // The number the engine gives when the template file cannot be opened.
    static constexpr int templateNotFound = -2147206461; // &H80043AC3
    static constexpr int invalidTemplate = -2147206460;

    ReportError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), m_number(number),
          m_description(description)
    {
    }

    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};
