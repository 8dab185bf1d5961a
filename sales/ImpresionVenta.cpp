#include "ImpresionVenta.h"

#include "DbError.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
#include "mdArchivo.h"
#include "mdFPCtrl.h"
#include "mdutil.h"

#include <QJsonArray>
#include <QJsonDocument>

using Modulo_Abrir::Conexion;

namespace {

RecordsetPtr enEstacion(const QString &sentencia, const QVariantList &valores)
{
    RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion_Local);
    r->open(sentencia, valores);
    return r;
}

// Sends a fiscal invoice's commands, with the traces of each step; with
// `anular`, a document left open by an earlier stop is annulled first.
bool enviarFactura(const QStringList &comandos, int n, bool anular)
{
    using mdArchivo::EscribirLog;
    const QString fallido = QStringLiteral("la factura %1 no fue impresa").arg(n);
    if (!Modulo_Fiscal::AbrirPuertoFiscal()) {
        Modulo_Fiscal::CerrarPuertoFiscal();
        Modulo_Fiscal::avisarFallo(fallido);
        return false;
    }
    qint32 status = 0, error = 0;
    bool resultado = false;
    bool abierto = false; // the printer took a command of this document
    const auto enviar = [&](const QString &comando) {
        resultado = mdFPCtrl::SendCmd(status, error, comando);
        const bool tomado = Modulo_Fiscal::impreso(resultado, error);
        abierto = abierto || tomado;
        return tomado;
    };
    const auto fallar = [&] {
        // Left open, the document would take the next invoice's lines.
        if (abierto)
            Modulo_Fiscal::anularDocumento();
        Modulo_Fiscal::CerrarPuertoFiscal();
        // A refusal is told with the printer's reason; silence as silence.
        Modulo_Fiscal::avisarFallo(fallido, error);
        return false;
    };
    if (anular) {
        // Refused when no document was open (the stop came before the first
        // item): nothing to annul then.
        Modulo_Fiscal::anularDocumento();
    }
    // Five header lines, the items, the closing.
    static const QStringList trasCabecera = {QStringLiteral("Se envio nombre"),
                                             QStringLiteral("Se envio cedula"),
                                             QStringLiteral("Se envio dirección"), QString()};
    EscribirLog(QStringLiteral("****** Datos del cliente:*******"));
    for (qsizetype i = 0; i < comandos.size(); ++i) {
        const QString &c = comandos[i];
        if (i == comandos.size() - 1) {
            EscribirLog(QStringLiteral("Enviando Pago:"));
            const bool cerrado = enviar(c);
            EscribirLog(QStringLiteral("Resultado de la operación= ") +
                        mdutil::BoolATexto(resultado) + QStringLiteral(" status = ") +
                        mdutil::PalabraHex(status) + QStringLiteral(" error = ") +
                        mdutil::PalabraHex(error));
            if (!cerrado)
                return fallar();
            break;
        }
        if (!enviar(c))
            return fallar();
        if (i < 4) {
            if (!trasCabecera[i].isEmpty())
                EscribirLog(trasCabecera[i]);
        } else if (i == 4) {
            EscribirLog(QStringLiteral("Se envio Telf."));
            EscribirLog(QStringLiteral("****** Venta ********"));
        } else {
            EscribirLog(QStringLiteral("Se envio PLU 1"));
        }
    }
    Modulo_Fiscal::CerrarPuertoFiscal();
    return true;
}

} // namespace

namespace ImpresionVenta {

void guardarComandos(int n, int idUsuario, const QString &cedula, double total,
                     const QStringList &comandos)
{
    enEstacion(QStringLiteral("delete from temp_impresion_fiscal where nu_factura=?"), {n});
    enEstacion(
        QStringLiteral("insert into temp_impresion_fiscal (nu_factura, id_usuario, cedula, "
                       "total, comandos) values (?,?,?,?,?)"),
        {n, idUsuario, cedula, total,
         QString::fromUtf8(
             QJsonDocument(QJsonArray::fromStringList(comandos)).toJson(QJsonDocument::Compact))});
}

void olvidar(int n)
{
    enEstacion(QStringLiteral("delete from temp_impresion_fiscal where nu_factura=?"), {n});
}

bool imprimir(const QStringList &comandos, int n)
{
    const bool impresa = enviarFactura(comandos, n, false);
    try {
        olvidar(n);
    } catch (const DbError &e) {
        // Left kept, the invoice would be printed twice at the next opening.
        Mensajes::MsgBox(
            QStringLiteral("La factura %1 fue impresa, pero la estación no pudo anotarlo: ")
                    .arg(n) +
                e.description(),
            Mensajes::vbCritical, QStringLiteral("Impresora Fiscal"));
    }
    return impresa;
}

void imprimirInterrumpidas()
{
    RecordsetPtr r =
        enEstacion(QStringLiteral("select nu_factura, id_usuario, cedula, total, comandos from "
                                  "temp_impresion_fiscal order by nu_factura"),
                   {});
    struct Pendiente
    {
        int n;
        QVariant usuario, cedula, total;
        QStringList comandos;
    };
    QList<Pendiente> pendientes;
    for (; !r->eof(); r->moveNext()) {
        QStringList c;
        for (const QJsonValue &v :
             QJsonDocument::fromJson(r->field(QStringLiteral("comandos")).toString().toUtf8())
                 .array())
            c << v.toString();
        pendientes << Pendiente{
            r->field(QStringLiteral("nu_factura")).toInt(), r->field(QStringLiteral("id_usuario")),
            r->field(QStringLiteral("cedula")), r->field(QStringLiteral("total")), c};
    }
    for (const Pendiente &p : pendientes) {
        // The invoice as this workstation stored it: same number, user,
        // customer and total.
        RecordsetPtr f = Modulo_Abrir::ejecutar(
            Conexion,
            QStringLiteral("select count(*) as n from facturas where nu_factura=? and "
                           "id_usuario=? and cedula=? and round(total, 2)=round(?, 2)"),
            {p.n, p.usuario, p.cedula, p.total});
        if (f->field(QStringLiteral("n")).toInt() > 0 && p.comandos.size() >= 6) {
            Mensajes::MsgBox(
                QStringLiteral("La factura %1 no llegó a imprimirse; se imprime ahora").arg(p.n),
                Mensajes::vbInformation, QStringLiteral("Impresora Fiscal"));
            enviarFactura(p.comandos, p.n, true);
        }
        olvidar(p.n);
    }
}

} // namespace ImpresionVenta
