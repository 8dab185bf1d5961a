#include "FiscalMemory.h"

#include "PrinterFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <optional>

#include <sys/stat.h>

using namespace PrinterFiles;

namespace {

// Fills in what a memory that never existed starts with.
void defaults(QJsonObject &m)
{
    if (!m.contains("rates"))
        m["rates"] = QJsonArray{0, 1600, 800, 2200}; // hundredths of a percent
    for (const char *k : {"nextInvoice", "nextCreditNote", "nextX", "nextZ"})
        if (!m.contains(k))
            m[k] = 1;
    if (!m.contains("day"))
        m["day"] = QJsonObject{{"documents", QJsonArray{}}, {"x", QJsonArray{}}};
    if (!m.contains("z"))
        m["z"] = QJsonArray{};
}

// What a command added to the open document when it stays open: the lines,
// paper and items it gained and the values it set, as
// {"add": {list: [...]}, "set": {...}}; none when the change is not of that
// shape (the journal then keeps the whole document). A document's record so
// costs its own command, not the document so far.
std::optional<QJsonObject> growthOf(const QJsonObject &before, const QJsonObject &after)
{
    QJsonObject add, set;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const QJsonValue was = before.value(it.key());
        if (!it.value().isArray()) {
            if (was != it.value())
                set[it.key()] = it.value();
            continue;
        }
        if (!was.isUndefined() && !was.isArray())
            return std::nullopt;
        // The document's lists only grow while it is open (FiscalDocument):
        // compared by their length and their last entry, not entry by entry,
        // so that an item costs the same at the end of a long document.
        const QJsonArray had = was.toArray(), now = it.value().toArray();
        if (now.size() < had.size() || (!had.isEmpty() && had.last() != now.at(had.size() - 1)))
            return std::nullopt;
        if (now.size() == had.size())
            continue;
        QJsonArray added;
        for (qsizetype i = had.size(); i < now.size(); ++i)
            added.append(now.at(i));
        add[it.key()] = added;
    }
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            return std::nullopt;
    QJsonObject growth;
    if (!add.isEmpty())
        growth["add"] = add;
    if (!set.isEmpty())
        growth["set"] = set;
    return growth;
}

// Applies a growth of the open document (growthOf) to it.
bool grow(QJsonObject &memory, const QJsonObject &growth)
{
    if (!memory.value("open").isObject())
        return false;
    QJsonObject open = memory.take("open").toObject();
    for (auto it = growth.begin(); it != growth.end(); ++it) {
        const QJsonObject part = it.value().toObject();
        if (it.key() == QLatin1String("set")) {
            for (auto s = part.begin(); s != part.end(); ++s)
                open[s.key()] = s.value();
        } else if (it.key() == QLatin1String("add")) {
            for (auto a = part.begin(); a != part.end(); ++a) {
                // Taken out while it grows, the list is added to in place.
                QJsonArray list = open.take(a.key()).toArray();
                for (const QJsonValue &v : a.value().toArray())
                    list.append(v);
                open[a.key()] = list;
            }
        } else {
            return false;
        }
    }
    memory["open"] = open;
    return true;
}

// What a command changed in the memory, as the journal keeps it: the
// top-level values set or removed, what the open document gained, and the
// documents and X reports the day gained. `before` is the memory before the command without its
// day, whose lists had `documents` and `xs` entries. None when the change is not of that shape (the
// day closed, the rates programmed): the whole memory is written then.
std::optional<QJsonObject> effectOf(const QJsonObject &before, qsizetype documents, qsizetype xs,
                                    const QJsonObject &after)
{
    // Lists that only grow, compared by their length; they grow only at the
    // commands that write the whole memory.
    const auto growing = [](const QString &k) {
        return k == QLatin1String("z") || k == QLatin1String("rateChanges");
    };
    QJsonObject set, open;
    QJsonArray removed;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const QString k = it.key();
        if (k == QLatin1String("day"))
            continue;
        if (growing(k)) {
            if (!before.contains(k) ||
                before.value(k).toArray().size() != it.value().toArray().size())
                return std::nullopt;
            continue;
        }
        if (k == QLatin1String("open") && before.value(k).isObject()) {
            const std::optional<QJsonObject> growth =
                growthOf(before.value(k).toObject(), it.value().toObject());
            if (!growth)
                set[k] = it.value();
            else if (!growth->isEmpty())
                open = *growth;
            continue;
        }
        if (!before.contains(k) || before.value(k) != it.value())
            set[k] = it.value();
    }
    for (auto it = before.begin(); it != before.end(); ++it)
        if (it.key() != QLatin1String("day") && !after.contains(it.key())) {
            if (growing(it.key()))
                return std::nullopt;
            removed.append(it.key());
        }
    QJsonObject effect;
    const QJsonObject day = after.value("day").toObject();
    for (auto it = day.begin(); it != day.end(); ++it) {
        const QString k = it.key();
        if (k != QLatin1String("documents") && k != QLatin1String("x"))
            return std::nullopt;
        // Documents and reports are only ever added to the day.
        const QJsonArray now = it.value().toArray();
        const qsizetype had = k == QLatin1String("x") ? xs : documents;
        if (now.size() < had)
            return std::nullopt;
        if (now.size() == had)
            continue;
        QJsonArray added;
        for (qsizetype i = had; i < now.size(); ++i)
            added.append(now.at(i));
        effect[k] = added;
    }
    if (!set.isEmpty())
        effect["set"] = set;
    if (!removed.isEmpty())
        effect["remove"] = removed;
    if (!open.isEmpty())
        effect["open"] = open;
    return effect;
}

// Whether a command's effect is only the open document's growth (with the
// number its first item took), the document still open after it: what a
// power cut may take of it is an open document, which the system annuls and
// sends whole again anyway, so its record need not be synced on its own.
bool withinOpenDocument(const QJsonObject &effect, const QJsonObject &after)
{
    if (!after.contains("open"))
        return false;
    for (auto it = effect.begin(); it != effect.end(); ++it) {
        if (it.key() == QLatin1String("open"))
            continue;
        if (it.key() != QLatin1String("set"))
            return false;
        const QJsonObject set = it.value().toObject();
        for (auto s = set.begin(); s != set.end(); ++s)
            if (s.key() != QLatin1String("open") && s.key() != QLatin1String("nextInvoice") &&
                s.key() != QLatin1String("nextCreditNote"))
                return false;
    }
    return true;
}

// Applies the journal's effects, in order, to the memory they extend.
bool replay(QJsonObject &memory, const QList<QJsonObject> &effects)
{
    if (effects.isEmpty())
        return true;
    // The day's lists are taken out while they grow, so that each addition
    // is made in place.
    QJsonObject day = memory.take("day").toObject();
    QJsonArray documents = day.take("documents").toArray(), xs = day.take("x").toArray();
    for (const QJsonObject &e : effects) {
        for (auto it = e.begin(); it != e.end(); ++it) {
            const QString k = it.key();
            if (k == QLatin1String("set")) {
                const QJsonObject set = it.value().toObject();
                for (auto s = set.begin(); s != set.end(); ++s) {
                    if (s.key() == QLatin1String("day"))
                        return false;
                    memory[s.key()] = s.value();
                }
            } else if (k == QLatin1String("remove")) {
                for (const QJsonValue &r : it.value().toArray())
                    memory.remove(r.toString());
            } else if (k == QLatin1String("open")) {
                if (!grow(memory, it.value().toObject()))
                    return false;
            } else if (k == QLatin1String("documents") || k == QLatin1String("x")) {
                QJsonArray &to = k == QLatin1String("documents") ? documents : xs;
                for (const QJsonValue &v : it.value().toArray())
                    to.append(v);
            } else {
                return false; // not a record this printer writes
            }
        }
    }
    day["documents"] = documents;
    day["x"] = xs;
    memory["day"] = day;
    return true;
}

bool holdsDocuments(const QJsonObject &m)
{
    return !m.value("z").toArray().isEmpty() ||
           !m.value("day").toObject().value("documents").toArray().isEmpty();
}

} // namespace

FiscalMemory::Held FiscalMemory::load(const Clock &clock)
{
    const Stamp memory = stampOf(memoryPath()), journal = stampOf(journalPath());
    if (m_held != Held::NotRead && memory == m_memoryStamp && journal == m_journalStamp &&
        m_journal.path() == journalPath())
        return m_held;
    m_memoryStamp = memory;
    m_journalStamp = journal;
    m_held = read(clock);
    if (m_held != Held::Loaded)
        m_memory = {};
    return m_held;
}

FiscalMemory::Held FiscalMemory::read(const Clock &clock)
{
    QJsonObject memory;
    if (!readJson(memoryPath(), memory))
        return Held::Unreadable; // and never written over
    m_journal = FiscalJournal(journalPath());
    m_journalFolders = false;
    QList<QJsonObject> effects;
    if (!m_journal.load(memory.value("checkpoint").toInteger(), effects))
        return Held::Unreadable;
    m_noted = QFileInfo::exists(markerPath());
    m_daySums.forget();
    if (!m_memoryStamp.exists && !m_journalStamp.exists && m_noted)
        return Held::Missing;
    defaults(memory);
    if (!replay(memory, effects))
        return Held::Unreadable;
    m_memory = memory;
    m_memoryBytes = m_memoryStamp.size;
    noteDocuments(clock); // a memory an older version filled
    return Held::Loaded;
}

FiscalMemory::Stamp FiscalMemory::stampOf(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

FiscalMemory::Change::Change(FiscalMemory &memory, bool wholeDay)
    : m_owner(memory), m_wholeDay(wholeDay), m_before(memory.m_memory)
{
    const auto length = [this](const char *list) {
        return m_owner.m_memory.value("day").toObject().value(list).toArray().size();
    };
    m_documents = length("documents");
    m_xs = length("x");
    if (!m_wholeDay)
        m_before.remove("day");
}

void FiscalMemory::Change::undo()
{
    QJsonObject &memory = m_owner.m_memory;
    if (m_wholeDay) {
        memory = m_before;
        return;
    }
    QJsonObject d = memory.take("day").toObject();
    QJsonArray docs = d.take("documents").toArray(), x = d.take("x").toArray();
    while (docs.size() > m_documents)
        docs.removeLast();
    while (x.size() > m_xs)
        x.removeLast();
    d["documents"] = docs;
    d["x"] = x;
    memory = m_before;
    memory["day"] = d;
}

bool FiscalMemory::Change::keep(const Clock &clock)
{
    return m_owner.store(m_before, m_documents, m_xs, clock);
}

// Keeps the change a command made to the memory: its effect in the journal,
// or the whole memory when the effect is not of the journal's shape, the
// memory was never written whole, or the journal has grown past it.
bool FiscalMemory::store(const QJsonObject &before, qsizetype documents, qsizetype xs,
                         const Clock &clock)
{
    const std::optional<QJsonObject> effect = effectOf(before, documents, xs, m_memory);
    const qint64 limit = qMax<qint64>(qint64(1) << 20, m_memoryBytes);
    bool ok = false;
    if (!effect || !m_memoryStamp.exists || m_journal.size() >= limit) {
        ok = writeWholeMemory();
    } else {
        // The folders are made the owner's once for the journal this memory read.
        if (!m_journalFolders)
            m_journalFolders = privateFolders(journalPath());
        ok = m_journalFolders && m_journal.append(*effect, !withinOpenDocument(*effect, m_memory));
    }
    m_journalStamp = stampOf(journalPath());
    if (ok)
        noteDocuments(clock);
    return ok;
}

bool FiscalMemory::writeWholeMemory()
{
    const qint64 checkpoint = m_memory.value("checkpoint").toInteger() + 1;
    m_memory["checkpoint"] = checkpoint;
    const QByteArray data = QJsonDocument(m_memory).toJson(QJsonDocument::Indented);
    if (!writeWhole(memoryPath(), data)) {
        m_memory["checkpoint"] = checkpoint - 1;
        return false;
    }
    // The journal's records are in the memory now; should the restart fail,
    // a load passes them over, since they extend the earlier checkpoint.
    m_journal.restart(checkpoint);
    m_memoryBytes = data.size();
    m_memoryStamp = stampOf(memoryPath());
    return true;
}

// Notes, once, that this workstation's printer holds documents, so that its
// folder disappearing is not taken for a new printer.
void FiscalMemory::noteDocuments(const Clock &clock)
{
    if (m_noted || !holdsDocuments(m_memory))
        return;
    const QJsonObject note{{"folder", dataFolder()}, {"noted", clock().toString(Qt::ISODate)}};
    // A note that cannot be written now is tried again after the next
    // command; the memory itself is kept either way.
    m_noted = writeJson(markerPath(), note);
}

QJsonObject FiscalMemory::stored(bool *readable)
{
    FiscalMemory m;
    const Held h = m.load([] { return QDateTime::currentDateTime(); });
    if (readable)
        *readable = h != Held::Unreadable;
    return h == Held::Loaded ? m.m_memory : QJsonObject();
}

FiscalMemory::NewPrinter FiscalMemory::startNewPrinter(const QDateTime &now)
{
    if (QFileInfo::exists(memoryPath()) || QFileInfo::exists(journalPath()))
        return NewPrinter::MemoryPresent;
    QJsonObject m{{"started", now.toString(Qt::ISODate)}};
    defaults(m);
    return writeJson(memoryPath(), m) ? NewPrinter::Started : NewPrinter::CannotWrite;
}

bool FiscalMemory::closeDay(qint64 z, const QJsonArray &documents, const QJsonValue &xs)
{
    return writeJson(archivePath(z), QJsonObject{{"documents", documents}, {"x", xs}});
}

QJsonArray FiscalMemory::storedDocuments(const QJsonObject &m,
                                         const std::function<bool(const QJsonObject &z)> &mayHold)
{
    QJsonArray out;
    for (const QJsonValue &v : m.value("z").toArray()) {
        const QJsonObject z = v.toObject();
        if (!mayHold(z))
            continue;
        QJsonObject archive;
        if (readJson(archivePath(z.value("number").toInteger()), archive))
            for (const QJsonValue &d : archive.value("documents").toArray())
                out.append(d);
    }
    for (const QJsonValue &d : m.value("day").toObject().value("documents").toArray())
        out.append(d);
    return out;
}
