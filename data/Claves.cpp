/*
 * Turns passwords into hash text and checks typed ones against it. cifrar() and coincide() both go
 * through ready() before they call libsodium's hashing, and verificarEnVano() runs coincide() on a
 * fixed hash and drops the answer.
 */
#include "Claves.h"

#include <sodium.h>

#include <QByteArray>

namespace Claves {

static bool ready()
{
    // Set once, on the first call, and a failure is remembered too; sodium_init() gives 1 when the
    // library was already initialised, hence >= 0.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

QString cifrar(const QString &password)
{
    if (!ready())
        return {};
    QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc =
        crypto_pwhash_str(out, plain.constData(), quint64(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wiped before rc is looked at, so the failure path clears this copy too.
    sodium_memzero(plain.data(), size_t(plain.size()));
    if (rc != 0)
        return {};
    return QString::fromLatin1(out);
}

bool coincide(const QString &typed, const QString &stored)
{
    if (!ready() || stored.isEmpty())
        return false;
    QByteArray hash = stored.toLatin1();
    // The constant counts the closing zero, so a real hash is shorter than it.
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    if (!hash.startsWith("$argon2"))
        return false;
    QByteArray plain = typed.toUtf8();
    const bool ok =
        crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) == 0;
    sodium_memzero(plain.data(), size_t(plain.size()));
    return ok;
}

void verificarEnVano(const QString &typed)
{
    // The hash of a random text that was thrown away, made with the costs
    // cifrar() uses.
    static const QString nadie =
        QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$nZa/"
                       "Rloxw5ia8km5knZXGQ$XLXYQ2deHUk9GgK3keZ14hXjaYJCEdsiaIFrjqvlZdE");
    coincide(typed, nadie);
}

} // namespace Claves
