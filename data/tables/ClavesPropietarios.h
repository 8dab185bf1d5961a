#pragma once

#include "ConsultaPaginas.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The owners found by their key: the searches of the owners' registry, the
// general search and the owner searches other windows offer, each a list read
// a page at a time in key order, with the registry's columns (CEDULA, NOMBRE,
// APELLIDO, OCUPACION, DIRECCION_HAB, TELF_CASA, TELF_TRAB, EMAIL, NOTA).
namespace ClavesPropietarios {

// The owners whose key contains the word anywhere, exactly as the key's
// like '%word%' finds them (case ignored, the word's %, _ and ! as
// themselves). A word of three characters or more is looked up in the keys'
// fragments (propietarios_fragmentos): one of up to six characters as a
// fragment itself, whose keys are read in key order up to a page of them; a
// longer one by its runs of six, the server reading the keys of the rarest
// and checking each against the others and the like. So the search reads
// about the rows it finds, however many owners there are. A shorter word, or
// a server database not yet brought to this version, walks the compact index
// of every key.
ConsultaPaginas contienen(const QString &palabra);

// The owners whose key is like the pattern (a like pattern, '!' escaping),
// by the walk of the compact index of the keys in their order: a pattern
// that begins with its text ("V-1%") reads the keys that begin so, one that
// begins with a wildcard reads every key.
ConsultaPaginas segunPatron(const QVariant &patron);

// A text's fragments as the schema's triggers store a key's: every run of
// three to six characters (characters, not UTF-16 units), each once however
// its case differs; none for a text shorter than three.
QStringList fragmentos(const QString &texto);

} // namespace ClavesPropietarios
