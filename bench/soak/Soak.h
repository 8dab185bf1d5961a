#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class ProxyServidor;
class QProcess;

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
    // One workstation process and what the coordinator knows of it.
    struct Proceso
    {
        int estacion = 0;
        std::unique_ptr<QProcess> p;
        int siguiente = 0;      // the sale it starts from when (re)started
        int ultimaHecha = -1;   // the last sale it said DONE of
        int ultimaVista = -1;   // the last sale it finished (accepted or saved as pending)
        int enCurso = -1;       // the sale it said READY of
        bool aceptando = false; // told GO, its DONE not read yet
        int pendiente = -1, conexionPendiente = 0; // READY held back while a fault runs
        bool guarda = false;                       // the READY in hand is a pending invoice's save
        bool nota = false;                         // the READY in hand is a credit note's
        int tomada = 0;                            // the pending invoice the sale in hand took back
        bool matado = false;                       // killed by the soak: to be restarted
        bool terminado = false;
        QString errores;
    };

    // The coordinator's connection that holds the locks the lock faults wait on.
    static inline const QString bloqueo = QStringLiteral("soak_bloqueo");
    // Raises once a signal asked the soak to end, so that its loops unwind
    // and what it changed on the server is put back.
    static void siInterrumpido();

    // The installation and start (Soak.cpp): the options left to the number
    // of workstations; the checks alone on a work folder; a clinic's server
    // refused; each workstation's link to the server and its installation.
    void completarOpciones();
    int soloLasComprobaciones();
    bool servidorAjeno(const QString &servidor);
    void enlazarEstaciones();

    // The seed's schedule of the faults (CalendarioFallas.cpp).
    void programarFallas();

    // The workstations' run (EstacionesEnMarcha.cpp): each started, its lines read
    // until every one has ended, the killed ones started again; the seconds
    // it took.
    double correrEstaciones();
    void arrancar(Proceso &x);
    // The lines the workstation wrote, after waiting up to espera ms for one.
    void leer(Proceso &x, int espera);
    // Reads the workstation's lines until cumple() or ms have passed or it ended.
    bool hasta(Proceso &x, const std::function<bool()> &cumple, int ms);
    // One line of a workstation.
    void linea(Proceso &x, const QString &l);
    // A workstation that wants a pending invoice to take back: one, or none.
    void entregarPendiente(Proceso &x);
    // A workstation process that is no longer running: started again at its
    // next sale when it was killed, else its end checked.
    void alSalir(Proceso &x);
    // The workstation died in sale k (fault f): it is started again at the next.
    static void anotarMuerte(Proceso &x, Falla &f, int k);

    // The faults as they strike (Fallas.cpp).
    // A sale ready to be accepted: told to go, or its fault run first.
    void listo(Proceso &x, int k, int conexion);
    void ir(Proceso &x);
    // A fault runs alone: the other workstations' acceptances end first.
    void aSolas(Proceso &x);
    // A lock fault: the workstation killed, its connection killed, or the
    // lock held past the time-out.
    void falla(Proceso &x, Falla &f, int k, int conexion);
    // Whether the acceptance waited at the fault's lock (an anomaly if not).
    bool esperoEnBloqueo(Proceso &x, const Falla &f, int k, int conexion);
    // The answer of the acceptance's COMMIT lost by the workstation's link.
    void respuesta(Proceso &x, Falla &f, int k);
    // Whether sale k of the workstation stored no invoice, once it said so.
    void anotarInterrupcion(Falla &f, int estacion, int k) const;

    // The end and the verdict (Veredicto.cpp).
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
    std::vector<Proceso> m_procesos; // the workstations while they run
    bool m_enFalla = false;          // a fault runs: the other READYs are held back
    bool m_traza = false;            // DOVRANA_SOAK_TRACE: every line told on stderr
};
