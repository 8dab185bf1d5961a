/*
 * Prepares the statement at the first run and keeps the prepared query, so later runs only bind
 * new values and execute it.
 */
#include "SentenciaRepetida.h"

#include "RecordsetSql.h"

struct SentenciaRepetida::Preparada
{
    QSqlQuery q;
};

SentenciaRepetida::SentenciaRepetida(const QString &conexion, const QString &sql)
    : m_conexion(conexion), m_sql(sql)
{
}

SentenciaRepetida::~SentenciaRepetida() = default;

void SentenciaRepetida::ejecutar(const QVariantList &valores)
{
    if (!m_preparada) {
        auto p = std::make_unique<Preparada>(
            Preparada{QSqlQuery(RecordsetSql::connectionOf(m_conexion))});
        p->q.setForwardOnly(true);
        if (!p->q.prepare(m_sql))
            throw DbError::from(p->q.lastError());
        // Stored after prepare has succeeded, so a failed preparation is tried again on the next
        // run.
        m_preparada = std::move(p);
    }
    RecordsetSql::bindAll(m_preparada->q, valores);
    if (!m_preparada->q.exec())
        throw DbError::from(m_preparada->q.lastError());
}
