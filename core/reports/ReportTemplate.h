#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A report template as read from its file in Reportes/. The file is text:
//
//   # comment
//   titulo = LISTADO DE MASCOTAS       the report's title
//   conexion = estacion                estacion (workstation) or servidor
//   parametros = Parametro1 Parametro2 the parameters it declares
//   horizontal = si                    landscape pages
//
//   @consulta filas montos=precio totales=precio agrupar=categoria
//   select ... where x = :Parametro1   one statement per data source
//
//   @grafico filas etiqueta=categoria valor=monto
//                                      a bar chart of the query's rows: the
//                                      layout places it with {{{grafico_filas}}}
//
//   @diseno
//   <h1>{{titulo}}</h1> ...            the layout: mustache over rich text
//
// A template holds no account or password: the engine gives it the
// connection. Parameters reach the statements only as bound values.
struct ReportQuery
{
    QString name;
    QString statement;
    QStringList amounts; // columns shown in the currency format
    QStringList totals;  // columns summed per group and for the report
    QString groupBy;     // the column whose changes start a new group
};

struct ReportChartSpec
{
    QString query;
    QString labelColumn;
    QString valueColumn;
};

struct ReportTemplate
{
    enum class Connection { Workstation, Server };

    QString fileName;
    QString title;
    Connection connection = Connection::Workstation;
    QStringList parameters;
    bool landscape = false;
    QList<ReportQuery> queries;
    QList<ReportChartSpec> charts;
    QString layout;

    // Reads and checks a template; raises ReportError (templateNotFound when
    // the file cannot be opened, invalidTemplate when it is malformed).
    static ReportTemplate load(const QString &path);
    static ReportTemplate parse(const QString &text, const QString &fileName);
};
