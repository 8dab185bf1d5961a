/*
 * Stands in for the printer's library by noting each call and answering from values set
 * beforehand. All five operations pass through record, which stores the call and looks up its
 * answer; SendCmd and UploadStatusCmd may then turn that answer into a failure, so failed calls
 * are in the list too.
 */
#include "RecordingFiscal.h"

#include "Cp1252.h"

qint32 RecordingFiscal::record(const QString &operation, QList<QByteArray> arguments)
{
    m_calls.append({operation, std::move(arguments)});
    return m_results.value(operation, 1);
}

qint32 RecordingFiscal::OpenFpctrl(const QByteArray &port)
{
    return record(QStringLiteral("OpenFpctrl"), {port});
}

qint32 RecordingFiscal::CloseFpctrl()
{
    return record(QStringLiteral("CloseFpctrl"), {});
}

qint32 RecordingFiscal::SendCmd(qint32 &status, qint32 &error, const QByteArray &command)
{
    status = m_status;
    error = m_error;
    const qint32 r = record(QStringLiteral("SendCmd"), {command});
    // Counts sends over the object's whole life; clear() empties the calls but does not reset this
    // count or the planned failures.
    ++m_sendCount;
    bool falla = m_failAt.contains(m_sendCount);
    const QString texto = Cp1252::decode(command);
    // A planned failure changes only the answer: the error word stays as setWords left it, so with
    // 0 there the caller sees silence, not a refusal.
    for (const QString &t : m_failStarting)
        falla = falla || texto.startsWith(t);
    return falla ? 0 : r;
}

qint32 RecordingFiscal::UploadReportCmd(qint32 &status, qint32 &error, const QByteArray &command,
                                        const QByteArray &file)
{
    status = m_status;
    error = m_error;
    return record(QStringLiteral("UploadReportCmd"), {command, file});
}

qint32 RecordingFiscal::UploadStatusCmd(qint32 &status, qint32 &error, const QByteArray &command,
                                        QByteArray &answer)
{
    status = m_status;
    error = m_error;
    const qint32 r = record(QStringLiteral("UploadStatusCmd"), {command});
    // On failure answer is left as the caller passed it.
    if (r == 0 || (command != "S3" && command != "S1"))
        return 0;
    answer = command == "S3" ? m_rates : m_last;
    return r;
}

void RecordingFiscal::setRates(double general, double reduced, double additional)
{
    m_rates.clear();
    // Rounded and padded to the four-digit field: 8 % becomes 800 and is written "0800".
    for (const double r : {general, reduced, additional})
        m_rates += QByteArray::number(qRound(r * 100)).rightJustified(4, '0');
}

QStringList RecordingFiscal::summary() const
{
    QStringList out;
    for (const Call &c : m_calls) {
        QStringList args;
        for (const QByteArray &a : c.arguments)
            args << Cp1252::decode(a);
        out << c.operation + '(' + args.join(QStringLiteral(", ")) + ')';
    }
    return out;
}

void RecordingFiscal::failAll()
{
    // Sets stored answers only, so a later answer() can bring a single operation back.
    for (const char *op :
         {"OpenFpctrl", "CloseFpctrl", "SendCmd", "UploadReportCmd", "UploadStatusCmd"})
        m_results[QString::fromLatin1(op)] = 0;
}
