#include "FiscalJournal.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray hashOf(const QByteArray &checkpoint, const QByteArray &sequence,
                  const QByteArray &effect)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(checkpoint);
    h.addData(" ");
    h.addData(sequence);
    h.addData(" ");
    h.addData(effect);
    return h.result().toHex().left(16);
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

bool FiscalJournal::load(qint64 checkpoint, QList<QJsonObject> &effects)
{
    effects.clear();
    m_checkpoint = checkpoint;
    m_next = 1;
    m_size = 0;
    m_tail = 0;
    m_unsynced = 0;
    m_torn = false;
    QFile f(m_path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    bool earlier = false; // the records extend an earlier full state
    qsizetype at = 0;
    while (at < all.size()) {
        const qsizetype end = all.indexOf('\n', at);
        const bool last = end < 0 || end + 1 == all.size();
        const QByteArray line = all.mid(at, end < 0 ? -1 : end - at);
        const QList<QByteArray> parts = line.split(' ');
        bool whole = end >= 0 && parts.size() >= 4;
        qint64 c = 0, s = 0;
        QByteArray effect;
        if (whole) {
            bool okC = false, okS = false;
            c = parts[0].toLongLong(&okC);
            s = parts[1].toLongLong(&okS);
            const qsizetype skip = parts[0].size() + parts[1].size() + parts[2].size() + 3;
            effect = line.mid(skip);
            whole = okC && okS && parts[2] == hashOf(parts[0], parts[1], effect);
        }
        if (!whole) {
            if (!last)
                return false; // damage in the middle: not a crash's torn end
            m_torn = true;
            break;
        }
        if (c != checkpoint || earlier) {
            // A journal of an earlier full state is passed over whole; any
            // other mix of checkpoints is damage.
            if (c > checkpoint || (!earlier && !effects.isEmpty()) || (earlier && c >= checkpoint))
                return false;
            earlier = true;
            at = end + 1;
            continue;
        }
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(effect, &e);
        if (s != m_next || e.error != QJsonParseError::NoError || !d.isObject())
            return false;
        effects << d.object();
        ++m_next;
        at = end + 1;
        m_size = at;
    }
    m_tail = all.size() - m_size;
    return true;
}

bool FiscalJournal::append(const QJsonObject &effect, bool sync)
{
    const int fd =
        ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // A journal an older run left readable is the owner's alone from now on.
    if (::fchmod(fd, 0600) != 0)
        return false;
    if (m_tail != 0) {
        if (::ftruncate(fd, m_size) != 0)
            return false;
        m_tail = 0;
    }
    const QByteArray c = QByteArray::number(m_checkpoint), s = QByteArray::number(m_next);
    const QByteArray e = QJsonDocument(effect).toJson(QJsonDocument::Compact);
    const QByteArray line = c + ' ' + s + ' ' + hashOf(c, s, e) + ' ' + e + '\n';
    if (::lseek(fd, m_size, SEEK_SET) != m_size || !writeAll(fd, line.constData(), line.size()) ||
        (sync && ::fdatasync(fd) != 0)) {
        m_tail = -1; // whatever reached the file is cut off before the next record
        return false;
    }
    m_size += line.size();
    m_unsynced = sync ? 0 : m_unsynced + line.size();
    ++m_next;
    return true;
}

void FiscalJournal::restart(qint64 checkpoint)
{
    m_checkpoint = checkpoint;
    m_next = 1;
    m_size = 0;
    m_unsynced = 0; // the full state holds them, synced
    m_torn = false;
    // Records of the earlier state left behind are passed over by a load and
    // cut off by the next append.
    m_tail =
        (::truncate(QFile::encodeName(m_path).constData(), 0) == 0 || errno == ENOENT) ? 0 : -1;
}
