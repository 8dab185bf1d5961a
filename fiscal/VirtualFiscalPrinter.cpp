#include "VirtualFiscalPrinter.h"

#include "Cp1252.h"
#include "Dinero.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <limits>
#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString rateMarks = QStringLiteral(" !\"#");
const QStringList rateNames = {QStringLiteral("EXENTO"), QStringLiteral("G"), QStringLiteral("R"),
                               QStringLiteral("A")};
constexpr int rateCount = 4;

bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Amounts are kept in cents; shown as the printer prints them: "1.234,56".
QString amount(qint64 cents)
{
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    QString whole = QString::number(a / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u'.');
    return (negative ? QStringLiteral("-") : QString()) + whole + u',' +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString percent(qint64 hundredths)
{
    return amount(hundredths) + u'%';
}

QString number(qint64 n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

QString shownDate(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}
QString shownDay(const QDate &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ownerFolder = ownerOnly | QFileDevice::ExeOwner;

// The printer's folders, from its data folder down to the one of `path`,
// made and kept the owner's alone.
bool privateFolders(const QString &path)
{
    const QString top = VirtualFiscalPrinter::dataFolder();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    for (QString f = folder; f.startsWith(top); f = QFileInfo(f).absolutePath()) {
        if (!QFile::setPermissions(f, ownerFolder))
            return false;
        if (f.size() <= top.size())
            break;
    }
    return true;
}

bool writeWhole(const QString &path, const QByteArray &data)
{
    if (!privateFolders(path))
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The new file is the owner's alone from its first byte; the rename then
    // also tightens a file an older version wrote 0644.
    if (!f.setPermissions(ownerOnly))
        return false;
    f.write(data);
    return f.commit();
}

bool writeJson(const QString &path, const QJsonObject &o)
{
    return writeWhole(path, QJsonDocument(o).toJson(QJsonDocument::Indented));
}

// A missing file is an empty object; an unreadable one is an error.
bool readJson(const QString &path, QJsonObject &out)
{
    QFile f(path);
    if (!f.exists()) {
        out = {};
        return true;
    }
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(f.readAll(), &e);
    if (e.error != QJsonParseError::NoError || !d.isObject())
        return false;
    out = d.object();
    return true;
}

QString archivePath(qint64 z)
{
    return VirtualFiscalPrinter::dataFolder() + QStringLiteral("/days/Z%1.json").arg(number(z, 4));
}

// A two-digit year as the printer reads it.
QDate dateFrom(QStringView dd, QStringView mm, QStringView yy)
{
    return QDate(2000 + yy.toInt(), mm.toInt(), dd.toInt());
}

QJsonArray zeros()
{
    QJsonArray a;
    for (int i = 0; i < rateCount; ++i)
        a.append(0);
    return a;
}

QJsonArray add(const QJsonArray &a, const QJsonArray &b)
{
    QJsonArray out;
    for (int i = 0; i < rateCount; ++i)
        out.append(Dinero::sumar(a.at(i).toInteger(), b.at(i).toInteger()).value_or(0));
    return out;
}

// A document's sums from its items: the base of each rate, its tax at the
// programmed rate, the total. None when a sum would not fit: the printer
// refuses such an item rather than print a wrapped amount.
struct Sums
{
    QJsonArray base, tax;
    qint64 total = 0;
};
std::optional<Sums> sumsOf(const QJsonArray &items, const QJsonArray &rates)
{
    qint64 b[rateCount] = {};
    for (const QJsonValue &v : items) {
        const QJsonObject item = v.toObject();
        qint64 &into = b[item.value("rate").toInt()];
        const auto s = Dinero::sumar(into, item.value("amount").toInteger());
        if (!s)
            return std::nullopt;
        into = *s;
    }
    Sums out;
    for (int i = 0; i < rateCount; ++i) {
        const auto t = Dinero::impuesto(b[i], rates.at(i).toInteger());
        const auto withBase = t ? Dinero::sumar(out.total, b[i]) : std::nullopt;
        const auto withTax = withBase ? Dinero::sumar(*withBase, *t) : std::nullopt;
        if (!withTax)
            return std::nullopt;
        out.base.append(b[i]);
        out.tax.append(*t);
        out.total = *withTax;
    }
    return out;
}

// Whether the day's totals of the document's kind still count exactly with
// the document's sums added (the X and Z reports print them). `day` holds
// the day's sums of that kind: the bases of the rates, their taxes, the
// total. Amounts are never negative, so the sum fits when its last step does.
bool dayFits(const VirtualFiscalPrinter::KindSums &day, const Sums &doc)
{
    if (!Dinero::sumar(day[2 * rateCount], doc.total))
        return false;
    for (int i = 0; i < rateCount; ++i)
        if (!Dinero::sumar(day[i], doc.base.at(i).toInteger()) ||
            !Dinero::sumar(day[rateCount + i], doc.tax.at(i).toInteger()))
            return false;
    return true;
}

// The totals of one kind of document over a list of documents.
QJsonObject totals(const QJsonArray &documents, const QString &kind)
{
    qint64 count = 0, first = 0, last = 0, total = 0;
    QJsonArray base = zeros(), tax = zeros();
    for (const QJsonValue &v : documents) {
        const QJsonObject d = v.toObject();
        if (d.value("kind").toString() != kind)
            continue;
        const qint64 n = d.value("number").toInteger();
        if (count == 0)
            first = n;
        last = n;
        ++count;
        base = add(base, d.value("base").toArray());
        tax = add(tax, d.value("tax").toArray());
        total = Dinero::sumar(total, d.value("total").toInteger()).value_or(total);
    }
    return {{"count", count}, {"first", first}, {"last", last},
            {"base", base},   {"tax", tax},     {"total", total}};
}

QStringList totalsLines(const QString &title, const QJsonObject &t, const QJsonArray &rates)
{
    QStringList out;
    out << QStringLiteral("%1 %2  DESDE %3 HASTA %4")
               .arg(title)
               .arg(t.value("count").toInteger())
               .arg(number(t.value("first").toInteger(), 8),
                    number(t.value("last").toInteger(), 8));
    const QJsonArray base = t.value("base").toArray(), tax = t.value("tax").toArray();
    out << QStringLiteral("  EXENTO %1").arg(amount(base.at(0).toInteger()));
    for (int i = 1; i < rateCount; ++i) {
        const QString r =
            rateNames.at(i) + QStringLiteral(" (") + percent(rates.at(i).toInteger()) + u')';
        out << QStringLiteral("  BI %1 %2").arg(r, amount(base.at(i).toInteger()));
        out << QStringLiteral("  IVA %1 %2").arg(r, amount(tax.at(i).toInteger()));
    }
    out << QStringLiteral("  TOTAL %1 %2").arg(title, amount(t.value("total").toInteger()));
    return out;
}

// The programmed rates as the reports print them, with the time they took
// effect when they were programmed (a new printer's are the factory's).
QStringList rateLines(const QJsonObject &m)
{
    const QJsonArray rates = m.value("rates").toArray();
    QStringList out{QStringLiteral("TASAS G %1 R %2 A %3")
                        .arg(percent(rates.at(1).toInteger()), percent(rates.at(2).toInteger()),
                             percent(rates.at(3).toInteger()))};
    const QJsonArray changes = m.value("rateChanges").toArray();
    if (!changes.isEmpty())
        out << QStringLiteral("PROGRAMADAS EL %1")
                   .arg(shownDate(QDateTime::fromString(
                       changes.last().toObject().value("date").toString(), Qt::ISODate)));
    return out;
}

QString zLine(const QJsonObject &z)
{
    const QJsonObject inv = z.value("invoices").toObject(), cn = z.value("creditNotes").toObject();
    return QStringLiteral("Z %1  %2  FACTURAS %3 (%4-%5) TOTAL %6  NOTAS DE CREDITO %7 TOTAL %8")
        .arg(number(z.value("number").toInteger(), 4),
             shownDate(QDateTime::fromString(z.value("date").toString(), Qt::ISODate)))
        .arg(inv.value("count").toInteger())
        .arg(number(inv.value("first").toInteger(), 8), number(inv.value("last").toInteger(), 8),
             amount(inv.value("total").toInteger()))
        .arg(cn.value("count").toInteger())
        .arg(amount(cn.value("total").toInteger()));
}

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

// The documents of the closed days that may hold what a range asks for,
// then those of the open day.
QJsonArray storedDocuments(const QJsonObject &m,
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

// What a command changed in the memory, as the journal keeps it: the
// top-level values set or removed, and the documents and X reports the day
// gained. `before` is the memory before the command without its day, whose
// lists had `documents` and `xs` entries. None when the change is not of
// that shape (the day closed, the rates programmed): the whole memory is
// written then.
std::optional<QJsonObject> effectOf(const QJsonObject &before, qsizetype documents, qsizetype xs,
                                    const QJsonObject &after)
{
    // Lists that only grow, compared by their length; they grow only at the
    // commands that write the whole memory.
    const auto growing = [](const QString &k) {
        return k == QLatin1String("z") || k == QLatin1String("rateChanges");
    };
    QJsonObject set;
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
    return effect;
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

// Appends to a file the owner's alone, making it if need be.
bool appendTo(const QString &path, const QByteArray &data)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    const char *p = data.constData();
    qint64 left = data.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        p += n;
        left -= n;
    }
    return ::close(fd) == 0 && ok;
}

} // namespace

VirtualFiscalPrinter::VirtualFiscalPrinter(const QString &port)
    : m_port(port), m_clock([] { return QDateTime::currentDateTime(); })
{
}

QString VirtualFiscalPrinter::dataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/dovrana/fiscal");
}

QString VirtualFiscalPrinter::memoryPath()
{
    return dataFolder() + QStringLiteral("/memory.json");
}

QString VirtualFiscalPrinter::rollPath(const QDate &day)
{
    return dataFolder() + QStringLiteral("/roll/") + day.toString(Qt::ISODate) +
           QStringLiteral(".txt");
}

QString VirtualFiscalPrinter::journalPath()
{
    return dataFolder() + QStringLiteral("/memory.journal");
}

QString VirtualFiscalPrinter::markerPath()
{
    return QFileInfo(dataFolder()).absolutePath() + QStringLiteral("/fiscal-printer.json");
}

QJsonObject VirtualFiscalPrinter::storedMemory(bool *readable)
{
    VirtualFiscalPrinter p;
    const Held h = p.load();
    if (readable)
        *readable = h != Held::Unreadable;
    return h == Held::Loaded ? p.m_memory : QJsonObject();
}

VirtualFiscalPrinter::NewPrinter VirtualFiscalPrinter::startNewPrinter(const QDateTime &now)
{
    if (QFileInfo::exists(memoryPath()) || QFileInfo::exists(journalPath()))
        return NewPrinter::MemoryPresent;
    QJsonObject m{{"started", now.toString(Qt::ISODate)}};
    defaults(m);
    return writeJson(memoryPath(), m) ? NewPrinter::Started : NewPrinter::CannotWrite;
}

VirtualFiscalPrinter::Stamp VirtualFiscalPrinter::stampOf(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The memory as the files hold it, read again only when they are not as
// this printer left them.
VirtualFiscalPrinter::Held VirtualFiscalPrinter::load()
{
    const Stamp memory = stampOf(memoryPath()), journal = stampOf(journalPath());
    if (m_held != Held::NotRead && memory == m_memoryStamp && journal == m_journalStamp &&
        m_journal.path() == journalPath())
        return m_held;
    m_memoryStamp = memory;
    m_journalStamp = journal;
    m_held = read();
    if (m_held != Held::Loaded)
        m_memory = {};
    return m_held;
}

VirtualFiscalPrinter::Held VirtualFiscalPrinter::read()
{
    QJsonObject memory;
    if (!readJson(memoryPath(), memory))
        return Held::Unreadable; // and never written over
    m_journal = FiscalJournal(journalPath());
    QList<QJsonObject> effects;
    if (!m_journal.load(memory.value("checkpoint").toInteger(), effects))
        return Held::Unreadable;
    m_noted = QFileInfo::exists(markerPath());
    m_daySums = {};
    if (!m_memoryStamp.exists && !m_journalStamp.exists && m_noted)
        return Held::Missing;
    defaults(memory);
    if (!replay(memory, effects))
        return Held::Unreadable;
    m_memory = memory;
    m_memoryBytes = m_memoryStamp.size;
    noteDocuments(); // a memory an older version filled
    return Held::Loaded;
}

// Keeps the change a command made to the memory: its effect in the journal,
// or the whole memory when the effect is not of the journal's shape, the
// memory was never written whole, or the journal has grown past it.
bool VirtualFiscalPrinter::store(const QJsonObject &before, qsizetype documents, qsizetype xs)
{
    const std::optional<QJsonObject> effect = effectOf(before, documents, xs, m_memory);
    const qint64 limit = qMax<qint64>(qint64(1) << 20, m_memoryBytes);
    bool ok = false;
    if (!effect || !m_memoryStamp.exists || m_journal.size() >= limit)
        ok = writeWholeMemory();
    else
        ok = privateFolders(journalPath()) && m_journal.append(*effect);
    m_journalStamp = stampOf(journalPath());
    if (ok)
        noteDocuments();
    return ok;
}

bool VirtualFiscalPrinter::writeWholeMemory()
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
void VirtualFiscalPrinter::noteDocuments()
{
    if (m_noted || !holdsDocuments(m_memory))
        return;
    const QJsonObject note{{"folder", dataFolder()}, {"noted", m_clock().toString(Qt::ISODate)}};
    // A note that cannot be written now is tried again after the next
    // command; the memory itself is kept either way.
    m_noted = writeJson(markerPath(), note);
}

// The day's sums of a kind of document, kept up to date as documents close:
// an item's check against them then costs the same all day. They are added
// up again after a Z report (the day starts anew) and when the day's list is
// shorter than what they counted (a command undone, another memory read).
const VirtualFiscalPrinter::KindSums &VirtualFiscalPrinter::dayTotals(const QJsonObject &memory,
                                                                      const QString &kind)
{
    const QJsonArray docs = memory.value("day").toObject().value("documents").toArray();
    const qsizetype z = memory.value("z").toArray().size();
    if (m_daySums.z != z || m_daySums.counted > docs.size())
        m_daySums = {z, 0, {}, {}};
    for (qsizetype i = m_daySums.counted; i < docs.size(); ++i) {
        const QJsonObject d = docs.at(i).toObject();
        const QString k = d.value("kind").toString();
        if (k != QLatin1String("invoice") && k != QLatin1String("creditNote"))
            continue;
        KindSums &into = k == QLatin1String("invoice") ? m_daySums.invoice : m_daySums.creditNote;
        const auto add = [](qint64 &to, qint64 v) {
            to = Dinero::sumar(to, v).value_or(std::numeric_limits<qint64>::max());
        };
        add(into[2 * rateCount], d.value("total").toInteger());
        const QJsonArray base = d.value("base").toArray(), tax = d.value("tax").toArray();
        for (int r = 0; r < rateCount; ++r) {
            add(into[r], base.at(r).toInteger());
            add(into[rateCount + r], tax.at(r).toInteger());
        }
    }
    m_daySums.counted = docs.size();
    return kind == QLatin1String("invoice") ? m_daySums.invoice : m_daySums.creditNote;
}

qint32 VirtualFiscalPrinter::OpenFpctrl(const QByteArray &port)
{
    if (Cp1252::decode(port).compare(m_port, Qt::CaseInsensitive) != 0)
        return 0; // no printer on that port
    m_open = true;
    return 1;
}

qint32 VirtualFiscalPrinter::CloseFpctrl()
{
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
    const qint32 r = run(status, error, Cp1252::decode(command), nullptr, &text);
    answer = Cp1252::encode(text);
    return r;
}

qint32 VirtualFiscalPrinter::run(qint32 &status, qint32 &error, const QString &command,
                                 const QString *file, QString *answer)
{
    if (!m_open) {
        status = NotConnected;
        error = NoConnection;
        return 0;
    }
    switch (load()) {
    case Held::Loaded:
        break;
    case Held::Missing:
        status = Ready;
        error = MemoryMissing;
        return 0;
    default:
        status = Ready;
        error = MemoryUnreadable;
        return 0;
    }
    // What a refused or unkept command is undone to. The day's lists only
    // grow, but at a Z report: they are left out of the snapshot, so that a
    // command adds to them in place, and cut back to their lengths.
    const bool wholeDay = command == QLatin1String("I0Z");
    QJsonObject before = m_memory;
    const auto length = [this](const char *list) {
        return m_memory.value("day").toObject().value(list).toArray().size();
    };
    const qsizetype documents = length("documents"), xs = length("x");
    if (!wholeDay)
        before.remove("day");
    const auto undo = [&] {
        if (wholeDay) {
            m_memory = before;
            return;
        }
        QJsonObject d = m_memory.take("day").toObject();
        QJsonArray docs = d.take("documents").toArray(), x = d.take("x").toArray();
        while (docs.size() > documents)
            docs.removeLast();
        while (x.size() > xs)
            x.removeLast();
        d["documents"] = docs;
        d["x"] = x;
        m_memory = before;
        m_memory["day"] = d;
    };
    bool changed = false;
    Outcome o = act(m_memory, changed, command, file, answer);
    if (o.error != NoError) {
        undo(); // a refused command changes nothing
    } else if (changed && !store(before, documents, xs)) {
        undo(); // what is not on the disk did not happen
        o.error = CannotWrite;
    } else if (!o.printed.isEmpty() && !print(o.printed)) {
        o.error = CannotWrite; // kept in the memory, not on the paper
    }
    status = m_memory.contains("open") ? DocumentOpen : Ready;
    error = o.error;
    return o.error == NoError ? 1 : 0;
}

VirtualFiscalPrinter::Outcome VirtualFiscalPrinter::act(QJsonObject &memory, bool &changed,
                                                        const QString &command, const QString *file,
                                                        QString *answer)
{
    const QStringView c(command);
    if (answer) {
        if (command != QLatin1String("S3"))
            return {UnknownCommand, {}};
        const QJsonArray rates = memory.value("rates").toArray();
        *answer = number(rates.at(1).toInteger(), 4) + number(rates.at(2).toInteger(), 4) +
                  number(rates.at(3).toInteger(), 4);
        return {NoError, {}};
    }
    if (file) {
        if (c.startsWith(u"U2A") || c.startsWith(u"U3A"))
            return fiscalMemory(memory, command, file);
        return {UnknownCommand, {}};
    }
    if (command == QLatin1String("I0X"))
        return dayReport(memory, changed, false);
    if (command == QLatin1String("I0Z"))
        return dayReport(memory, changed, true);
    if (c.startsWith(u"I2A") || c.startsWith(u"I3A"))
        return fiscalMemory(memory, command, nullptr);
    if (c.startsWith(u"Rf") || c.startsWith(u"RF"))
        return auditCopies(memory, command);
    if (command == QLatin1String("E"))
        return auditState(memory);
    if (c.startsWith(u"PT"))
        return programRates(memory, changed, command);
    return documentCommand(memory, changed, command);
}

VirtualFiscalPrinter::Outcome VirtualFiscalPrinter::programRates(QJsonObject &memory, bool &changed,
                                                                 const QString &command)
{
    const QStringView fields = QStringView(command).mid(2);
    if (fields.size() != 12 || !allDigits(fields))
        return {BadParameter, {}};
    // The rates of a fiscal day are those its documents were printed with.
    if (memory.contains("open") ||
        !memory.value("day").toObject().value("documents").toArray().isEmpty())
        return {WrongState, {}};
    const QJsonArray rates{0, fields.mid(0, 4).toInt(), fields.mid(4, 4).toInt(),
                           fields.mid(8, 4).toInt()};
    const QDateTime now = m_clock();
    memory["rates"] = rates;
    QJsonArray changes = memory.value("rateChanges").toArray();
    changes.append(QJsonObject{{"date", now.toString(Qt::ISODate)}, {"rates", rates}});
    memory["rateChanges"] = changes;
    changed = true;
    return {NoError, QStringList{QStringLiteral("PROGRAMACION DE TASAS")} + rateLines(memory)};
}

VirtualFiscalPrinter::Outcome
VirtualFiscalPrinter::documentCommand(QJsonObject &memory, bool &changed, const QString &command)
{
    const QStringView c(command);
    QJsonObject doc = memory.value("open").toObject();
    const bool isOpen = memory.contains("open");
    const QDateTime now = m_clock();
    QStringList printed;

    auto keep = [&](const QJsonObject &d) {
        QJsonObject copy = d;
        QJsonArray lines = copy.value("lines").toArray();
        lines.append(command);
        copy["lines"] = lines;
        QJsonArray paper = copy.value("paper").toArray();
        for (const QString &p : printed)
            paper.append(p);
        copy["paper"] = paper;
        memory["open"] = copy;
        changed = true;
    };
    auto start = [&] {
        if (!isOpen)
            doc = QJsonObject{{"kind", ""},
                              {"opened", now.toString(Qt::ISODate)},
                              {"lines", QJsonArray{}},
                              {"paper", QJsonArray{}},
                              {"items", QJsonArray{}}};
    };

    // Header and comment lines.
    if (c.startsWith(u'i') && c.size() >= 2) {
        start();
        const qsizetype star = command.indexOf(u'*');
        printed << (star >= 0 ? command.mid(star + 1) : command.mid(1));
        keep(doc);
        return {NoError, printed};
    }
    if (c.startsWith(u'@')) {
        start();
        printed << command.mid(1);
        keep(doc);
        return {NoError, printed};
    }

    // Items.
    int rate = -1;
    QString kind;
    qsizetype at = 0;
    if (c.size() >= 19 && rateMarks.contains(c.at(0)) && allDigits(c.mid(1, 18))) {
        rate = int(rateMarks.indexOf(c.at(0)));
        kind = QStringLiteral("invoice");
        at = 1;
    } else if (c.startsWith(u'd')) {
        // A credit-note item: its rate as a digit, or as the invoice's mark
        // (' ' exempt, '!' general) as the system's credit note sends it.
        const QChar r = c.size() >= 2 ? c.at(1) : QChar();
        const bool byDigit = r >= u'0' && r <= u'3';
        if (c.size() < 20 || !(byDigit || r == u' ' || r == u'!') || !allDigits(c.mid(2, 18)))
            return {BadParameter, {}};
        rate = byDigit ? r.unicode() - u'0' : int(rateMarks.indexOf(r));
        kind = QStringLiteral("creditNote");
        at = 2;
    }
    if (rate >= 0) {
        start();
        const QString openKind = doc.value("kind").toString();
        if (!openKind.isEmpty() && openKind != kind)
            return {WrongState, {}};
        const qint64 price = c.mid(at, 10).toLongLong();
        const qint64 qty = c.mid(at + 10, 8).toLongLong();
        if (qty == 0)
            return {BadParameter, {}};
        // Every sum the item enters must count exactly, the day's included.
        const auto value = Dinero::importe(price, qty);
        if (!value)
            return {BadParameter, {}};
        QJsonArray items = doc.value("items").toArray();
        items.append(QJsonObject{{"rate", rate},
                                 {"price", price},
                                 {"quantity", qty},
                                 {"description", command.mid(at + 18)},
                                 {"amount", *value}});
        const auto withItem = sumsOf(items, memory.value("rates").toArray());
        if (!withItem || !dayFits(dayTotals(memory, kind), *withItem))
            return {BadParameter, {}};
        if (openKind.isEmpty()) {
            const char *counter =
                kind == QLatin1String("invoice") ? "nextInvoice" : "nextCreditNote";
            const qint64 n = memory.value(counter).toInteger();
            memory[counter] = n + 1;
            doc["kind"] = kind;
            doc["number"] = n;
            printed << (kind == QLatin1String("invoice") ? QStringLiteral("FACTURA %1")
                                                         : QStringLiteral("NOTA DE CREDITO %1"))
                           .arg(number(n, 8))
                    << shownDate(now);
        }
        const QString description = command.mid(at + 18);
        doc["items"] = items;
        printed << QStringLiteral("%1,%2 x %3")
                       .arg(qty / 1000)
                       .arg(qty % 1000, 3, 10, QLatin1Char('0'))
                       .arg(amount(price))
                << QStringLiteral("%1  %2 %3").arg(description, amount(*value), rateNames.at(rate));
        keep(doc);
        return {NoError, printed};
    }

    const bool hasItems = isOpen && !doc.value("items").toArray().isEmpty();
    // Totals of the items, by rate, with the tax at the programmed rates.
    // (Each item was taken only when they fit.)
    auto sums = [&](QJsonArray &base, QJsonArray &tax, qint64 &total) {
        const Sums s = sumsOf(doc.value("items").toArray(), memory.value("rates").toArray())
                           .value_or(Sums{zeros(), zeros(), 0});
        base = s.base;
        tax = s.tax;
        total = s.total;
    };

    if (command == QLatin1String("3")) {
        if (!hasItems)
            return {WrongState, {}};
        QJsonArray base, tax;
        qint64 total = 0;
        sums(base, tax, total);
        printed << QStringLiteral("SUBTOTAL %1").arg(amount(total));
        keep(doc);
        return {NoError, printed};
    }
    // Closes the open document with its totals from its items; a credit
    // note's closing also keeps the amount the system sent beside them.
    auto close = [&](const QString &medium, std::optional<qint64> sent) -> Outcome {
        QJsonArray base, tax;
        qint64 total = 0;
        sums(base, tax, total);
        for (int i = 1; i < rateCount; ++i)
            if (base.at(i).toInteger() != 0)
                printed << QStringLiteral("IVA %1 %2")
                               .arg(rateNames.at(i), amount(tax.at(i).toInteger()));
        printed << QStringLiteral("TOTAL %1").arg(amount(total))
                << QStringLiteral("MEDIO DE PAGO %1").arg(medium);
        keep(doc);
        QJsonObject done = memory.value("open").toObject();
        done["base"] = base;
        done["tax"] = tax;
        done["total"] = total;
        done["payment"] = medium;
        if (sent)
            done["amountSent"] = *sent;
        done["date"] = now.toString(Qt::ISODate);
        // Taken out while it grows, the day's list is added to in place, not
        // copied whole.
        QJsonObject day = memory.take("day").toObject();
        QJsonArray docs = day.take("documents").toArray();
        docs.append(done);
        day["documents"] = docs;
        memory["day"] = day;
        memory.remove("open");
        return {NoError, printed};
    };
    if (c.size() == 3 && c.at(0) == u'1' && allDigits(c.mid(1))) {
        if (!hasItems)
            return {WrongState, {}};
        return close(command.mid(1), std::nullopt);
    }
    if (c.startsWith(u'f')) {
        // f<medium:2><amount:12>: the closing of a credit note.
        if (c.size() != 15 || !allDigits(c.mid(1)))
            return {BadParameter, {}};
        if (!hasItems || doc.value("kind").toString() != QLatin1String("creditNote"))
            return {WrongState, {}};
        return close(command.mid(1, 2), c.mid(3).toLongLong());
    }
    if (command == QLatin1String("7")) {
        if (!isOpen)
            return {WrongState, {}};
        memory.remove("open");
        changed = true;
        return {NoError, {QStringLiteral("DOCUMENTO ANULADO")}};
    }
    return {UnknownCommand, {}};
}

VirtualFiscalPrinter::Outcome VirtualFiscalPrinter::dayReport(QJsonObject &memory, bool &changed,
                                                              bool closesDay)
{
    if (closesDay && memory.contains("open"))
        return {WrongState, {}};
    const QDateTime now = m_clock();
    QJsonObject day = memory.value("day").toObject();
    const QJsonArray docs = day.value("documents").toArray();
    const QJsonArray rates = memory.value("rates").toArray();
    const char *counter = closesDay ? "nextZ" : "nextX";
    const qint64 n = memory.value(counter).toInteger();

    QJsonObject report{{"number", n},
                       {"date", now.toString(Qt::ISODate)},
                       {"rates", rates},
                       {"invoices", totals(docs, QStringLiteral("invoice"))},
                       {"creditNotes", totals(docs, QStringLiteral("creditNote"))}};
    QStringList printed;
    printed << (closesDay ? QStringLiteral("REPORTE Z %1") : QStringLiteral("REPORTE X %1"))
                   .arg(number(n, 4))
            << QStringLiteral("FECHA %1").arg(shownDate(now));
    printed << rateLines(memory);
    printed << totalsLines(QStringLiteral("FACTURAS"), report.value("invoices").toObject(), rates);
    printed << totalsLines(QStringLiteral("NOTAS DE CREDITO"),
                           report.value("creditNotes").toObject(), rates);
    printed << (closesDay ? QStringLiteral("FIN DEL REPORTE Z")
                          : QStringLiteral("FIN DEL REPORTE X"));

    memory[counter] = n + 1;
    changed = true;
    if (!closesDay) {
        QJsonArray xs = day.value("x").toArray();
        xs.append(report);
        day["x"] = xs;
        memory["day"] = day;
        return {NoError, printed};
    }
    // The day's documents go to the archive of this Z before the memory lets
    // go of them, so a crash in between loses nothing.
    QString first, last;
    for (const QJsonValue &v : docs) {
        const QString d = v.toObject().value("date").toString();
        if (first.isEmpty())
            first = d;
        last = d;
    }
    report["firstDocument"] = first;
    report["lastDocument"] = last;
    if (!writeJson(archivePath(n), QJsonObject{{"documents", docs}, {"x", day.value("x")}}))
        return {CannotWrite, {}};
    QJsonArray zs = memory.value("z").toArray();
    zs.append(report);
    memory["z"] = zs;
    memory["day"] = QJsonObject{{"documents", QJsonArray{}}, {"x", QJsonArray{}}};
    return {NoError, printed};
}

VirtualFiscalPrinter::Outcome VirtualFiscalPrinter::fiscalMemory(const QJsonObject &memory,
                                                                 const QString &command,
                                                                 const QString *file)
{
    const QStringView args = QStringView(command).mid(3);
    if (args.size() != 12 || !allDigits(args))
        return {BadParameter, {}};
    const bool byDate = command.at(1) == u'2';
    QDate from, to;
    qint64 firstZ = 0, lastZ = 0;
    QString title;
    if (byDate) {
        from = dateFrom(args.mid(0, 2), args.mid(2, 2), args.mid(4, 2));
        to = dateFrom(args.mid(6, 2), args.mid(8, 2), args.mid(10, 2));
        if (!from.isValid() || !to.isValid() || from > to)
            return {BadParameter, {}};
        title = QStringLiteral("MEMORIA FISCAL DEL %1 AL %2").arg(shownDay(from), shownDay(to));
    } else {
        firstZ = args.mid(0, 6).toLongLong();
        lastZ = args.mid(6, 6).toLongLong();
        if (firstZ > lastZ)
            return {BadParameter, {}};
        title = QStringLiteral("MEMORIA FISCAL DEL Z %1 AL Z %2")
                    .arg(number(firstZ, 4), number(lastZ, 4));
    }
    QStringList lines{title};
    for (const QJsonValue &v : memory.value("z").toArray()) {
        const QJsonObject z = v.toObject();
        const QDate d = QDateTime::fromString(z.value("date").toString(), Qt::ISODate).date();
        const qint64 n = z.value("number").toInteger();
        if (byDate ? (d >= from && d <= to) : (n >= firstZ && n <= lastZ))
            lines << zLine(z);
    }
    lines << QStringLiteral("REPORTES Z %1").arg(lines.size() - 1);
    if (!file)
        return {NoError, lines};

    // The file lands in the printer's folder; a bare name only.
    if (file->isEmpty() || file->contains(u'/') || file->contains(u'\\') ||
        *file == QLatin1String(".") || *file == QLatin1String(".."))
        return {BadFileName, {}};
    if (!writeWhole(dataFolder() + u'/' + *file, (lines.join(u'\n') + u'\n').toUtf8()))
        return {CannotWrite, {}};
    return {NoError, {}};
}

VirtualFiscalPrinter::Outcome VirtualFiscalPrinter::auditCopies(const QJsonObject &memory,
                                                                const QString &command)
{
    const QStringView args = QStringView(command).mid(2);
    if (args.size() != 14 || !allDigits(args))
        return {BadParameter, {}};
    QJsonArray docs;
    QString title;
    if (command.at(1) == u'f') {
        // 0yymmdd twice.
        if (args.at(0) != u'0' || args.at(7) != u'0')
            return {BadParameter, {}};
        const QDate from = dateFrom(args.mid(5, 2), args.mid(3, 2), args.mid(1, 2));
        const QDate to = dateFrom(args.mid(12, 2), args.mid(10, 2), args.mid(8, 2));
        if (!from.isValid() || !to.isValid() || from > to)
            return {BadParameter, {}};
        title = QStringLiteral("COPIAS DEL %1 AL %2").arg(shownDay(from), shownDay(to));
        auto inRange = [&](const QString &iso) {
            const QDate d = QDateTime::fromString(iso, Qt::ISODate).date();
            return d.isValid() && d >= from && d <= to;
        };
        const QJsonArray stored = storedDocuments(memory, [&](const QJsonObject &z) {
            const QDate a =
                QDateTime::fromString(z.value("firstDocument").toString(), Qt::ISODate).date();
            const QDate b =
                QDateTime::fromString(z.value("lastDocument").toString(), Qt::ISODate).date();
            return a.isValid() && b.isValid() && a <= to && b >= from;
        });
        for (const QJsonValue &v : stored)
            if (inRange(v.toObject().value("date").toString()))
                docs.append(v);
    } else {
        const qint64 first = args.mid(0, 7).toLongLong(), last = args.mid(7, 7).toLongLong();
        if (first > last)
            return {BadParameter, {}};
        title =
            QStringLiteral("COPIAS DE LAS FACTURAS %1 A %2").arg(number(first, 8), number(last, 8));
        const QJsonArray stored = storedDocuments(memory, [&](const QJsonObject &z) {
            const QJsonObject inv = z.value("invoices").toObject();
            return inv.value("count").toInteger() > 0 && inv.value("first").toInteger() <= last &&
                   inv.value("last").toInteger() >= first;
        });
        for (const QJsonValue &v : stored) {
            const QJsonObject d = v.toObject();
            const qint64 n = d.value("number").toInteger();
            if (d.value("kind").toString() == QLatin1String("invoice") && n >= first && n <= last)
                docs.append(v);
        }
    }
    QStringList lines{title};
    for (const QJsonValue &v : docs) {
        lines << QStringLiteral("*** COPIA ***");
        for (const QJsonValue &p : v.toObject().value("paper").toArray())
            lines << p.toString();
    }
    lines << QStringLiteral("DOCUMENTOS %1").arg(docs.size());
    return {NoError, lines};
}

VirtualFiscalPrinter::Outcome VirtualFiscalPrinter::auditState(const QJsonObject &memory)
{
    const QJsonArray zs = memory.value("z").toArray();
    qint64 documents = memory.value("day").toObject().value("documents").toArray().size();
    for (const QJsonValue &v : zs) {
        const QJsonObject z = v.toObject();
        documents += z.value("invoices").toObject().value("count").toInteger() +
                     z.value("creditNotes").toObject().value("count").toInteger();
    }
    return {NoError,
            {QStringLiteral("ESTADO DE LA MEMORIA DE AUDITORIA"),
             QStringLiteral("DOCUMENTOS %1").arg(documents),
             QStringLiteral("REPORTES Z %1").arg(zs.size()),
             QStringLiteral("ULTIMA FACTURA %1")
                 .arg(number(memory.value("nextInvoice").toInteger() - 1, 8)),
             QStringLiteral("ULTIMA NOTA DE CREDITO %1")
                 .arg(number(memory.value("nextCreditNote").toInteger() - 1, 8))}};
}

bool VirtualFiscalPrinter::print(const QStringList &lines)
{
    const QDateTime now = m_clock();
    const QString path = rollPath(now.date());
    const QString folder = QFileInfo(path).absolutePath();
    if (folder != m_rollFolder || !QFileInfo::exists(folder)) {
        if (!privateFolders(path))
            return false;
        m_rollFolder = folder;
    }
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    QByteArray text;
    for (const QString &l : lines)
        text += (time + QStringLiteral("  ") + l + u'\n').toUtf8();
    return appendTo(path, text);
}
