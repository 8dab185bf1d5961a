/*
 * Moves procedure lines between the workstation's buffer and the stored procedures, with one
 * column list for both directions. guardar gathers the buffer's rows into a document that
 * Marco_Guardar writes through the server connection; cargar copies stored lines back through the
 * buffer's own connection. The name functions pass straight to Procedimientos.
 */
#include "ProcedimientosGuardados.h"

#include "BufferDocumento.h"
#include "Modulo_Abrir.h"
#include "Procedimientos.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion;

namespace ProcedimientosGuardados {

const QStringList columnasLinea{QStringLiteral("precio"),      QStringLiteral("cod_producto"),
                                QStringLiteral("descripcion"), QStringLiteral("nombre_producto"),
                                QStringLiteral("categoria"),   QStringLiteral("iva"),
                                QStringLiteral("cantidad"),    QStringLiteral("subtotal"),
                                QStringLiteral("garantia"),    QStringLiteral("costo"),
                                QStringLiteral("iva_final"),   QStringLiteral("sub_final"),
                                QStringLiteral("iva_ind"),     QStringLiteral("iva_ind2"),
                                QStringLiteral("exento"),      QStringLiteral("base")};

Marco_Guardar::Hecho guardar(const BufferDocumento &buffer, const Guardado &g)
{
    Marco_Guardar::Documento d;
    d.mostrado = g.mostrado;
    d.textoAnexo = g.textoAnexo;
    d.columnas = columnasLinea;
    d.cabecera = {{QStringLiteral("procedimiento"), g.nombre}};
    // A replaced procedure keeps its name unless another is typed.
    if (!g.nombre.isEmpty())
        d.cambiosAlReemplazar = {{QStringLiteral("procedimiento"), g.nombre}};
    d.cargado = g.cargado;
    RecordsetPtr filas = buffer.abrir();
    for (; !filas->eof(); filas->moveNext())
        d.agregarLinea(*filas);
    // The header carries what the labels show.
    d.subtotal = g.subtotal;
    d.iva = g.iva;
    // Opened only once the buffer has been read, so the server transaction spans just
    // Marco_Guardar's work.
    Transaccion t(Conexion);
    const Marco_Guardar::Hecho hecho =
        Marco_Guardar({QStringLiteral("nu_procedimiento"), QStringLiteral("procedimientos_pc"),
                       QStringLiteral("procedimientos"), QStringLiteral("nu_procedimiento")})
            .guardar(Conexion, d);
    t.commit();
    return hecho;
}

RecordsetPtr cargar(const BufferDocumento &buffer, qint64 numero)
{
    RecordsetPtr lineas = Procedimientos::lineasGuardadas(numero);
    // Tested before the buffer is emptied, so a number without lines costs the clerk nothing.
    if (lineas->eof())
        return nullptr;
    const QStringList columnas = QStringList{QStringLiteral("nu_procedimiento")} + columnasLinea;
    {
        // Emptying and refilling share this transaction, so a line that fails to insert does not
        // leave the buffer half filled.
        Transaccion t(buffer.conexion());
        Procedimientos::vaciarTemporalDeEstacion(buffer.conexion(), buffer.ventana());
        for (; !lineas->eof(); lineas->moveNext()) {
            // Values match columnas by position: the first is nu_procedimiento, the second precio,
            // and so on to base, 17 in all.
            QVariantList v;
            for (const QString &c : columnas)
                v << lineas->field(c);
            buffer.agregar(columnas, v);
        }
        t.commit();
    }
    // The copy ran lineas to its end; without this the caller would meet eof() at once.
    lineas->moveFirst();
    buffer.reabrir();
    return lineas;
}

QString nombre(qint64 numero)
{
    return Procedimientos::nombreGuardado(numero);
}

void renombrar(qint64 numero, const QString &nombre)
{
    Procedimientos::renombrarGuardado(numero, nombre);
}

} // namespace ProcedimientosGuardados
