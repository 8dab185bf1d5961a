/*
 * Keeps the vacunas table with a single text box over a grid of its rows, with no way to change a
 * name. A step, a search or a click ends in mostrarFila, which fills the box and moves the grid's
 * selection to the same row. A click does not read the name from the grid: it takes the row's key
 * and has the base class look it up. Saving and deleting both reload the grid through
 * Llenar_datagrip.
 */
#include "Form_vacunas.h"
#include "CatalogosDatos.h"

#include "Busquedas.h"
#include "DbError.h"
#include "ModeloPaginas.h"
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
    // Each filled row keeps seven states although the bar has six buttons; the third, for
    // Modificar, stays Igual. Modificado is left empty because no change is made from this window.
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
    m_modelo = new ModeloPaginas(this);
    m_grid = Busquedas::nuevaReja(this, QStringLiteral("DataGrid1"), m_modelo);
    // One row at most can be marked, matching the single record in the box.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grid, 1);
    layout->addWidget(navegacion());

    // A click shows the row, as a step to it would: the record deleted is
    // always the one in the box.
    connect(m_grid, &QTableView::clicked, this, &Form_vacunas::elegirFila);

    Utilidades::Centrar_Formulario(*this);
    // Needs both the model and the grid, so it comes after they are made.
    Llenar_datagrip();
}

void Form_vacunas::Llenar_datagrip()
{
    // This runs again after each save and deletion, so the column settings are dropped first and
    // set anew below.
    m_modelo->limpiarColumnas();
    try {
        CatalogosDatos::vacunas(*m_modelo);
    } catch (const DbError &e) {
        fallo(e);
    }
    // Column 0 gets no caption or width here; the name is in column 1.
    m_modelo->setColumna(1, QStringLiteral(" vacunas "));
    ModeloGrid::setAncho(*m_grid, 1, 5000);
}

QList<QWidget *> Form_vacunas::requeridosVacios() const
{
    // The check uses the same value that agregarFila writes, so what passes here is what gets
    // stored.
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
    // The grid's selection is the row shown, among the rows it holds.
    const QVariant codigo = r.field(QStringLiteral("cod_vacuna"));
    // Cleared first, so a vaccine that is not among the loaded rows leaves nothing marked instead
    // of the previous row.
    m_grid->clearSelection();
    for (int fila = 0; fila < m_modelo->rowCount(); ++fila) {
        const QVariant c = m_modelo->claveDeFila(m_modelo->index(fila, 0));
        // A null key converts to 0 and could match a code that also converts to 0, hence the null
        // test. Comparing as numbers lets the two values differ in type, such as int and
        // qlonglong.
        if (!c.isNull() && c.toLongLong() == codigo.toLongLong()) {
            // Selecting from code does not emit clicked, so this does not lead back into
            // elegirFila.
            m_grid->selectRow(fila);
            break;
        }
    }
}

void Form_vacunas::elegirFila(const QModelIndex &index)
{
    // The vaccine of the row's number as the server holds it now.
    const QVariant codigo = m_modelo->claveDeFila(index);
    // A row without a key is ignored, and the record shown stays.
    if (!codigo.isNull())
        elegirCodigo(codigo, descripcion().mensajeNoEncontrado);
}
