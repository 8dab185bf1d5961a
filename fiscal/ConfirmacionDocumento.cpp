#include "ConfirmacionDocumento.h"

#include "BufferDocumento.h"
#include "Buffers.h"
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Reconnect.h"
#include "Transaccion.h"

#include <QThread>
#include <cmath>

namespace ConfirmacionDocumento {

namespace {

void olvidarImpresion(const ImpresionFiscal::Documento &d, bool fiscal)
{
    if (!fiscal)
        return;
    try {
        ImpresionFiscal::olvidar(d.tipo, d.numero);
    } catch (const DbError &) {
        // The next sending finds no such document on the server and forgets
        // it then; what the clerk is told is the commit's own failure.
    }
}

// The kept document's mark of an unknown outcome. Left unchanged when the
// workstation's database fails: unmarked, a sending still asks the server
// before printing it; marked, the mark only adds what the clerk is told.
void marcar(const ImpresionFiscal::Documento &d, bool fiscal, bool incierto)
{
    if (!fiscal)
        return;
    try {
        ImpresionFiscal::marcarIncierto(d.tipo, d.numero, incierto);
    } catch (const DbError &) {
        // As said above; the acceptance's own outcome is what the clerk hears.
    }
}

// "incierta <number> <fiscal 0|1> <user> <total in cents> <customer key>":
// the key last, as it may hold a blank.
const QString sello = QStringLiteral("incierta ");

QString mayuscula(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

} // namespace

Desenlace averiguar(const ImpresionFiscal::Documento &d, bool fiscal)
{
    for (int i = 0; i < intentos; ++i) {
        if (i > 0)
            QThread::msleep(pausaMs);
        try {
            Reconnect::reopen(Modulo_Abrir::Conexion);
            if (ImpresionFiscal::guardadoEnServidor(d)) {
                marcar(d, fiscal, false);
                return Desenlace::Guardado;
            }
            olvidarImpresion(d, fiscal);
            return Desenlace::NoGuardado;
        } catch (const DbError &) {
            // The server is still away: asked again, and after the last try
            // the document stays pending (Desconocido says so).
        }
    }
    return Desenlace::Desconocido;
}

Desenlace confirmar(Transaccion &t, const ImpresionFiscal::Documento &d, bool fiscal, bool *perdida)
{
    if (perdida)
        *perdida = false;
    try {
        t.commit();
        return Desenlace::Guardado;
    } catch (const DbError &e) {
        if (!e.esCommitIncierto()) {
            olvidarImpresion(d, fiscal);
            throw;
        }
        if (perdida)
            *perdida = true;
        const Desenlace r = averiguar(d, fiscal);
        if (r == Desenlace::NoGuardado)
            throw; // nothing stored, now known: told as the failure it was
        if (r == Desenlace::Desconocido)
            marcar(d, fiscal, true);
        return r;
    }
}

void sellar(const BufferDocumento &b, const Incierto &i)
{
    const ImpresionFiscal::Documento &d = i.documento;
    b.estampar({{QStringLiteral("guardado"), sello + QStringLiteral("%1 %2 %3 %4 %5")
                                                         .arg(d.numero)
                                                         .arg(i.fiscal ? 1 : 0)
                                                         .arg(d.idUsuario)
                                                         .arg(std::llround(d.total * 100))
                                                         .arg(d.cedula)}});
}

std::optional<Incierto> sellado(const BufferDocumento &b, ImpresionFiscal::Tipo tipo)
{
    const std::optional<QString> leido = Buffers::selloIncierto(b.ventana());
    if (!leido)
        return std::nullopt;
    const QString s = leido->mid(sello.size());
    Incierto i;
    i.documento.tipo = tipo;
    i.documento.numero = s.section(u' ', 0, 0).toInt();
    i.fiscal = s.section(u' ', 1, 1) == QLatin1String("1");
    i.documento.idUsuario = s.section(u' ', 2, 2).toInt();
    i.documento.total = s.section(u' ', 3, 3).toLongLong() / 100.0;
    i.documento.cedula = s.section(u' ', 4);
    if (i.documento.numero < 1)
        return std::nullopt;
    return i;
}

void quitarSello(const BufferDocumento &b)
{
    Buffers::quitarSelloIncierto(b.ventana());
    b.reabrir();
}

QString textoGuardadoTrasPerdida(const ImpresionFiscal::Documento &d)
{
    return mayuscula(ImpresionFiscal::nombre(d.tipo, d.numero)) +
           QStringLiteral(" quedó guardada: se perdió la respuesta del servidor al guardarla, "
                          "y el servidor confirmó que la tiene.");
}

QString textoDesconocido(const ImpresionFiscal::Documento &d)
{
    return QStringLiteral("No se sabe si ") + ImpresionFiscal::nombre(d.tipo, d.numero) +
           QStringLiteral(" quedó guardada: se perdió la comunicación con el servidor al "
                          "guardarla y no se pudo preguntar. No se guardará otra vez: pulse "
                          "ACEPTAR cuando el servidor responda, para saberlo.");
}

QString textoGuardadoAlEnviar(const ImpresionFiscal::Documento &d)
{
    return mayuscula(ImpresionFiscal::nombre(d.tipo, d.numero)) +
           QStringLiteral(" quedó guardada: el servidor confirmó que la tiene. Se imprime ahora.");
}

QString textoNoGuardadoAlEnviar(const ImpresionFiscal::Documento &d)
{
    return mayuscula(ImpresionFiscal::nombre(d.tipo, d.numero)) +
           QStringLiteral(" no quedó guardada: el servidor no la tiene, y no se imprimirá.");
}

} // namespace ConfirmacionDocumento
