#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// The virtual printer's journal: what each command changed in the fiscal
// memory, one record a line, appended before the command is acknowledged, so
// that a restart finds every command it answered. A record is written to the
// file at once (a program killed after that leaves it to the next start), and
// synced to the disk when the caller says so; a sync takes every record
// before it too.
// The records extend one full state of the memory (a checkpoint, numbered);
// when a new full state is written the journal starts again.
//
// A record is one line: "<checkpoint> <sequence> <hash> <effect>\n", the
// effect as compact JSON, the hash the first 16 hexadecimal digits of the
// SHA-256 of "<checkpoint> <sequence> <effect>". A crash while a record is
// written leaves its line short or without its end: that last record is
// dropped, never read, and cut off the file before the next one is appended.
// A damaged record with whole ones after it is not a crash's work: the
// journal is then unreadable and is left as it is.
class FiscalJournal
{
public:
    FiscalJournal() = default;
    explicit FiscalJournal(QString path) : m_path(std::move(path)) {}

    // Reads the records that extend the full state numbered `checkpoint`, in
    // order. A journal whose records extend an earlier full state (the crash
    // fell between writing a full state and starting the journal again)
    // holds nothing that state lacks: it reads as empty. A missing file is
    // an empty journal. False when the journal is unreadable.
    bool load(qint64 checkpoint, QList<QJsonObject> &effects);

    // Appends one effect to the journal of the current checkpoint; true once
    // it is in the file and, with `sync`, on the disk with every record
    // before it.
    bool append(const QJsonObject &effect, bool sync = true);

    // Starts the journal of a new full state: the file is emptied (at the
    // latest before the next append, if it cannot be now).
    void restart(qint64 checkpoint);

    const QString &path() const { return m_path; }
    // Bytes of the whole records of the current checkpoint.
    qint64 size() const { return m_size; }
    // Bytes this journal appended since its last sync: what a power cut may
    // take of it now.
    qint64 unsynced() const { return m_unsynced; }
    // Whether load() dropped a last record cut short.
    bool droppedTornRecord() const { return m_torn; }

private:
    QString m_path;
    qint64 m_checkpoint = 0;
    qint64 m_next = 1;
    qint64 m_size = 0;
    // Bytes in the file past the whole records (a torn record, or a journal
    // of an earlier checkpoint): cut off before the next append; -1 when not
    // known.
    qint64 m_tail = 0;
    qint64 m_unsynced = 0;
    bool m_torn = false;
};
