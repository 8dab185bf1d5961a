#include "ConfirmacionDocumento.h"

#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Reconnect.h"
#include "Transaccion.h"

#include <QThread>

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
            if (ImpresionFiscal::guardadoEnServidor(d))
                return Desenlace::Guardado;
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
        return r;
    }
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

} // namespace ConfirmacionDocumento
