#include "ImpresionFiscal.h"

#include "Avisos.h"
#include "Buffers.h"
#include "ConfirmacionDocumento.h"
#include "DbError.h"
#include "Facturas.h"
#include "Modulo_Fiscal.h"
#include "NotasCredito.h"
#include "PrinterWords.h"
#include "mdArchivo.h"
#include "mdFPCtrl.h"
#include "mdutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <cmath>

using mdArchivo::EscribirLog;

namespace ImpresionFiscal {

namespace {

const QString titulo = QStringLiteral("Impresora Fiscal");

QString clave(Tipo t)
{
    return t == Tipo::Factura ? QStringLiteral("factura") : QStringLiteral("nota");
}

struct Kept
{
    qint64 id = 0;
    Documento d;
    QString previo; // empty: its sending never began
    bool avisado = false;
    bool impresoAntes = false; // carried from the older version, found closed by the printer
    bool incierto = false;     // its commit's outcome not yet known (marcarIncierto)
};

// The previo of an invoice carried at the upgrade from the older version's
// table: that version stopped while sending it, so the printer may hold it.
const QString anterior = QStringLiteral("versión anterior");

QList<Kept> leer()
{
    QList<Kept> out;
    for (const Buffers::Impresion &i : Buffers::impresiones()) {
        Kept k;
        k.id = i.id;
        k.d.tipo = i.tipo == clave(Tipo::NotaCredito) ? Tipo::NotaCredito : Tipo::Factura;
        k.d.numero = i.numero;
        k.d.idUsuario = i.idUsuario;
        k.d.cedula = i.cedula;
        k.d.total = i.total;
        for (const QJsonValue &v : QJsonDocument::fromJson(i.comandos.toUtf8()).array())
            k.d.comandos << v.toString();
        k.previo = i.previo;
        k.avisado = i.avisado;
        k.incierto = i.incierto;
        out << k;
    }
    return out;
}

void quitar(qint64 id)
{
    Buffers::quitarImpresion(id);
}

// A kept document to print: the server holds it, and it has at least a
// header, an item and a closing (fewer was never one this system keeps).
bool enServidor(const Documento &d)
{
    return d.comandos.size() >= 7 && guardadoEnServidor(d);
}

// The printer's answer to "S1" names this document: a document of its kind,
// its customer and its total.
bool nombra(const QString &ultimo, const Documento &d)
{
    const QChar marca = d.tipo == Tipo::Factura ? u'F' : u'N';
    QString cliente;
    for (const QString &c : d.comandos)
        if (c.startsWith(QLatin1String("i02"))) {
            cliente = c.mid(3);
            break;
        }
    bool numero = false;
    const qint64 total = ultimo.mid(9, 12).toLongLong(&numero);
    return ultimo.size() >= 21 && ultimo.at(0) == marca && numero &&
           total == std::llround(d.total * 100) && ultimo.mid(21) == cliente;
}

// The printer's last closed document and whether one is open now; none when
// it did not answer (`error` its word).
std::optional<QString> preguntar(bool &abierto, qint32 &error)
{
    qint32 status = 0;
    QString respuesta;
    const bool leido = mdFPCtrl::UploadStatusCmd(status, error, QStringLiteral("S1"), respuesta);
    EscribirLog(mdutil::ResultadoComando(QStringLiteral("Ultimo documento"), leido, status, error));
    if (!Modulo_Fiscal::impreso(leido, error))
        return std::nullopt;
    abierto = status == PrinterWords::DocumentOpen;
    return respuesta;
}

// Sends one document's commands with the traces of each step; the first
// command refused ends it, annulled once the printer took a command of it.
bool enviar(const Documento &d, qint32 &error)
{
    const bool factura = d.tipo == Tipo::Factura;
    static const QStringList trasCabecera = {QStringLiteral("Se envio nombre"),
                                             QStringLiteral("Se envio cedula"),
                                             QStringLiteral("Se envio dirección"), QString()};
    bool abierto = false;
    qint32 status = 0;
    EscribirLog(QStringLiteral("****** Datos del cliente:*******"));
    for (qsizetype i = 0; i < d.comandos.size(); ++i) {
        const bool ultimo = i == d.comandos.size() - 1;
        if (ultimo && factura)
            EscribirLog(QStringLiteral("Enviando Pago:"));
        const bool resultado = mdFPCtrl::SendCmd(status, error, d.comandos[i]);
        const bool tomado = Modulo_Fiscal::impreso(resultado, error);
        if (ultimo && factura)
            EscribirLog(QStringLiteral("Resultado de la operación= ") +
                        mdutil::BoolATexto(resultado) + QStringLiteral(" status = ") +
                        mdutil::PalabraHex(status) + QStringLiteral(" error = ") +
                        mdutil::PalabraHex(error));
        if (!tomado) {
            // Left open, the document would take the next one's lines.
            if (abierto)
                Modulo_Fiscal::anularDocumento();
            return false;
        }
        abierto = true;
        if (ultimo)
            break;
        if (i < 4) {
            if (!trasCabecera[i].isEmpty())
                EscribirLog(trasCabecera[i]);
        } else if (i == 4) {
            if (factura)
                EscribirLog(QStringLiteral("Se envio Telf."));
            EscribirLog(factura ? QStringLiteral("****** Venta ********")
                                : QStringLiteral("****** Devolucion ********"));
        } else {
            EscribirLog(QStringLiteral("Se envio PLU 1"));
        }
    }
    return true;
}

QString mayuscula(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

void avisarNoImpreso(const Avisos &avisos, const Documento &d, qint32 error, qsizetype quedan,
                     const QString &antes = QString())
{
    QString texto =
        (antes.isEmpty() ? QString() : antes + u' ') + mayuscula(nombre(d.tipo, d.numero)) +
        QStringLiteral(" quedó guardada y no fue impresa: ") + Modulo_Fiscal::razon(error) +
        QStringLiteral(". ") + Modulo_Fiscal::cuandoSeImprime(error);
    if (quedan > 1)
        texto += QStringLiteral(" Quedan %1 documentos por imprimir.").arg(quedan);
    avisos.aviso(Rechazo{texto, Rechazo::Caja::Exclamacion, titulo});
}

// The document a box about the documents left from `desde` names: the one
// just stored when it is among them (the clerk is waiting to hear of it),
// otherwise the first left.
qsizetype nombrado(const QList<Kept> &kept, qsizetype desde, std::optional<Referencia> recien)
{
    for (qsizetype i = desde; recien && i < kept.size(); ++i)
        if (kept[i].d.tipo == recien->tipo && kept[i].d.numero == recien->numero)
            return i;
    return desde;
}

// The documents from `desde` to before `hasta` were told of as kept.
void marcarAvisados(const QList<Kept> &kept, qsizetype desde, qsizetype hasta)
{
    for (qsizetype i = desde; i < hasta; ++i)
        Buffers::marcarAvisada(kept[i].id);
}

// The invoices carried from the older version's table, met first by a
// sending (`ultimo` the printer's last closed document): the printer's last
// document names at most one of them, the last it closed, which is forgotten
// as printed; the others are sent as documents whose sending never began.
// Whether one was forgotten.
bool reconocerAnteriores(QList<Kept> &kept, qsizetype desde, const QString &ultimo)
{
    qsizetype impreso = -1;
    for (qsizetype i = desde; i < kept.size(); ++i)
        if (kept[i].previo == anterior && nombra(ultimo, kept[i].d))
            impreso = i;
    // Forgotten first: a failure after it leaves the others to be judged
    // again, never the printed one to be sent.
    if (impreso >= 0)
        quitar(kept[impreso].id);
    Buffers::olvidarPrevio(anterior);
    for (Kept &k : kept)
        if (k.previo == anterior)
            k.previo.clear();
    if (impreso >= 0)
        kept[impreso].impresoAntes = true;
    return impreso >= 0;
}

// What a sending the clerk asked for printed: "Se imprimieron 3 documentos
// pendientes."; empty when nothing.
QString resumen(int impresos, int yaImpresos)
{
    QStringList partes;
    if (impresos == 1)
        partes << QStringLiteral("Se imprimió 1 documento pendiente.");
    else if (impresos > 1)
        partes << QStringLiteral("Se imprimieron %1 documentos pendientes.").arg(impresos);
    if (yaImpresos == 1)
        partes << QStringLiteral("La impresora fiscal ya había impreso 1 documento pendiente.");
    else if (yaImpresos > 1)
        partes << QStringLiteral("La impresora fiscal ya había impreso %1 documentos pendientes.")
                      .arg(yaImpresos);
    return partes.join(u' ');
}

} // namespace

bool guardadoEnServidor(const Documento &d)
{
    return d.tipo == Tipo::Factura ? Facturas::guardada(d.numero, d.idUsuario, d.cedula, d.total)
                                   : NotasCredito::guardada(d.numero, d.cedula, d.total);
}

QString nombre(Tipo tipo, int numero)
{
    return (tipo == Tipo::Factura ? QStringLiteral("la factura %1")
                                  : QStringLiteral("la nota de crédito %1"))
        .arg(numero);
}

void guardar(const Documento &d)
{
    olvidar(d.tipo, d.numero);
    Buffers::Impresion i;
    i.tipo = clave(d.tipo);
    i.numero = d.numero;
    i.idUsuario = d.idUsuario;
    i.cedula = d.cedula;
    i.total = d.total;
    i.comandos = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(d.comandos)).toJson(QJsonDocument::Compact));
    Buffers::agregarImpresion(i);
}

void olvidar(Tipo tipo, int numero)
{
    Buffers::olvidarImpresion(clave(tipo), numero);
}

void marcarIncierto(Tipo tipo, int numero, bool si)
{
    Buffers::marcarIncierta(clave(tipo), numero, si);
}

int pendientes()
{
    return Buffers::cuentaImpresiones();
}

namespace {

// One sending, as above, in its steps. `aPedido`: the clerk asked for it, and
// hears what it did in one box at its end (how many printed, none pending, or
// the first document not printed and why) in place of a box per document.
class Envio
{
public:
    Envio(const Avisos &avisos, std::optional<Referencia> recien, bool aPedido)
        : m_avisos(avisos), m_recien(recien), m_aPedido(aPedido)
    {
    }
    // The documents left to print.
    int correr();

private:
    bool esRecien(const Documento &d) const
    {
        return m_recien && m_recien->tipo == d.tipo && m_recien->numero == d.numero;
    }
    // What a failure of the database left undone with a document.
    QString noImpresa(Tipo tipo, int numero) const
    {
        const bool suya = m_recien && m_recien->tipo == tipo && m_recien->numero == numero;
        return mayuscula(nombre(tipo, numero)) +
               (suya ? QStringLiteral(" quedó guardada y no fue impresa")
                     : QStringLiteral(" no fue impresa"));
    }
    // The documents still kept: those not taken up, but for a carried one
    // found printed, and those refused for what they hold.
    int quedan() const
    {
        int n = int(m_rechazados.size());
        for (qsizetype i = m_hecho; i < m_kept.size(); ++i)
            if (!m_kept[i].impresoAntes)
                ++n;
        return n;
    }
    // The kept documents the server holds; the others forgotten. A failure is
    // told, and gives what to return.
    std::optional<int> leerGuardados();
    // Document `i` taken up: false stops the sending (m_error says why).
    bool tratar(qsizetype i);
    // Sent to the printer, `ultimo` its last closed document.
    bool imprimirUno(const Kept &k, const QString &ultimo);
    void olvidarImpreso(const Kept &k);
    // The box at the sending's end, and the documents it told marked.
    void avisarAlFinal();

    const Avisos &m_avisos;
    const std::optional<Referencia> m_recien;
    const bool m_aPedido;
    QList<Kept> m_kept;
    qint32 m_error = 0;
    qsizetype m_hecho = 0; // the documents taken up, printed, found printed or refused
    // Refused for what they hold (a field the printer does not take): sending
    // them again will not print them, so the documents after them go on.
    QList<qsizetype> m_rechazados;
    QList<qint32> m_motivos; // the error word of each
    int m_impresos = 0, m_yaImpresos = 0;
    bool m_parar = false;
};

std::optional<int> Envio::leerGuardados()
{
    try {
        // What the server does not hold was never stored: nothing to print.
        for (const Kept &k : leer()) {
            if (enServidor(k.d)) {
                m_kept << k;
                continue;
            }
            quitar(k.id);
            // The clerk heard that it was not known whether it was stored.
            if (k.incierto)
                m_avisos.aviso(Rechazo{ConfirmacionDocumento::textoNoGuardadoAlEnviar(k.d),
                                       Rechazo::Caja::Exclamacion, titulo});
        }
        return std::nullopt;
    } catch (const DbError &e) {
        m_avisos.fallo(m_recien ? noImpresa(m_recien->tipo, m_recien->numero)
                                : QStringLiteral("Los documentos pendientes no fueron impresos"),
                       e, titulo);
        try {
            return pendientes();
        } catch (const DbError &) {
            return 1; // shown above; what is kept is not known, so not "none"
        }
    }
}

// Printed, and the workstation could not forget it: kept, it is found closed
// by the printer at the next sending; the documents after it wait until then,
// so that the printer's last document is still this one.
void Envio::olvidarImpreso(const Kept &k)
{
    try {
        quitar(k.id);
    } catch (const DbError &e) {
        m_avisos.fallo(mayuscula(nombre(k.d.tipo, k.d.numero)) +
                           QStringLiteral(" fue impresa, pero la estación no pudo anotarlo"),
                       e, titulo);
        m_parar = true;
    }
}

bool Envio::tratar(qsizetype i)
{
    if (m_kept[i].impresoAntes)
        return true; // forgotten, and counted, when it was recognised
    bool abierto = false;
    const std::optional<QString> ultimo = preguntar(abierto, m_error);
    if (!ultimo)
        return false;
    // A stop half-way left a document open: it is annulled before anything
    // else is sent, and sent whole again. An annulment refused leaves it
    // open: nothing is sent over it, and the job stops, the clerk told why.
    if (abierto && !Modulo_Fiscal::anularDocumento(&m_error))
        return false;
    if (m_kept[i].previo == anterior && reconocerAnteriores(m_kept, i, *ultimo))
        ++m_yaImpresos;
    const Kept &k = m_kept[i];
    if (k.impresoAntes)
        return true;
    if (!k.previo.isEmpty() && *ultimo != k.previo && nombra(*ultimo, k.d)) {
        // Closed by the printer; the stop came before it was forgotten.
        ++m_yaImpresos;
        olvidarImpreso(k);
        return true;
    }
    return imprimirUno(k, *ultimo);
}

bool Envio::imprimirUno(const Kept &k, const QString &ultimo)
{
    if (!m_aPedido && !k.avisado && !esRecien(k.d))
        m_avisos.aviso(Rechazo{k.incierto
                                   ? ConfirmacionDocumento::textoGuardadoAlEnviar(k.d)
                                   : mayuscula(nombre(k.d.tipo, k.d.numero)) +
                                         QStringLiteral(" no llegó a imprimirse; se imprime ahora"),
                               Rechazo::Caja::Informacion, titulo});
    Buffers::ponerPrevio(k.id, ultimo);
    if (!enviar(k.d, m_error)) {
        if (m_error != PrinterWords::BadParameter && m_error != PrinterWords::UnknownCommand)
            return false;
        // Not printed, and annulled: nothing of it on the printer.
        Buffers::quitarPrevio(k.id);
        if (!m_aPedido && (!k.avisado || esRecien(k.d)))
            avisarNoImpreso(m_avisos, k.d, m_error, 1);
        m_rechazados << m_hecho;
        m_motivos << m_error;
        return true;
    }
    ++m_impresos;
    olvidarImpreso(k);
    return true;
}

void Envio::avisarAlFinal()
{
    const bool todos = m_hecho == m_kept.size();
    // The box of a request names the first document left, and says what did print.
    if (m_aPedido && todos && m_rechazados.isEmpty())
        m_avisos.aviso(
            Rechazo{resumen(m_impresos, m_yaImpresos), Rechazo::Caja::Informacion, titulo});
    else if (m_aPedido && !m_rechazados.isEmpty())
        avisarNoImpreso(m_avisos, m_kept[m_rechazados[0]].d, m_motivos[0], quedan(),
                        resumen(m_impresos, m_yaImpresos));
    else if (!todos)
        avisarNoImpreso(
            m_avisos, m_kept[nombrado(m_kept, m_hecho, m_aPedido ? std::nullopt : m_recien)].d,
            m_error, quedan(), m_aPedido ? resumen(m_impresos, m_yaImpresos) : QString());
    try {
        for (const qsizetype i : m_rechazados)
            marcarAvisados(m_kept, i, i + 1);
        if (!todos)
            marcarAvisados(m_kept, m_hecho, m_kept.size());
    } catch (const DbError &) {
        // The clerk was told; unrecorded, he is told once more at the next
        // sending, and nothing of the documents is lost.
    }
}

int Envio::correr()
{
    if (const std::optional<int> sinLeer = leerGuardados())
        return *sinLeer;
    if (m_kept.isEmpty()) {
        if (m_aPedido)
            m_avisos.aviso(Rechazo{QStringLiteral("No hay documentos pendientes por imprimir."),
                                   Rechazo::Caja::Informacion, titulo});
        return 0;
    }
    const bool puerto = Modulo_Fiscal::AbrirPuertoFiscal();
    try {
        for (; puerto && m_hecho < m_kept.size() && !m_parar; ++m_hecho)
            if (!tratar(m_hecho))
                break;
    } catch (const DbError &e) {
        Modulo_Fiscal::CerrarPuertoFiscal();
        m_avisos.fallo(noImpresa(m_kept[m_hecho].d.tipo, m_kept[m_hecho].d.numero), e, titulo);
        return quedan();
    }
    // A failed release of the port is traced; what the printer closed stands.
    Modulo_Fiscal::CerrarPuertoFiscal();
    if (m_parar)
        return quedan(); // told
    if (!puerto)
        m_error = PrinterWords::NoConnection;
    avisarAlFinal();
    return quedan();
}

} // namespace

int imprimirPendientes(const Avisos &avisos, std::optional<Referencia> recien)
{
    return Envio(avisos, recien, false).correr();
}

void imprimirAPedido(const Avisos &avisos)
{
    Envio(avisos, std::nullopt, true).correr();
}

} // namespace ImpresionFiscal
