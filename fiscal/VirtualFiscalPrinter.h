#pragma once

#include "FiscalJournal.h"
#include "FiscalLibrary.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The fiscal printer the program drives in place of the printer's own
// library: it acts on the command texts as the printer would. Its fiscal
// memory (the documents of the day with their lines and totals, the X and Z
// reports with their numbers and dates, the documents of each closed day) and
// its paper roll (every printed line with its time, one file per day) are
// files in the workstation's data folder.
//
// The memory is held while the program runs. Each command that changes it
// appends what it changed to the journal (FiscalJournal), synced before the
// command is answered; the whole memory (memory.json) is written, to a
// temporary file renamed over the last, only at a Z report, when the rates
// are programmed, on a new printer's first change, and once the journal has
// grown past the memory's own size (at least 1 MiB), so that a command costs
// the same at the end of a busy day as at its start and a restart reads at
// most about twice the memory. A restart reads memory.json and replays the
// journal; a memory.json without a journal (as older versions left it) is a
// whole memory. Lines are appended to the paper roll. A change to the files
// made by another process (another printer object, the installation tool)
// is read before the next command.
//
// Once the memory has held a document, the workstation's data folder keeps a
// note of it (fiscal-printer.json beside the printer's folder): a printer
// folder that disappears after that is not taken for a new printer; every
// command fails with MemoryMissing until the technician starts a new printer
// (startNewPrinter, dovrana-admin fiscal-new-printer).
//
// Commands (text after the code page):
//   I0X                 X report of the documents since the last Z
//   I0Z                 Z report: numbered, closes the fiscal day
//   I2Addmmyyddmmyy     fiscal memory (the Z reports) by date, printed
//   I3Annnnnnnnnnnn     fiscal memory by Z number (6 + 6 digits), printed
//   U2A…, U3A…          the same, written to the file named (upload only)
//   Rf0yymmdd0yymmdd    copies of the documents of a date range, printed
//   RFnnnnnnnnnnnnnn    copies of the invoices of a number range (7 + 7)
//   E                   state of the audit memory, printed
//   PT<g:4><r:4><a:4>   programs the general, reduced and additional rates
//                       (hundredths of a percent: PT120008002200 is 12, 8
//                       and 22 %), kept with the time they took effect and
//                       printed on every X and Z report; refused with
//                       WrongState while a document is open or once the
//                       day holds a document (only right after a Z report
//                       or on a new printer), with BadParameter when the
//                       fields are not twelve digits
// Status read (UploadStatusCmd, the answer handed back, nothing printed):
//   S3                  the programmed rates, g r a as in PT: "120008002200"
// Document commands, each kept whole in the document:
//   i<text>             header line (customer, tax number, …)
//   @<text>             comment line
//   <r><price:10><qty:8><description>   invoice item; r is the rate mark
//                       ' ' exempt, '!' general, '"' reduced, '#' additional;
//                       price with 2 decimals, quantity with 3
//   d<r><price:10><qty:8><description>   credit-note item; r is the rate
//                       digit 0-3, or the mark ' ' exempt, '!' general
//   3                   subtotal
//   1<nn>               payment in full with medium nn: closes the document
//   f<nn><amount:12>    closes the open credit note (medium nn, the amount
//                       sent kept beside the totals of its items)
// A "d" or "f" command whose fields are not digits of their widths fails
// with BadParameter; an item of the other kind than the open document, or
// "f" without a credit note open, with WrongState.
//   7                   annuls the open document
// Anything else, or any command while the port is not open, fails with an
// error word.
class VirtualFiscalPrinter : public FiscalLibrary
{
public:
    enum Status : qint32 { NotConnected = 0, Ready = 1, DocumentOpen = 2 };
    enum Error : qint32 {
        NoError = 0,
        UnknownCommand = 1,
        BadParameter = 2,
        WrongState = 3, // a document is open, or none is
        BadFileName = 4,
        MemoryUnreadable = 5,
        CannotWrite = 6,
        MemoryMissing = 7, // the folder of a printer that held documents is gone
        NoConnection = 0x80,
    };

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
    const QJsonObject &heldMemory() const { return m_memory; }

    // Starts a new printer with an empty memory where the memory of the last
    // one is lost (its folder disappeared); refused, and nothing written,
    // while a memory is there.
    enum class NewPrinter { Started, MemoryPresent, CannotWrite };
    static NewPrinter startNewPrinter(const QDateTime &now);

    // The printer's clock (tests set one).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    struct Outcome
    {
        Error error = NoError;
        QStringList printed;
    };

    qint32 run(qint32 &status, qint32 &error, const QString &command, const QString *file,
               QString *answer = nullptr);
    Outcome act(QJsonObject &memory, bool &changed, const QString &command, const QString *file,
                QString *answer);
    Outcome programRates(QJsonObject &memory, bool &changed, const QString &command);
    Outcome documentCommand(QJsonObject &memory, bool &changed, const QString &command);
    Outcome dayReport(QJsonObject &memory, bool &changed, bool closesDay);
    Outcome fiscalMemory(const QJsonObject &memory, const QString &command, const QString *file);
    Outcome auditCopies(const QJsonObject &memory, const QString &command);
    Outcome auditState(const QJsonObject &memory);
    bool print(const QStringList &lines);

    enum class Held { NotRead, Loaded, Unreadable, Missing };
    struct Stamp
    {
        bool exists = false;
        qint64 device = 0, inode = 0, size = 0, modified = 0;
        bool operator==(const Stamp &) const = default;
    };
    static Stamp stampOf(const QString &path);
    Held load();
    Held read();
    bool store(const QJsonObject &before, qsizetype documents, qsizetype xs);
    bool writeWholeMemory();
    void noteDocuments();

    QString m_port;
    bool m_open = false;
    std::function<QDateTime()> m_clock;

    Held m_held = Held::NotRead;
    QJsonObject m_memory;
    FiscalJournal m_journal;
    // The files as this printer last read or wrote them.
    Stamp m_memoryStamp, m_journalStamp;
    qint64 m_memoryBytes = 0;
    bool m_noted = false;
    QString m_rollFolder; // the roll's folder once made the owner's alone

public:
    // The day's sums of one kind of document: the bases of the four rates,
    // their taxes, the total.
    using KindSums = std::array<qint64, 9>;

private:
    struct DaySums
    {
        qsizetype z = -1;      // the Z reports when they were counted
        qsizetype counted = 0; // the day's documents they hold
        KindSums invoice{}, creditNote{};
    };
    const KindSums &dayTotals(const QJsonObject &memory, const QString &kind);
    DaySums m_daySums;
};
