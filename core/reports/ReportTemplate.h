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
//   @grupos filas                      the first reading of query "filas"
//   select cod_categoria ...           by groups (below)
//   @grupo filas
//   select ... where cod_categoria = :cod_categoria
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

    // The first rows of a listing whose order no index gives (a join sorted
    // by a column of each table) read a group at a time, each by an index:
    // `groupsStatement` gives one row per group in the order shown, and
    // `groupStatement` that group's rows in their order, with the group
    // row's columns bound by their names. Together they give exactly the
    // rows of `statement` in its order. A group row holding a null marks a
    // group no index finds: the first reading is then that of `statement`,
    // as it is on a database older than the program (it may lack the index).
    // Both empty, or both set.
    QString groupsStatement;
    QString groupStatement;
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
