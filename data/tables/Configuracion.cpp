/*
 * Reads and changes the settings, the tax rate and the invoice counters. Some functions read the
 * shared recordsets from Compartidos as they were last opened, while others go to the server with
 * a statement of their own. After a direct update, the shared configuracion recordset is not
 * reopened here, so a caller that needs the new values calls releer or fiscalActual.
 */
#include "Configuracion.h"

#include "Compartidos.h"
#include "DbError.h"
#include "Modulo_Abrir.h"

#include <QStringList>

using Modulo_Abrir::Conexion;
using Modulo_Abrir::ejecutar;

namespace Configuracion {

Fiscal fiscalLeido()
{
    Fiscal f;
    const Recordset &c = *Compartidos::configuracion();
    // With no current row to read, the caller gets a default-built Fiscal instead of an error.
    if (!c.isOpen() || c.eof() || c.bof())
        return f;
    f.activo = c.field(QStringLiteral("fiscal")).toInt() == 1;
    const QVariant maquina = c.field(QStringLiteral("id_maquinafiscal"));
    f.maquina = maquina.isNull() ? QString() : maquina.toString();
    return f;
}

Fiscal fiscalActual()
{
    Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
    return fiscalLeido();
}

void cambiarFiscal(bool fiscal)
{
    ejecutar(Conexion, QStringLiteral("update configuracion set fiscal=?"), {fiscal ? 1 : 0});
}

std::optional<double> porIva()
{
    RecordsetPtr r = ejecutar(Conexion, QStringLiteral("select por_iva from iva limit 1"));
    // An empty table and a null rate both give no value, which keeps them apart from a stored rate
    // of 0.
    if (r->eof() || r->field(0).isNull())
        return std::nullopt;
    return r->field(0).toDouble();
}

void adelantarNotaCredito(int numero)
{
    // "greatest" keeps the counter from going back: with 120 stored, 118 leaves 120 and 125 makes
    // it 125.
    ejecutar(Conexion,
             QStringLiteral("update configuracion set nu_notacredito=greatest(nu_notacredito, ?)"),
             {numero});
}

void bloquearContadorFactura()
{
    // The rows read are discarded; the statement is run for its lock, which lasts until the
    // caller's transaction ends.
    ejecutar(Conexion, QStringLiteral("select numero from nu_factura for update"), {});
}

void fijarContadorFactura(int numero)
{
    ejecutar(Conexion, QStringLiteral("update nu_factura set numero=?"), {numero});
}

void retrocederContadorFactura(int numero)
{
    // The counter steps back only if it still holds this number. For 57 it becomes 56, but if it
    // has already moved to 58 no row matches and it stays.
    ejecutar(Conexion, QStringLiteral("update nu_factura set numero=numero-1 where numero=?"),
             {numero});
}

void asegurarContadorPorCobrar()
{
    // Inserts a starting 0 only while the table is empty, so repeated calls add nothing more.
    ejecutar(Conexion,
             QStringLiteral("insert into nu_facturaporcobrar (numero) select 0 from dual "
                            "where not exists (select 1 from nu_facturaporcobrar)"),
             {});
}

qint64 siguientePorCobrar()
{
    // Only reads: with 41 stored it returns 42 without storing it, and an empty table gives 1.
    RecordsetPtr r = ejecutar(Conexion,
                              QStringLiteral("select coalesce(max(numero), 0) + 1 as "
                                             "codigo from nu_facturaporcobrar "),
                              {});
    return r->field(QStringLiteral("codigo")).toLongLong();
}

} // namespace Configuracion

// ---- what the inventory windows and the document windows read and change of the settings

namespace Configuracion {

std::optional<double> releerIva()
{
    Modulo_Abrir::Abrir(QStringLiteral("iva"));
    const RecordsetPtr iva = Compartidos::iva();
    if (!iva->isOpen() || iva->eof())
        return std::nullopt;
    const QVariant v = iva->field(QStringLiteral("por_iva"));
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

bool ivaLeido()
{
    const RecordsetPtr iva = Compartidos::iva();
    return iva->isOpen() && iva->recordCount() > 0;
}

bool guardarIva(double porcentaje)
{
    // Needs the shared iva recordset open with a row, which ivaLeido tells.
    const RecordsetPtr iva = Compartidos::iva();
    iva->moveFirst();
    try {
        iva->setField(QStringLiteral("por_iva"), porcentaje);
        iva->update();
    } catch (const DbError &e) {
        // The pending edit is dropped before the error is examined, so the shared recordset keeps
        // no unsaved rate on either path.
        iva->cancelUpdate();
        // The row is not as this workstation read it: another one stored a
        // rate since. Nothing was written.
        if (e.esFilaNoEncontrada())
            return false;
        throw;
    }
    return true;
}

namespace {
const char *const porcentajes[4] = {"p1", "p2", "p3", "p4"};
}

// A placeholder cannot stand for a column name, so the name comes from the fixed array. The index
// must be 0 to 3; 2 writes p3.
void guardarPorcentaje(int indice, double valor)
{
    ejecutar(
        Conexion,
        QStringLiteral("update configuracion set %1 = ?").arg(QLatin1String(porcentajes[indice])),
        {valor});
}

QStringList columnasPorcentaje()
{
    QStringList columnas;
    for (const char *c : porcentajes)
        columnas << QString::fromLatin1(c);
    return columnas;
}

void releer()
{
    Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
}

// Gives the number as last read into the shared recordset; call releer first for the server's
// current one.
qint64 ultimaNotaCredito()
{
    const Recordset &r = *Compartidos::configuracion();
    if (!r.isOpen() || r.eof() || r.bof())
        return 0;
    return r.field(QStringLiteral("nu_notacredito")).toLongLong();
}

} // namespace Configuracion
