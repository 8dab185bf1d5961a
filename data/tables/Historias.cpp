/*
 * Reads and writes the clinical side on the server (visits, histories, reminders and images) and
 * fills the report tables kept on the local connection. To add a visit, a caller finds or creates
 * the pet's history, locks it, takes the next number and then inserts, all in one transaction so
 * that numbers do not repeat. Lists for windows are opened into recordsets shared through
 * Compartidos, several of them into the same one, so a newly opened list takes the place of the
 * one before. Reports are prepared by clearing or rewriting their table.
 */
#include "Historias.h"

#include "Compartidos.h"
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

#include <QStringList>

using Modulo_Abrir::Conexion;
using Modulo_Abrir::Conexion_Local;

namespace Historias {

// All three tables are joined strictly: a visit whose pet or whose pet's owner is missing does not
// appear in the day's list.
void abrirConsultasDelDia(RecordsetModel &modelo, const QDate &dia)
{
    modelo.abrir(
        Compartidos::general(), Conexion,
        QStringLiteral("SELECT idconsulta,m.nombre as mascota,p.nombre as propietario_nombre,"
                       "p.apellido,c.veterinario,hora FROM consultas c, mascotas m, propietarios p "
                       "where m.idmascota=c.idmascota and p.cedulapk=m.cedulafk and c.fecha = ?"),
        {dia});
}

int mascotaDeConsulta(int idConsulta)
{
    // Read by the visit's key: the clinic's history is never read whole.
    const RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select idmascota from consultas where idconsulta = ?"),
        {idConsulta});
    // 0 stands for a visit that does not exist, so callers must not use it as a pet's key.
    return r->eof() ? 0 : r->field(0).toInt();
}

void reemplazarHojaDiagnostico(const HojaDiagnostico &hoja)
{
    // The table is emptied first so that the sheet is its only row; otherwise the previous
    // patient's data would still be there when the report reads it.
    Modulo_Abrir::ejecutar(Conexion_Local, QStringLiteral("DELETE from rpt_formato_diagnositco"));
    Modulo_Abrir::ejecutar(
        Conexion_Local,
        QStringLiteral("insert into rpt_formato_diagnositco (mascota, cliente_nombre, "
                       "cliente_apellido, cliente_cedula, sexo, edad, medico, motivo) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?)"),
        {hoja.mascota, hoja.clienteNombre, hoja.clienteApellido, hoja.clienteCedula, hoja.sexo,
         hoja.edad, hoja.medico, hoja.motivo});
}

namespace {

// The first column of the first row, or `ninguno` without a row.
int primero(const RecordsetPtr &r, int ninguno)
{
    return r->isOpen() && !r->eof() ? r->field(0).toInt() : ninguno;
}

// Inserts the row into the table on that connection.
void insertar(const QString &conexion, const QString &tabla, const Columnas &columnas)
{
    QStringList nombres, marcas;
    QVariantList valores;
    for (const auto &[columna, valor] : columnas) {
        nombres << columna;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    Modulo_Abrir::ejecutar(conexion,
                           QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(tabla, nombres.join(','), marcas.join(',')),
                           valores);
}

} // namespace

// When a pet has several histories the lowest key wins, so each call settles on the same one. 0
// means that it has none yet.
int historiaDeMascota(const QString &conexion, int idMascota)
{
    return primero(
        Modulo_Abrir::ejecutar(
            conexion,
            QStringLiteral(
                "select idhistoria from historias where idmascota=? order by idhistoria limit 1"),
            {idMascota}),
        0);
}

// Does not look for an existing history and returns no key: call it after historiaDeMascota gave
// 0, then ask that again for the new key. The date is the workstation's.
void crearHistoria(const QString &conexion, int idMascota)
{
    Modulo_Abrir::ejecutar(conexion,
                           QStringLiteral("insert into historias (fecha, idmascota) values (?, ?)"),
                           {QDate::currentDate(), idMascota});
}

// Takes the highest number plus one, leaving gaps alone: visits 1, 2 and 5 propose 6, and an empty
// history proposes 1. It reserves nothing; two workstations asking at once may get the same number
// unless bloquearHistoria came first.
int numeroPropuesto(const QString &conexion, int idHistoria)
{
    return primero(
        Modulo_Abrir::ejecutar(
            conexion,
            QStringLiteral(
                "select coalesce(max(nroconsulta), 0) + 1 from consultas where idhistoria=?"),
            {idHistoria}),
        1);
}

// The row read is of no interest, only its lock: a second workstation locking the same history
// waits here until the first ends its transaction, and so counts the first one's visit.
void bloquearHistoria(const QString &conexion, int idHistoria)
{
    Modulo_Abrir::ejecutar(
        conexion, QStringLiteral("select idhistoria from historias where idhistoria=? for update"),
        {idHistoria});
}

int agregarConsulta(const Columnas &valores)
{
    insertar(Conexion, QStringLiteral("consultas"), valores);
    // last_insert_id() belongs to the connection, so inserts from other workstations cannot alter
    // it, but another insert on this connection could: nothing may run between the two statements.
    RecordsetPtr clave =
        Modulo_Abrir::ejecutar(Conexion, QStringLiteral("select last_insert_id()"));
    return clave->field(0).toInt();
}

// Called before escribirConsulta, it tells whether the visit is still there: an update of a
// deleted row changes nothing and raises no error.
bool bloquearConsulta(int idConsulta)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select idconsulta from consultas where idconsulta=? for update"),
        {idConsulta});
    return !r->eof();
}

void escribirConsulta(int idConsulta, const Columnas &valores)
{
    // `valores` must hold at least one column, as an empty list leaves "set" with nothing after it
    // and the server rejects the statement. Columns not named keep what they had.
    QStringList sets;
    QVariantList params;
    for (const auto &[columna, valor] : valores) {
        sets << columna + QStringLiteral("=?");
        params << valor;
    }
    // The key goes last because its placeholder follows those of the set list.
    params << idConsulta;
    Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("update consultas set %1 where idconsulta=?").arg(sets.join(',')),
        params);
}

qint64 borrarConsulta(int idConsulta)
{
    return Modulo_Abrir::ejecutar(
               Conexion, QStringLiteral("delete from consultas where idconsulta=?"), {idConsulta})
        ->rowsAffected();
}

// Selects by pet, not by history, so visits under any of its histories come together. Ordered by
// date, visits of the same day have no fixed order among themselves.
RecordsetPtr consultasDeMascota(int idMascota, bool porNumero)
{
    return Modulo_Abrir::ejecutar(
        Conexion,
        porNumero ? QStringLiteral("select * from consultas where idmascota=? order by nroconsulta")
                  : QStringLiteral("select * from consultas where idmascota=? order by fecha asc"),
        {idMascota});
}

// A null history is passed on as a null of integer type. Comparing with null matches no row, so
// the window gets an empty list with its columns in place.
void abrirResumen(RecordsetModel &modelo, const QVariant &historia)
{
    modelo.abrir(
        Compartidos::aux6(), Conexion,
        QStringLiteral("select nroconsulta, fecha, hora, diagnostico, diagnostico2, tratamiento "
                       "from consultas where idhistoria=? order by nroconsulta"),
        {historia.isNull() ? QVariant(QMetaType(QMetaType::Int)) : historia});
}

QList<Recordatorio> recordatoriosPendientes(int idHistoria)
{
    // A reference to the shared recordset, not a copy: the next line replaces it for everyone who
    // uses general(), and the rows stay there after the returned list is built.
    RecordsetPtr &r = Compartidos::general();
    r = Modulo_Abrir::nuevo(Conexion);
    r->open(
        QStringLiteral(
            "select nombre, descripcion, fecha, status, nrorecordatorio, fecha2 from recordatorios "
            "where idhistoria=? and lower(status)='por aplicar' order by idrecordatorio"),
        {idHistoria});
    QList<Recordatorio> lista;
    for (r->moveFirst(); !r->eof(); r->moveNext())
        lista.append({r->field(QStringLiteral("nombre")), r->field(QStringLiteral("descripcion")),
                      r->field(QStringLiteral("fecha")).toDate(),
                      r->field(QStringLiteral("status")),
                      r->field(QStringLiteral("nrorecordatorio")),
                      r->field(QStringLiteral("fecha2")).toDate()});
    // The loop leaves the recordset past its end; it is set back to the first row for whoever
    // reads the shared one next.
    r->moveFirst();
    return lista;
}

void abrirRecordatoriosPendientes(RecordsetModel &modelo, const QVariant &historia)
{
    modelo.abrir(
        Compartidos::general(), Conexion,
        QStringLiteral("select idrecordatorio as CODIGO, nombre as Nombre, "
                       "date_format(fecha2, '%d/%m/%Y') as Fecha_Actual, "
                       "date_format(fecha, '%d/%m/%Y') as Fecha_Estimada, status as Status "
                       "from recordatorios where idhistoria=? and lower(status)='por aplicar' "
                       "order by idrecordatorio"),
        {historia});
}

// The status written here is the one the pending lists look for in lower case; another wording
// would keep the reminder out of them.
void agregarRecordatorio(const QString &nombre, const QDate &aplicada, int idHistoria,
                         const QDate &refuerzo)
{
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("insert into recordatorios (nombre, fecha, status, idhistoria, fecha2) "
                       "values (?, ?, 'Por aplicar', ?, ?)"),
        {nombre, aplicada, idHistoria, refuerzo});
}

// Locks the row as it reads, so a caller can check the status and then call
// marcarRecordatorioAplicado in the same transaction without another workstation marking it in
// between.
std::optional<QString> estadoRecordatorio(int idRecordatorio)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select status from recordatorios where idrecordatorio=? for update"),
        {idRecordatorio});
    if (r->eof())
        return std::nullopt;
    return r->field(QStringLiteral("status")).toString();
}

void marcarRecordatorioAplicado(int idRecordatorio)
{
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("update recordatorios set status='aplicado' where idrecordatorio=?"),
        {idRecordatorio});
}

// One set of functions serves every image table: `tabla` names the table and its columns. These
// names go into the statement as text, so they must be constants of the program.
RecordsetPtr imagenes(const TablaImagenes &tabla, int idMascota)
{
    return Modulo_Abrir::ejecutar(Conexion,
                                  QStringLiteral("select * from %1 where idmascota=? order by %2")
                                      .arg(QLatin1String(tabla.nombre), QLatin1String(tabla.clave)),
                                  {idMascota});
}

int agregarImagen(Recordset &nuevas, const TablaImagenes &tabla, int idMascota, const QString &ruta,
                  const QString &descripcion)
{
    nuevas.addNew();
    nuevas.setField(QLatin1String(tabla.ruta), ruta);
    nuevas.setField(QLatin1String(tabla.descripcion), descripcion);
    nuevas.setField(QStringLiteral("idmascota"), idMascota);
    nuevas.update();
    // Read only after update(), since the row has no key until it is stored.
    return nuevas.field(QLatin1String(tabla.clave)).toInt();
}

// Changes the row `lista` stands on: the caller must have placed it on the right image beforehand.
void escribirImagen(Recordset &lista, const TablaImagenes &tabla, const QString &ruta,
                    const QString &descripcion)
{
    lista.setField(QLatin1String(tabla.ruta), ruta);
    lista.setField(QLatin1String(tabla.descripcion), descripcion);
    lista.update();
}

qint64 borrarImagen(const TablaImagenes &tabla, int clave)
{
    return Modulo_Abrir::ejecutar(Conexion,
                                  QStringLiteral("delete from %1 where %2=?")
                                      .arg(QLatin1String(tabla.nombre), QLatin1String(tabla.clave)),
                                  {clave})
        ->rowsAffected();
}

void vaciarConsultaRep()
{
    Modulo_Abrir::ejecutar(Conexion_Local, QStringLiteral("delete from consulta_rep"));
}

void agregarConsultaRep(const Columnas &fila)
{
    insertar(Conexion_Local, QStringLiteral("consulta_rep"), fila);
}

void escribirPeluqueria(const Columnas &valores)
{
    // The table is kept at a single row: inserted the first time, overwritten afterwards. On
    // overwriting, columns absent from `valores` keep the previous sheet's contents, so the caller
    // should name all that the report shows.
    RecordsetPtr r = Compartidos::rptPeluqueria();
    try {
        if (!r || !r->isOpen() || r->recordCount() == 0) {
            insertar(Conexion_Local, QStringLiteral("rpt_peluqueria"), valores);
            // The insert went past the shared recordset, which is opened again to take in the new
            // row.
            Modulo_Abrir::Abrir(QStringLiteral("rpt_peluqueria"));
        } else {
            // setField writes to the current row, so a recordset left before the first or after
            // the last must be moved onto it.
            if (r->eof() || r->bof())
                r->moveFirst();
            for (const auto &[columna, valor] : valores)
                r->setField(columna, valor);
            r->update();
        }
    } catch (const DbError &) {
        // The shared recordset is asked for again because Abrir may have replaced the one in r.
        // Cancelling drops the half-written fields, which would otherwise stay pending for its
        // next user; the error still reaches the caller.
        if (RecordsetPtr abierto = Compartidos::rptPeluqueria(); abierto && abierto->editing())
            abierto->cancelUpdate();
        throw;
    }
}

// Adds without clearing, so several vaccines make several rows of one certificate, listed by
// abrirCertificado. vaciarCertificado must run before another pet's certificate begins, or both
// would be mixed.
void agregarCertificado(const Certificado &c)
{
    Modulo_Abrir::ejecutar(
        Conexion_Local,
        QStringLiteral(
            "insert into rpt_vacunas (mascota, especie, raza, sexo, color, fnacimiento, "
            "propietario, "
            "direccion, telefonos, correo, vacuna, fecha, fechav, veterinario, profesion, dato1, "
            "dato2, peso, placa, historia, edad) values "
            "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {c.mascota,   c.especie,   c.raza,   c.sexo,   c.color, c.fnacimiento, c.propietario,
         c.direccion, c.telefonos, c.correo, c.vacuna, c.fecha, c.fechav,      c.veterinario,
         c.profesion, c.dato1,     c.dato2,  c.peso,   c.placa, c.historia,    c.edad});
}

void abrirCertificado(RecordsetModel &modelo)
{
    modelo.abrir(
        Compartidos::aux7(), Conexion_Local,
        QStringLiteral("select vacuna as VACUNA, fecha as FECHA, fechav as FECHA_VENCIMIENTO "
                       "from rpt_vacunas"));
}

void vaciarCertificado()
{
    Modulo_Abrir::ejecutar(Conexion_Local, QStringLiteral("delete from rpt_vacunas"));
}

} // namespace Historias
