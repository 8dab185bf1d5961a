#pragma once

#include "FiscalJournal.h"
#include "FiscalSums.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>

// The virtual fiscal printer's memory: the documents of the day with their
// lines and totals, the X and Z reports with their numbers and dates, the
// documents of each closed day, and the files that keep them.
//
// The memory is held while the program runs. Each command that changes it
// appends what it changed to the journal (FiscalJournal) before the command
// is answered: a document's growth while it stays open is what its command
// added (not the document so far), written to the file, and synced with the
// next command that leaves no document open (its closing, its annulment) or
// that changes anything else, so that a document costs one sync, not one a
// line. A program killed at any point leaves every answered command to the
// next start, as the file holds it; a power cut may take the open document's
// lines since the last sync, never a closed document, and a document found
// open (or not found) is annulled and sent whole again by the system anyway.
// The whole memory (memory.json) is written, to a temporary file renamed over
// the last, only at a Z report, when the rates are programmed, on a new
// printer's first change, and once the journal has
// grown past the memory's own size (at least 1 MiB), so that a command costs
// the same at the end of a busy day as at its start and a restart reads at
// most about twice the memory. A restart reads memory.json and replays the
// journal; a memory.json without a journal (as older versions left it) is a
// whole memory. A change to the files made by another process (another
// printer object, the installation tool) is read before the next command.
//
// Once the memory has held a document, the workstation's data folder keeps a
// note of it (PrinterFiles::markerPath): a printer folder that disappears
// after that is not taken for a new printer (Held::Missing) until the
// technician starts a new printer.
class FiscalMemory
{
public:
    using Clock = std::function<QDateTime()>;
    enum class Held { NotRead, Loaded, Unreadable, Missing };

    // The memory as the files hold it, read again only when they are not as
    // this memory left them. `clock` dates the note of a first document.
    Held load(const Clock &clock);

    // What the memory holds now (empty until it is loaded).
    QJsonObject &contents() { return m_memory; }
    const QJsonObject &contents() const { return m_memory; }
    // The journal's bytes written and not yet synced: what a power cut may
    // take now (an open document's lines at most).
    qint64 unsyncedBytes() const { return m_journal.unsynced(); }
    // The day's sums, counted anew whenever the memory is read again.
    FiscalSums::DayTotals &dayTotals() { return m_daySums; }

    // A command's change to the memory from the moment it is begun: undone
    // when the command is refused or cannot be kept on the disk, kept
    // otherwise. The day's lists only grow, but at a Z report (`wholeDay`):
    // they are left out of the snapshot, so that a command adds to them in
    // place, and cut back to their lengths.
    class Change
    {
    public:
        Change(FiscalMemory &memory, bool wholeDay);
        void undo();
        // Keeps the change on the disk; false when it could not be.
        bool keep(const Clock &clock);

    private:
        FiscalMemory &m_owner;
        const bool m_wholeDay;
        QJsonObject m_before;
        qsizetype m_documents = 0, m_xs = 0;
    };

    // The fiscal memory as a printer starting now finds it: the last whole
    // memory with the journal replayed. Empty when there is none or it cannot
    // be read (`readable` tells which).
    static QJsonObject stored(bool *readable = nullptr);

    // Starts a new printer with an empty memory where the memory of the last
    // one is lost (its folder disappeared); refused, and nothing written,
    // while a memory is there.
    enum class NewPrinter { Started, MemoryPresent, CannotWrite };
    static NewPrinter startNewPrinter(const QDateTime &now);

    // The closed days. Keeps the documents and X reports of the day the Z
    // report numbered `z` closes; false when they could not be written.
    static bool closeDay(qint64 z, const QJsonArray &documents, const QJsonValue &xs);
    // The documents of the closed days that may hold what a range asks for,
    // then those of the open day.
    static QJsonArray storedDocuments(const QJsonObject &m,
                                      const std::function<bool(const QJsonObject &z)> &mayHold);

private:
    struct Stamp
    {
        bool exists = false;
        qint64 device = 0, inode = 0, size = 0, modified = 0;
        bool operator==(const Stamp &) const = default;
    };
    static Stamp stampOf(const QString &path);
    Held read(const Clock &clock);
    bool store(const QJsonObject &before, qsizetype documents, qsizetype xs, const Clock &clock);
    bool writeWholeMemory();
    void noteDocuments(const Clock &clock);

    Held m_held = Held::NotRead;
    QJsonObject m_memory;
    FiscalJournal m_journal;
    // The files as this memory last read or wrote them.
    Stamp m_memoryStamp, m_journalStamp;
    qint64 m_memoryBytes = 0;
    bool m_noted = false;
    bool m_journalFolders = false; // the journal's folders made the owner's
    FiscalSums::DayTotals m_daySums;
};
