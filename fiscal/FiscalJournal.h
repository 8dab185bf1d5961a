#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// The virtual printer's journal: what each command changed in the fiscal
// memory, one record a line, appended and synced to the disk before the
// command is acknowledged, so that a restart finds every command it answered.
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
    // it is on the disk.
    bool append(const QJsonObject &effect);

    // Starts the journal of a new full state: the file is emptied (at the
    // latest before the next append, if it cannot be now).
    void restart(qint64 checkpoint);

    const QString &path() const { return m_path; }
    // Bytes of the whole records of the current checkpoint.
    qint64 size() const { return m_size; }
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
    bool m_torn = false;
};
