#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ProxyServidor;

// The coordinator of the soak: one server database, K workstation processes
// each with its own workstation database and fiscal printer folder, the
// faults of a seeded schedule, then the checks and the figures.
class Soak
{
public:
    struct Opciones
    {
        int estaciones = 4;
        int ventas = 200;
        quint32 semilla = 1;
        int muertes = -1;         // SIGKILLs of a workstation (-1: one per workstation)
        int cortes = -1;          // KILL CONNECTION from the server (-1: one per workstation)
        int esperas = 1;          // forced lock-wait time-outs
        int muertesFiscales = -1; // a workstation killing itself in a fiscal invoice (-1: one each)
        int rechazos = 1;         // a printer refusing items for three sales
        int pendientes =
            10;        // % of the sales saved as pending invoices (and as many taking one back)
        int notas = 5; // % of the sales made credit notes on the workstation's own invoices
        int muertesNotas = -1;      // a workstation killing itself in a credit note (-1: one each)
        int respuestas = -1;        // COMMIT answers lost on the way back (-1: one per workstation)
        QString servidor;           // a scripts/db folder; empty: a new one in the work folder
        QString trabajo;            // work folder; empty: a temporary one
        bool conservar = false;     // keep the work folder (its path is printed)
        bool soloComprobar = false; // the checks alone, on what the work folder holds
        bool borrar = false;        // --wipe: a server that holds invoices may be emptied
        double iva = 16;            // the clinic's VAT and the printers' general rate
    };

    // What a workstation said of one sale.
    struct Venta
    {
        int estacion = 0, venta = 0, factura = 0, lineas = 0;
        double ms = 0;
        qint64 total = 0; // cents
        QString cliente;
        int tomada = 0; // the pending invoice whose lines it charged
        int nuevas = 0; // the invoices of its user the server holds past the last one before it
    };
    // A credit note a workstation made on one of its invoices.
    struct Nota
    {
        int estacion = 0, venta = 0, numero = 0, factura = 0, lineas = 0;
        double ms = 0;
        qint64 monto = 0; // cents, as the window showed it
        int nuevas = 0;   // the notes the server holds on that invoice
    };
    // A pending invoice a workstation saved, and how often it was handed to
    // another one to take back (twice for some: two workstations at once).
    struct Pendiente
    {
        int numero = 0, estacion = 0, entregas = 0;
        bool doble = false;
        int primeraToma = 0; // the workstation it was handed to first
    };
    struct Falla
    {
        int estacion = 0, venta = 0;
        QString tipo;   // "kill", "connection", "lockwait", "fiscal", "refuse", "answer"
        QString punto;  // "stock", "counter", "book", "delay"; "commit", "item", "closing";
                        // for "answer": "lost" (the COMMIT committed, its answer dropped),
                        // "away" (lost, and the server not reachable for the re-ask),
                        // "unsent" (the COMMIT never reached the server), "unsent-away";
                        // "note-" before any of these: in a credit note
        int demora = 0; // for "delay": when, in ‰ of the median acceptance
        bool interrumpio = false;
        bool aplicada = false;
        int tomada = 0;           // the pending invoice the killed sale had taken back
        bool desconocido = false; // "answer": the workstation was told the outcome is unknown
    };

    explicit Soak(Opciones o);
    ~Soak();
    int ejecutar();

    // The p-th quantile (0 to 1) of the values; 0 for none.
    static double percentil(std::vector<double> v, double p);

private:
    Falla *fallaDe(int estacion, int venta);
    // The checks of what the workstations said against what the server and
    // their fiscal memories hold, and the run's figures, printed; the exit
    // status (1 for any anomaly).
    int concluir(double segundos);
    // The boxes and the documents of the sales whose COMMIT answer was lost.
    void comprobarRespuestas();

    QString m_socket, m_cuenta, m_clave; // the server database and the program's account
    Opciones m_o;
    QList<Venta> m_ventas;
    QList<Nota> m_notas;
    QList<Falla> m_fallas;
    QList<Pendiente> m_pendientes;
    int m_entregadas = 0;
    QMap<QString, QStringList> m_cajas; // "estacion venta" → the boxes of that sale
    QStringList m_anomalias;
    QStringList m_respuestas; // what became of each sale whose COMMIT answer was lost
    // Each workstation's link to the server, which can lose a COMMIT's answer.
    std::vector<std::unique_ptr<ProxyServidor>> m_enlaces;
};
