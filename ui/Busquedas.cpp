#include "Busquedas.h"

#include "DbError.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

#include <QHash>
#include <QTableView>

namespace Busquedas {

namespace {
QHash<QString, Armador> &armadores()
{
    static QHash<QString, Armador> a;
    return a;
}
} // namespace

void registrar(const QString &nombre, Armador armador)
{
    armadores().insert(nombre, std::move(armador));
}

std::optional<Busqueda> armar(const QString &nombre, const QString &columna, const QVariant &valor)
{
    const auto it = armadores().constFind(nombre);
    if (it == armadores().constEnd())
        return std::nullopt;
    return (*it)(columna, valor);
}

void mostrar(RecordsetModel &modelo, const Busqueda &busqueda)
{
    try {
        modelo.abrir(QStringLiteral("rs_general"), Modulo_Abrir::Conexion, busqueda.sentencia,
                     busqueda.valores);
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
}

void mostrar(RecordsetModel &modelo, const QString &nombre, const QString &columna,
             const QVariant &valor)
{
    if (const auto b = armar(nombre, columna, valor))
        mostrar(modelo, *b);
}

QTableView *nuevaReja(QWidget *parent, const QString &name, QAbstractItemModel *modelo)
{
    auto *g = new QTableView(parent);
    g->setObjectName(name);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setModel(modelo);
    return g;
}

QTableView *nuevaReja(QWidget *parent, const QString &name, QAbstractItemModel *modelo,
                      const QRect &lugar)
{
    QTableView *g = nuevaReja(parent, name, modelo);
    g->setGeometry(lugar);
    return g;
}

} // namespace Busquedas
