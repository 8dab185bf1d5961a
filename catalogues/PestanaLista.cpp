/*
 * Builds the list page of a catalogue window and turns a click on any cell into the code of its
 * row. The owner fills modelo() and then calls ponerColumnas; valorDeFila reads from the recordset
 * behind that model.
 */
#include "PestanaLista.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "ModeloGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

PestanaLista::PestanaLista(QTabWidget *pestanas, const QString &columnaCodigo)
    : Guarded(pestanas), m_columnaCodigo(columnaCodigo)
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Busqueda por Palabra"), this));
    m_palabra = new QLineEdit(this);
    m_palabra->setObjectName(QStringLiteral("Text_palabra"));
    Cajas::sinColumna(m_palabra);
    v->addWidget(m_palabra);
    m_modelo = new ModeloGrid(this);
    m_grid = Busquedas::nuevaReja(this, QStringLiteral("DataGrid1"), m_modelo);
    v->addWidget(m_grid, 1);
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (const std::optional<QVariant> codigo = valorDeFila(i.row(), m_columnaCodigo))
            emit codigoElegido(*codigo);
    });
    // The page is appended, so tabs added earlier keep their indexes.
    pestanas->addTab(this, QStringLiteral("LISTA"));
}

void PestanaLista::ponerColumnas(std::initializer_list<Columna> columnas)
{
    int c = 0;
    for (const Columna &columna : columnas) {
        // Captions are read as Latin-1, so an accented letter in a UTF-8 literal would show as two
        // characters.
        m_modelo->setColumna(c, QString::fromLatin1(columna.titulo), columna.alineacion);
        ModeloGrid::setAncho(*m_grid, c, columna.ancho);
        ++c;
    }
}

std::optional<QVariant> PestanaLista::valorDeFila(int row, const QString &columna) const
{
    RecordsetPtr lista = m_modelo->recordset();
    // Valid rows run from 0 to recordCount() - 1: with 5 rows, row 5 is refused.
    if (!lista || !lista->isOpen() || row < 0 || row >= lista->recordCount())
        return std::nullopt;
    const int col = lista->columnIndex(columna);
    if (col < 0)
        return std::nullopt;
    // A null field is still returned as a value, unlike a missing row or column.
    return lista->value(row, col);
}
