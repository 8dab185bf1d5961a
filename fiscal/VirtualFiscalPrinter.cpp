/*
 * Plays the fiscal printer in software, with its memory and paper kept in files. The three command
 * entries decode their text and meet in run, which loads the memory, lets act carry out the
 * command, and then keeps or undoes the change before printing. act only picks the handler, by the
 * entry used and the command's first letters. A port must be opened first, or run refuses the
 * command without touching the memory.
 */
#include "VirtualFiscalPrinter.h"

#include "Cp1252.h"
#include "FiscalDocument.h"
#include "FiscalRates.h"
#include "FiscalReports.h"
#include "PrinterFiles.h"

VirtualFiscalPrinter::VirtualFiscalPrinter(const QString &port)
    : m_port(port), m_clock([] { return QDateTime::currentDateTime(); })
{
}

QString VirtualFiscalPrinter::dataFolder()
{
    return PrinterFiles::dataFolder();
}

QString VirtualFiscalPrinter::memoryPath()
{
    return PrinterFiles::memoryPath();
}

QString VirtualFiscalPrinter::rollPath(const QDate &day)
{
    return PrinterFiles::rollPath(day);
}

QString VirtualFiscalPrinter::journalPath()
{
    return PrinterFiles::journalPath();
}

QString VirtualFiscalPrinter::markerPath()
{
    return PrinterFiles::markerPath();
}

QJsonObject VirtualFiscalPrinter::storedMemory(bool *readable)
{
    return FiscalMemory::stored(readable);
}

VirtualFiscalPrinter::NewPrinter VirtualFiscalPrinter::startNewPrinter(const QDateTime &now)
{
    return FiscalMemory::startNewPrinter(now);
}

qint32 VirtualFiscalPrinter::OpenFpctrl(const QByteArray &port)
{
    // The port's name is compared without regard to case, so "com1" opens a printer set on "COM1".
    if (Cp1252::decode(port).compare(m_port, Qt::CaseInsensitive) != 0)
        return 0; // no printer on that port
    m_open = true;
    return 1;
}

qint32 VirtualFiscalPrinter::CloseFpctrl()
{
    // Closing a port that is not open answers failure, so a second close in a row returns 0.
    if (!m_open)
        return 0;
    m_open = false;
    return 1;
}

qint32 VirtualFiscalPrinter::SendCmd(qint32 &status, qint32 &error, const QByteArray &command)
{
    return run(status, error, Cp1252::decode(command), nullptr);
}

qint32 VirtualFiscalPrinter::UploadReportCmd(qint32 &status, qint32 &error,
                                             const QByteArray &command, const QByteArray &file)
{
    const QString name = Cp1252::decode(file);
    return run(status, error, Cp1252::decode(command), &name);
}

qint32 VirtualFiscalPrinter::UploadStatusCmd(qint32 &status, qint32 &error,
                                             const QByteArray &command, QByteArray &answer)
{
    QString text;
    // The answer pointer is what marks this as a status read; act accepts only "S1" and "S3"
    // through it.
    const qint32 r = run(status, error, Cp1252::decode(command), nullptr, &text);
    answer = Cp1252::encode(text);
    return r;
}

// Order matters here: the change is kept on disk before its lines are printed, so paper never
// shows something the memory lost. The answer is 1 only when the error word is NoError.
qint32 VirtualFiscalPrinter::run(qint32 &status, qint32 &error, const QString &command,
                                 const QString *file, QString *answer)
{
    if (!m_open) {
        // NoConnection is the word Modulo_Fiscal::rechazo treats as silence, not as a refusal.
        status = NotConnected;
        error = NoConnection;
        return 0;
    }
    switch (m_memory.load(m_clock)) {
    case FiscalMemory::Held::Loaded:
        break;
    case FiscalMemory::Held::Missing:
        // The port is open, so the status is Ready although the command fails; the cause is in the
        // error word alone.
        status = Ready;
        error = MemoryMissing;
        return 0;
    default:
        status = Ready;
        error = MemoryUnreadable;
        return 0;
    }
    // What a refused or unkept command is undone to: all of the day at a Z
    // report, which replaces it.
    FiscalMemory::Change change(m_memory, command == QLatin1String("I0Z"));
    bool changed = false;
    CommandOutcome o = act(m_memory.contents(), changed, command, file, answer);
    if (o.error != NoError) {
        // act works directly on the loaded memory, so a handler that fails halfway may already
        // have altered it.
        change.undo(); // a refused command changes nothing
    } else if (changed && !change.keep(m_clock)) {
        change.undo(); // what is not on the disk did not happen
        o.error = CannotWrite;
    } else if (!o.printed.isEmpty() && !m_roll.print(o.printed, m_clock())) {
        // There is no undo on this path: the command answers failure although its effect is kept,
        // so sending it again would act on the changed memory.
        o.error = CannotWrite; // kept in the memory, not on the paper
    }
    // Read after any undo, so the status tells whether a document is open in the memory as it
    // finally stands.
    status = m_memory.contents().contains("open") ? DocumentOpen : Ready;
    error = o.error;
    return o.error == NoError ? 1 : 0;
}

// The pointers given decide which commands exist: a status read has answer, a report to a file has
// file, and a plain send has neither. The same text can therefore be known in one entry and
// unknown in another, as "U2A" is accepted only with a file.
CommandOutcome VirtualFiscalPrinter::act(QJsonObject &memory, bool &changed, const QString &command,
                                         const QString *file, QString *answer)
{
    const QStringView c(command);
    if (answer) {
        if (command == QLatin1String("S1")) {
            *answer = FiscalDocument::lastClosed(memory);
            return {NoError, {}};
        }
        if (command != QLatin1String("S3"))
            return {UnknownCommand, {}};
        *answer = FiscalRates::answer(memory);
        return {NoError, {}};
    }
    if (file) {
        if (c.startsWith(u"U2A") || c.startsWith(u"U3A"))
            return FiscalReports::zReports(memory, command, file);
        return {UnknownCommand, {}};
    }
    if (command == QLatin1String("I0X"))
        return FiscalReports::dayReport(memory, changed, false, m_clock);
    // The flag is what separates the two reports: true for Z, false for X.
    if (command == QLatin1String("I0Z"))
        return FiscalReports::dayReport(memory, changed, true, m_clock);
    if (c.startsWith(u"I2A") || c.startsWith(u"I3A"))
        return FiscalReports::zReports(memory, command, nullptr);
    if (c.startsWith(u"Rf") || c.startsWith(u"RF"))
        return FiscalReports::auditCopies(memory, command);
    // Matched whole, not by its beginning, so a longer command starting with E goes on to the
    // document handler.
    if (command == QLatin1String("E"))
        return FiscalReports::auditState(memory);
    if (c.startsWith(u"PT"))
        return FiscalRates::program(memory, changed, command, m_clock);
    // Whatever no test above claimed is left to the document handler, including the annulment "7"
    // that Modulo_Fiscal sends.
    return FiscalDocument::act(memory, changed, command, m_clock(), m_memory.dayTotals());
}
