#include "CriteriosCliente.h"

#include "BusquedaClientes.h"
#include "Cajas.h"

namespace CriteriosCliente {

QStringList lista()
{
    return {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")};
}

QString columnaDocumento(const QString &criterio, const QString &tablaCabecera)
{
    if (criterio == QStringLiteral("Cédula"))
        return tablaCabecera + QStringLiteral(".cedula");
    if (criterio == QLatin1String("Nombre"))
        return QStringLiteral("propietarios.nombre");
    if (criterio == QLatin1String("Apellido"))
        return QStringLiteral("propietarios.apellido");
    return {};
}

void buscarPropietarios(const QString &criterio, const QString &palabra, ModeloGrid &modelo,
                        bool todosContienen)
{
    QString columna;
    QString patron;
    if (criterio == QStringLiteral("Cédula")) {
        columna = QStringLiteral("cedulapk");
        patron = Cajas::patronContiene(palabra);
    } else if (criterio == QLatin1String("Nombre") || criterio == QLatin1String("Apellido")) {
        columna = criterio == QLatin1String("Nombre") ? QStringLiteral("nombre")
                                                      : QStringLiteral("apellido");
        patron = todosContienen ? Cajas::patronContiene(palabra) : Cajas::patronEmpieza(palabra);
    } else {
        return;
    }
    BusquedaClientes::abrir(modelo, columna, patron);
}

} // namespace CriteriosCliente
