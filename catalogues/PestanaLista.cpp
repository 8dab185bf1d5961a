#include "PestanaLista.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "Compartidos.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

PestanaLista::PestanaLista(QWidget *parent) : Guarded(parent)
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Busqueda por Palabra"), this));
    m_palabra = new QLineEdit(this);
    m_palabra->setObjectName(QStringLiteral("Text_palabra"));
    Cajas::sinColumna(m_palabra);
    v->addWidget(m_palabra);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_modelo = new ModeloGrid(m_grid);
    m_grid->setModel(m_modelo);
    Busquedas::cabecerasEnteras(m_grid);
    v->addWidget(m_grid, 1);
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex &i) { emit filaElegida(i.row()); });
}

void PestanaLista::llenar(const Busquedas::Busqueda &busqueda)
{
    m_modelo->abrir(Compartidos::general(), Modulo_Abrir::Conexion, busqueda.sentencia,
                    busqueda.valores);
}

std::optional<QVariant> PestanaLista::valorDeFila(int row, const QString &columna) const
{
    RecordsetPtr lista = m_modelo->recordset();
    if (!lista || !lista->isOpen() || row < 0 || row >= lista->recordCount())
        return std::nullopt;
    const int col = lista->columnIndex(columna);
    if (col < 0)
        return std::nullopt;
    return lista->value(row, col);
}
