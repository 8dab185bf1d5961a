#pragma once

#include <QByteArray>
#include <QtGlobal>

// The fiscal printer's library as the system calls it: five operations, text
// as zero-terminated 8-bit text in the workstation's code page, results as
// 32-bit integers (non-zero is success), and the printer's status and error
// words filled through the caller's references. Whatever stands in the
// library's place implements this.
class FiscalLibrary
{
public:
    virtual ~FiscalLibrary() = default;

    virtual qint32 OpenFpctrl(const QByteArray &port) = 0;
    virtual qint32 CloseFpctrl() = 0;
    virtual qint32 SendCmd(qint32 &status, qint32 &error, const QByteArray &command) = 0;
    virtual qint32 UploadReportCmd(qint32 &status, qint32 &error, const QByteArray &command,
                                   const QByteArray &file) = 0;
    // A status read: the printer's answer to a status command, handed back
    // in `answer` instead of being printed.
    virtual qint32 UploadStatusCmd(qint32 &status, qint32 &error, const QByteArray &command,
                                   QByteArray &answer) = 0;
};
