#pragma once

#include "FiscalLibrary.h"
#include "PrinterWords.h"
#include "VirtualFiscalPrinter.h"

#include <QString>

#include <csignal>

// The workstation's printer as the soak's faults find it: the shipped
// virtual printer, behind a cable the workstation's own death cuts at a
// chosen point of a sale's fiscal document (SIGKILL, as a power cut or a
// crash would: between the commit and the first command, once the printer
// took the first item, once it closed the document), or a printer that
// cannot write (its folder full or unwritable) for a few sales.
class ImpresoraDeLaEstacion : public FiscalLibrary
{
public:
    QString punto;        // "commit", "item", "closing" for the sale or note in hand
    int venta = 0;        // the sale in hand
    int rechazaHasta = 0; // the printer refuses items before this sale

    qint32 OpenFpctrl(const QByteArray &port) override { return m_p.OpenFpctrl(port); }
    qint32 CloseFpctrl() override { return m_p.CloseFpctrl(); }
    qint32 SendCmd(qint32 &status, qint32 &error, const QByteArray &c) override
    {
        const bool item = !c.isEmpty() && QByteArray(" !\"#d").contains(c.at(0));
        if (venta < rechazaHasta && item) {
            status = PrinterWords::DocumentOpen;
            error = PrinterWords::CannotWrite;
            return 0;
        }
        const qint32 r = m_p.SendCmd(status, error, c);
        if ((punto == QLatin1String("item") && item && r) ||
            (punto == QLatin1String("closing") && (c == "101" || c.startsWith('f')) && r))
            ::raise(SIGKILL);
        return r;
    }
    qint32 UploadReportCmd(qint32 &status, qint32 &error, const QByteArray &c,
                           const QByteArray &file) override
    {
        return m_p.UploadReportCmd(status, error, c, file);
    }
    qint32 UploadStatusCmd(qint32 &status, qint32 &error, const QByteArray &c,
                           QByteArray &answer) override
    {
        // The last document is read right after the commit, before anything of
        // the invoice is sent.
        if (punto == QLatin1String("commit") && c == "S1")
            ::raise(SIGKILL);
        return m_p.UploadStatusCmd(status, error, c, answer);
    }

private:
    VirtualFiscalPrinter m_p;
};
