#pragma once

#include "FiscalLibrary.h"
#include "FiscalMemory.h"
#include "PaperRoll.h"
#include "PrinterWords.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <functional>

// The fiscal printer the program drives in place of the printer's own
// library: it acts on the command texts as the printer would. Its fiscal
// memory (FiscalMemory: the documents of the day with their lines and
// totals, the X and Z reports with their numbers and dates, the documents of
// each closed day) and its paper roll (PaperRoll: every printed line with
// its time, one file per day) are files in the workstation's data folder
// (PrinterFiles).
//
// Once the memory has held a document, a printer folder that disappears is
// not taken for a new printer: every command fails with MemoryMissing until
// the technician starts a new printer (startNewPrinter, dovrana-admin
// fiscal-new-printer).
//
// Commands (text after the code page):
//   I0X, I0Z, I2A…, I3A…, Rf…, RF…, E   the reports (FiscalReports)
//   U2A…, U3A…          the fiscal memory written to a file (upload only)
//   PT<g:4><r:4><a:4>   programs the general, reduced and additional rates
//                       (hundredths of a percent: PT120008002200 is 12, 8
//                       and 22 %), kept with the time they took effect and
//                       printed on every X and Z report; refused with
//                       WrongState while a document is open or once the
//                       day holds a document (only right after a Z report
//                       or on a new printer), with BadParameter when the
//                       fields are not twelve digits (FiscalRates)
//   i, @, items, d, 3, 1, f, 7   the document commands (FiscalDocument)
// Status read (UploadStatusCmd, the answer handed back, nothing printed):
//   S1                  the last document closed (FiscalDocument::lastClosed):
//                       "F00000012000000041440Cedula: V-123"; the status word
//                       says whether a document is open now
//   S3                  the programmed rates, g r a as in PT: "120008002200"
// Anything else, or any command while the port is not open, fails with an
// error word. A refused command changes nothing; a change that cannot be
// kept on the disk is undone and fails with CannotWrite.
class VirtualFiscalPrinter : public FiscalLibrary, public PrinterWords
{
public:
    explicit VirtualFiscalPrinter(const QString &port = QStringLiteral("COM1"));

    qint32 OpenFpctrl(const QByteArray &port) override;
    qint32 CloseFpctrl() override;
    qint32 SendCmd(qint32 &status, qint32 &error, const QByteArray &command) override;
    qint32 UploadReportCmd(qint32 &status, qint32 &error, const QByteArray &command,
                           const QByteArray &file) override;
    qint32 UploadStatusCmd(qint32 &status, qint32 &error, const QByteArray &command,
                           QByteArray &answer) override;

    // Its folder is the owner's alone (0700) and its files too (0600): they
    // hold every customer's name, identity number, address and telephone.
    // $XDG_DATA_HOME/dovrana/fiscal (~/.local/share/dovrana/fiscal).
    static QString dataFolder();
    static QString memoryPath();
    static QString rollPath(const QDate &day);
    static QString journalPath();
    // The note that this workstation's printer has held documents.
    static QString markerPath();

    // The fiscal memory as a printer starting now finds it: the last whole
    // memory with the journal replayed. Empty when there is none or it cannot
    // be read (`readable` tells which).
    static QJsonObject storedMemory(bool *readable = nullptr);
    // What this printer holds now, as it acts on the next command (empty
    // before its first command).
    const QJsonObject &heldMemory() const { return m_memory.contents(); }
    // The journal's bytes a power cut may take now: the lines of the open
    // document since its last sync (FiscalMemory), none once it is closed.
    qint64 unsyncedBytes() const { return m_memory.unsyncedBytes(); }

    // Starts a new printer with an empty memory where the memory of the last
    // one is lost (its folder disappeared); refused, and nothing written,
    // while a memory is there.
    using NewPrinter = FiscalMemory::NewPrinter;
    static NewPrinter startNewPrinter(const QDateTime &now);

    // The printer's clock (tests set one).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    qint32 run(qint32 &status, qint32 &error, const QString &command, const QString *file,
               QString *answer = nullptr);
    CommandOutcome act(QJsonObject &memory, bool &changed, const QString &command,
                       const QString *file, QString *answer);

    QString m_port;
    bool m_open = false;
    std::function<QDateTime()> m_clock;
    FiscalMemory m_memory;
    PaperRoll m_roll;
};
