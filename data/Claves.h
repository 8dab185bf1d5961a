#pragma once

#include <QString>

// The one password hashing of the system: Argon2id through libsodium, with
// the salt and the cost inside the stored text (what `usuarios.clave` holds).
namespace Claves {

// The stored form of a password; empty when hashing failed (out of memory).
QString cifrar(const QString &password);

// Whether a typed password is the one a stored hash was made from. A stored
// text that is not such a hash never matches.
bool coincide(const QString &typed, const QString &stored);

// The same work as coincide() against a hash that nothing typed matches: a
// login that does not exist takes as long to refuse as a wrong password.
void verificarEnVano(const QString &typed);

} // namespace Claves
