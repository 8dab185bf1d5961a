#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

// One statement prepared once on a connection and then run with one set of
// values after another. The server describes a prepared statement's
// placeholders when it is prepared: a multi-row insert of 500 rows of six
// columns is 3,000 of them, some 80 KB sent back before a row is written,
// which a statement prepared for each run sends again each time. Runs on
// the connection as it stands, inside whatever transaction it holds, with
// no reconnection. Raises DbError.
class SentenciaRepetida
{
public:
    SentenciaRepetida(const QString &conexion, const QString &sql);
    ~SentenciaRepetida();
    SentenciaRepetida(const SentenciaRepetida &) = delete;
    SentenciaRepetida &operator=(const SentenciaRepetida &) = delete;

    // One run, the values bound in the order of the placeholders; prepared
    // at the first.
    void ejecutar(const QVariantList &valores);

private:
    struct Preparada;
    QString m_conexion, m_sql;
    std::unique_ptr<Preparada> m_preparada;
};
