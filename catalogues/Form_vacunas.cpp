#include "Form_vacunas.h"
#include "CatalogosDatos.h"

#include "Busquedas.h"
#include "DbError.h"
#include "ModeloGrid.h"
#include "Utilidades.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

DescripcionRegistro descripcionVentana()
{
    using M = DescripcionRegistro::Momento;
    using E = DescripcionRegistro::Estado;
    return {.barra = DescripcionRegistro::Barra::SeisBotones,
            .tabla = QStringLiteral("vacunas"),
            .columnaClave = QStringLiteral("vacuna"),
            .columnasIdentidad = {QStringLiteral("cod_vacuna")},
            .claveSinBlancos = true,
            .preguntaBuscar = QStringLiteral("Ingrese el nombre de la vacuna  a buscar "),
            .mensajeNoEncontrado = QStringLiteral("La vacuna no existe"),
            .mensajeDuplicado = QStringLiteral(" El número del código ya exíste en otro registro"),
            // Nuevo, Guardar, (no Modificar), Buscar, Eliminar, Cancelar, Volver.
            .botones = {
                {M::Apertura, {E::Igual, E::Off, E::Igual, E::On, E::Off, E::Off, E::Igual}},
                {M::Nuevo, {E::Igual, E::On, E::Igual, E::Off, E::Off, E::On, E::Igual}},
                {M::Guardado, {E::Igual, E::Off, E::Igual, E::On, E::Igual, E::Off, E::Igual}},
                {M::Libres, {E::Igual, E::Off, E::Igual, E::On, E::On, E::On, E::Igual}},
                {M::Eliminado, {E::Igual, E::Igual, E::Igual, E::Igual, E::Off, E::Off, E::Igual}},
                {M::Cancelado, {E::Igual, E::Off, E::Igual, E::On, E::Off, E::Igual, E::Igual}},
                {M::Modificado, {}},
            }};
}

} // namespace

Form_vacunas::Form_vacunas(QWidget *parent) : Formulario_Maestro(descripcionVentana(), parent)
{
    setWindowTitle(QStringLiteral("VACUNAS"));
    resize(560, 420);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barra());
    auto *g = new QGridLayout;
    QPlainTextEdit *nombre = agregarTexto(0, false);
    limitarCajas(QStringLiteral("vacunas"), {QStringLiteral("vacuna")});
    nombre->setMaximumHeight(60);
    g->addWidget(new QLabel(QStringLiteral("Vacuna"), this), 0, 0, Qt::AlignTop);
    g->addWidget(nombre, 0, 1);
    layout->addLayout(g);
    // The list only shows: rows are added and deleted through the toolbar.
    m_modelo = new ModeloGrid(this);
    m_grid = Busquedas::nuevaReja(this, QStringLiteral("DataGrid1"), m_modelo);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grid, 1);
    layout->addWidget(navegacion());

    // A click shows the row, as a step to it would: the record deleted is
    // always the one in the box.
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirFila(i.row()); });

    Utilidades::Centrar_Formulario(*this);
    Llenar_datagrip();
}

void Form_vacunas::Llenar_datagrip()
{
    // The new rows take the shared variable's place once they are read; a
    // failure keeps the rows there were.
    RecordsetPtr v;
    try {
        v = CatalogosDatos::releerVacunas();
    } catch (const DbError &e) {
        fallo(e);
        v = CatalogosDatos::vacunas();
    }
    m_modelo->limpiarColumnas();
    m_modelo->bind(v);
    m_modelo->setColumna(1, QStringLiteral(" vacunas "));
    ModeloGrid::setAncho(*m_grid, 1, 5000);
}

QList<QWidget *> Form_vacunas::requeridosVacios() const
{
    if (claveGuardar().isEmpty())
        return {caja(0)};
    return {};
}

void Form_vacunas::agregarFila(Recordset &r)
{
    r.setField(QStringLiteral("vacuna"), claveGuardar());
}

void Form_vacunas::mostrarFila(const Recordset &r)
{
    ponerTexto(0, textoCampo(r.field(QStringLiteral("vacuna"))));
    // The grid's selection is the recordset's current row.
    if (m_modelo->recordset() == recordset())
        m_grid->selectRow(r.position());
}

void Form_vacunas::elegirFila(int row)
{
    RecordsetPtr lista = m_modelo->recordset();
    if (!lista || !lista->isOpen() || row < 0 || row >= lista->recordCount())
        return;
    try {
        if (lista == recordset()) {
            lista->moveTo(row);
            Desbloqueo();
            Mostrar();
        }
    } catch (const DbError &e) {
        falloAlMover(e);
    }
}
