#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What must hold on the server and in each workstation's fiscal memory after
// any number of workstations sold at once, some of them killed half-way.
// Each failed check is one line in anomalias().
class Comprobaciones
{
public:
    // A sale a workstation said it stored.
    struct Esperada
    {
        int estacion = 0, factura = 0, lineas = 0;
        qint64 total = 0; // cents
        QString cliente;
    };

    // `conexion` reaches the server database; the workstations' folders are
    // trabajo/ws1 … trabajo/wsK.
    Comprobaciones(QString conexion, int estaciones, QString trabajo);
    void comprobar(const QList<Esperada> &esperadas);

    const QStringList &anomalias() const { return m_anomalias; }
    const QStringList &cifras() const { return m_cifras; }
    int guardadas() const { return m_guardadas; }
    int notasGuardadas() const { return m_notas; }

private:
    void numeros();
    void completas(const QList<Esperada> &esperadas);
    void pagos();
    void centavos();
    void existencias();
    void libro();
    // The credit notes: numbers, invoices, amounts and their returned rows.
    void notas();
    void memoriaFiscal(int estacion);
    QList<QVariantList> filas(const QString &sentencia, const QVariantList &valores = {}) const;
    void anomalia(const QString &que, const QList<QVariantList> &ejemplos = {});

    QString m_conexion;
    int m_estaciones;
    QString m_trabajo;
    QStringList m_anomalias, m_cifras;
    int m_guardadas = 0;
    int m_notas = 0;
};
