#include "LecturaConsulta.h"
#include "Compartidos.h"

#include "Cajas.h"
#include "ListaCatalogo.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"

namespace LecturaConsulta {

using Modulo_Abrir::Conexion;

namespace {

// The statement's rows read into the shared rs_general, which a failure
// leaves holding a fresh closed recordset.
const RecordsetPtr &enGeneral(const QString &sql, const QVariantList &valores)
{
    RecordsetPtr &r = Compartidos::general();
    r = Modulo_Abrir::nuevo(Conexion);
    r->open(sql, valores);
    return r;
}

// A column of the row read, as text.
QString texto(const RecordsetPtr &r, const char *columna)
{
    return r->field(QString::fromLatin1(columna)).toString();
}

} // namespace

std::optional<Cabecera> cabecera(int idMascota)
{
    RecordsetPtr h = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral(
            "select m.placa as PLACA, m.nombre as NOMBRE, m.chip as CHIP, m.sexo as SEXO, "
            "m.color as COLOR, m.peso as PESO, m.fnacimiento as FNACIMIENTO, p.direccionh as "
            "DIRECCION, m.cedulafk as CEDULA_CLIENTE, r.raza as RAZA, e.especie as ESPECIE, "
            "p.nombre as NOMBRE_CLIENTE, p.apellido as APELLIDO_CLIENTE, p.tlfcasa as "
            "TLF_CLIENTE, p.email as EMAIL from mascotas m inner join razas r on "
            "m.idrazafk=r.idrazapk inner join especies e on m.idespeciefk=e.idespeciepk inner join "
            "propietarios p on p.cedulapk=m.cedulafk where m.idmascota=?"),
        {idMascota});
    if (h->eof())
        return std::nullopt;
    Cabecera c;
    c.nombre = texto(h, "NOMBRE");
    c.chip = texto(h, "CHIP");
    c.sexo = texto(h, "SEXO");
    c.color = texto(h, "COLOR");
    c.placa = texto(h, "PLACA");
    c.nacimiento = h->field(QStringLiteral("FNACIMIENTO")).toDate();
    c.cedula = texto(h, "CEDULA_CLIENTE");
    c.raza = texto(h, "RAZA");
    c.especie = texto(h, "ESPECIE");
    c.nombreCliente = texto(h, "NOMBRE_CLIENTE");
    c.apellidoCliente = texto(h, "APELLIDO_CLIENTE");
    c.telefono = texto(h, "TLF_CLIENTE");
    c.email = texto(h, "EMAIL");
    c.direccion = texto(h, "DIRECCION");
    return c;
}

RecordsetPtr consultas(int idMascota, Orden orden)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        orden == Orden::PorNumero
            ? QStringLiteral("select * from consultas where idmascota=? order by nroconsulta")
            : QStringLiteral("select * from consultas where idmascota=? order by fecha asc"),
        {idMascota});
    return r;
}

QList<QPair<QVariant, QString>> mascotasActivas(const QString &cedula)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral(
            "select m.idmascota, m.nombre from mascotas m inner join razas r on "
            "m.idrazafk=r.idrazapk inner join especies e on m.idespeciefk=e.idespeciepk inner join "
            "pedigri d on d.id_pedigri=m.pedigri where m.cedulafk=? and m.status='activo' "
            "order by m.idmascota"),
        {cedula});
    QList<QPair<QVariant, QString>> mascotas;
    for (; !r->eof(); r->moveNext())
        mascotas.append(
            {r->field(QStringLiteral("idmascota")), r->field(QStringLiteral("nombre")).toString()});
    return mascotas;
}

void abrirResumen(ModeloGrid &modelo, const QVariant &historia)
{
    modelo.abrir(
        Compartidos::aux6(), Conexion,
        QStringLiteral("select nroconsulta, fecha, hora, diagnostico, diagnostico2, tratamiento "
                       "from consultas where idhistoria=? order by nroconsulta"),
        {historia.isNull() ? QVariant(QMetaType(QMetaType::Int)) : historia});
    const char *const titulos[] = {
        "Nº de Consulta",         "Fecha",      "Hora", "Diagnostico Presuntivo",
        "Diagnostico Definitivo", "Tratamiento"};
    for (int i = 0; i < 6; ++i)
        modelo.setColumna(i, QString::fromUtf8(titulos[i]));
}

RecordsetPtr imagenes(const EscrituraImagenes::Tabla &tabla, int mascota)
{
    return Modulo_Abrir::ejecutar(Conexion,
                                  QStringLiteral("select * from %1 where idmascota=? order by %2")
                                      .arg(QLatin1String(tabla.nombre), QLatin1String(tabla.clave)),
                                  {mascota});
}

void buscarMedicamentos(ModeloGrid &modelo, const QString &palabra)
{
    modelo.abrir(Compartidos::general(), Conexion,
                 QStringLiteral("select id_medicamento, medicamento from medicamentos "
                                "where medicamento like ? escape '!' order by medicamento asc"),
                 {Cajas::patronContiene(palabra)});
}

void buscarRecomendaciones(ModeloGrid &modelo, const QString &palabra)
{
    modelo.abrir(Compartidos::general(), Conexion,
                 QStringLiteral("select id_recomendacion, recomendacion from recomendaciones "
                                "where recomendacion like ? escape '!' order by recomendacion asc"),
                 {Cajas::patronContiene(palabra)});
}

std::optional<Medicamento> medicamento(int clave)
{
    const RecordsetPtr &r = enGeneral(
        QStringLiteral(
            "select m.id_medicamento, m.medicamento, m.indicacion, p.presentacion, p.tipo, "
            "m.cantidad from medicamentos m inner join presentaciones p on "
            "p.id_presentacion=m.id_presentacion where m.id_medicamento=?"),
        {clave});
    if (r->eof())
        return std::nullopt;
    return Medicamento{texto(r, "medicamento"), texto(r, "indicacion"), texto(r, "presentacion"),
                       texto(r, "tipo"), texto(r, "cantidad")};
}

std::optional<Recomendacion> recomendacion(int clave)
{
    const RecordsetPtr &r = enGeneral(
        QStringLiteral(
            "select r.id_recomendacion, r.recomendacion, r.descripcion from recomendaciones r "
            "where r.id_recomendacion=?"),
        {clave});
    if (r->eof())
        return std::nullopt;
    return Recomendacion{texto(r, "recomendacion"), texto(r, "descripcion")};
}

void releerRazasYEspecies()
{
    for (const char *t : {"razas", "especies"})
        Modulo_Abrir::Abrir(QString::fromLatin1(t));
}

void releerRecomendaciones()
{
    Modulo_Abrir::Abrir(QStringLiteral("recomendaciones"));
}

QString indicacionDeTiempo(const QString &codigo)
{
    const std::optional<ListaCatalogo::Fila> t = ListaCatalogo::tiempos.filaDeNombre(codigo);
    return t ? t->valor("indicacion").toString() : QString();
}

} // namespace LecturaConsulta
