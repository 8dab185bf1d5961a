#pragma once

#include "FiscalLibrary.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A fiscal library that keeps every call with its arguments, in order, and
// answers success unless told to fail. For tests: install it with
// mdFPCtrl::instalar.
class RecordingFiscal : public FiscalLibrary
{
public:
    struct Call
    {
        QString operation;           // "OpenFpctrl", "CloseFpctrl", "SendCmd", "UploadReportCmd",
                                     // "UploadStatusCmd"
        QList<QByteArray> arguments; // the texts as the library received them
    };

    qint32 OpenFpctrl(const QByteArray &port) override;
    qint32 CloseFpctrl() override;
    qint32 SendCmd(qint32 &status, qint32 &error, const QByteArray &command) override;
    qint32 UploadReportCmd(qint32 &status, qint32 &error, const QByteArray &command,
                           const QByteArray &file) override;
    // Answers the rate read "S3" with the rates set by setRates (a printer
    // as it leaves the factory: 16, 8 and 22 %) and the last document's read
    // "S1" with setLastDocument's text (none closed yet); any other status
    // command fails with nothing read.
    qint32 UploadStatusCmd(qint32 &status, qint32 &error, const QByteArray &command,
                           QByteArray &answer) override;

    const QList<Call> &calls() const { return m_calls; }
    // Each call as one text: OpenFpctrl(COM1), SendCmd(I0X), CloseFpctrl(),
    // UploadReportCmd(U2A…, Lectura.txt), UploadStatusCmd(S3); texts read
    // back from the code page.
    QStringList summary() const;
    void clear() { m_calls.clear(); }

    // The answer of an operation from now on (0 is failure); every operation
    // answers 1 until told otherwise.
    void answer(const QString &operation, qint32 result) { m_results[operation] = result; }
    void failAll();
    // Makes chosen SendCmd calls fail: the n-th one from now (1 is the next),
    // or every one whose command text begins with the given text.
    void failSendCmdAt(int n) { m_failAt.insert(m_sendCount + n); }
    void failSendCmdStarting(const QString &text) { m_failStarting << text; }
    // The programmed rates the rate read answers, in percent.
    void setRates(double general, double reduced, double additional);
    // The rate read's answer as given, for a printer that answers it short.
    void setRatesAnswer(const QByteArray &answer) { m_rates = answer; }
    void setLastDocument(const QByteArray &answer) { m_last = answer; }
    // The words SendCmd, UploadReportCmd and UploadStatusCmd fill.
    void setWords(qint32 status, qint32 error)
    {
        m_status = status;
        m_error = error;
    }

private:
    qint32 record(const QString &operation, QList<QByteArray> arguments);

    QList<Call> m_calls;
    QHash<QString, qint32> m_results;
    qint32 m_status = 0;
    qint32 m_error = 0;
    int m_sendCount = 0;
    QSet<int> m_failAt;
    QStringList m_failStarting;
    QByteArray m_rates = "160008002200";
    QByteArray m_last = "000000000000000000000";
};
