/*
 * Supplies the pieces that owner lists have in common: a placed grid, the search criteria with the
 * column each stands for, and the column captions and widths.
 */
#include "ListasVenta.h"

#include "Busquedas.h"

#include <QTableView>

namespace ListasVenta {

QTableView *reja(QWidget *parent, const QString &name, QAbstractItemModel *modelo, int x, int y,
                 int w, int h)
{
    QTableView *g = Busquedas::nuevaReja(parent, name, modelo);
    g->setGeometry(x, y, w, h);
    return g;
}

QStringList criteriosCliente()
{
    return {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")};
}

// The texts compared must stay those of criteriosCliente. With `tablaCabecera` "cotizaciones",
// "Cédula" gives "cotizaciones.cedula", whereas "Nombre" gives "propietarios.nombre" whatever the
// table.
QString columnaCriterio(const QString &criterio, const QString &tablaCabecera)
{
    if (criterio == QStringLiteral("Cédula"))
        return tablaCabecera + QStringLiteral(".cedula");
    if (criterio == QLatin1String("Nombre"))
        return QStringLiteral("propietarios.nombre");
    if (criterio == QLatin1String("Apellido"))
        return QStringLiteral("propietarios.apellido");
    return {};
}

QList<FormatoColumna> formatoLista(const QString &numero)
{
    using FormatoGrid::derecha;
    return {{0, numero, -1, {}},
            {1, QStringLiteral("FECHA"), 1000, {}},
            {2, QStringLiteral("NOMBRE"), 1200, {}},
            {3, QStringLiteral("APELLIDO"), 1000, derecha},
            {4, QStringLiteral("CI/RIF"), 1000, derecha},
            {5, QStringLiteral("SUBTOTAL"), 1000, derecha}};
}

} // namespace ListasVenta
