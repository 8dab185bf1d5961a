/*
 * Lists procedures in a paged grid and emits the number of the one clicked. The whole list, both
 * filter boxes and refrescar all go through listar, which remembers the request, reads into the
 * model and then applies the column formats. The caller's Formatos decides which columns are read
 * and how they look after a whole or a filtered list.
 */
#include "Busqueda_Procedimiento.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "LecturasBusqueda.h"
#include "Mensajes.h"
#include "ModeloPaginas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

Busqueda_Procedimiento::Formatos Busqueda_Procedimiento::deDocumento(bool soloNombre)
{
    using FormatoGrid::derecha;
    Formatos f;
    f.titulo = QStringLiteral("BUSQUEDA DE PROCEDIMIENTOS");
    f.columnas = ::Procedimientos::Columnas::Panel;
    f.todos = {{0, QStringLiteral("NºProcedimiento"), -1, {}},
               {1, QStringLiteral("Procedimiento"), -1, {}},
               {2, QStringLiteral("SUBTOTAL"), 1000, derecha},
               {3, QStringLiteral("IVA"), 1200, derecha},
               {4, QStringLiteral("TOTAL"), 1000, derecha}};
    // A filtered list reads the same five columns as the whole one, so the three amounts still
    // need entries here, with an empty caption and width 0.
    if (soloNombre)
        f.filtro = {{0, QStringLiteral("NºProcedimiento"), -1, {}},
                    {1, QStringLiteral("Procedimiento"), 5000, {}},
                    {2, QString(), 0, {}},
                    {3, QString(), 0, {}},
                    {4, QString(), 0, {}}};
    return f;
}

// The base class is initialised before m_formatos, so the title is read before formatos is moved
// from.
Busqueda_Procedimiento::Busqueda_Procedimiento(Formatos formatos, QWidget *parent)
    : Guarded(formatos.titulo, parent), m_formatos(std::move(formatos))
{
    setObjectName(QStringLiteral("Frame_Procedimientos"));
    setAutoFillBackground(true);
    auto *nombre = new QLabel(QStringLiteral("Nombre del Procedimiento"), this);
    nombre->setGeometry(10, 26, 170, 18);
    Text_NProcedimiento = new QLineEdit(this);
    Text_NProcedimiento->setObjectName(QStringLiteral("Text_NProcedimiento"));
    Text_NProcedimiento->setGeometry(180, 24, 220, 24);
    auto *numero = new QLabel(QStringLiteral("Nº de Procedimiento"), this);
    numero->setGeometry(10, 56, 170, 18);
    Text_Nu_Procedimiento = new QLineEdit(this);
    Text_Nu_Procedimiento->setObjectName(QStringLiteral("Text_Nu_Procedimiento"));
    Cajas::sinColumna(Text_NProcedimiento); // words and a number searched for
    Cajas::sinColumna(Text_Nu_Procedimiento);
    Text_Nu_Procedimiento->setGeometry(180, 54, 100, 24);
    Command11 = new QPushButton(QStringLiteral("X"), this);
    Command11->setObjectName(QStringLiteral("Command11"));
    m_modelo = new ModeloPaginas(this);
    DataGrid_Procedimientos =
        Busquedas::nuevaReja(this, QStringLiteral("DataGrid_Procedimientos"), m_modelo);
    // resizeEvent places Command11 and the grid through their pointers, so both are created before
    // the panel gets its size.
    resize(545, 409);

    // Each box filters alone: the other box's text plays no part.
    connect(Text_NProcedimiento, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Emptying the box also comes through here: it runs this filter with the pattern for an
        // empty text and keeps the filter's format, unlike mostrarTodos.
        listar(LecturasBusqueda::Procedimientos::PorNombre, Cajas::patronContiene(t),
               m_formatos.filtro.isEmpty() ? m_formatos.todos : m_formatos.filtro);
    });
    connect(Text_Nu_Procedimiento, &QLineEdit::textChanged, this, [this](const QString &t) {
        listar(LecturasBusqueda::Procedimientos::PorNumero, Cajas::patronContiene(t),
               m_formatos.filtro.isEmpty() ? m_formatos.todos : m_formatos.filtro);
    });
    connect(DataGrid_Procedimientos, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // The key belongs to the row rather than to the clicked cell; a row with a null key emits
        // nothing.
        const QVariant clave = m_modelo->claveDeFila(i);
        if (!clave.isNull())
            emit elegido(Conversiones::enteroInicial(RecordsetModel::cellText(clave)));
    });
    // The panel is only hidden, so its list, filter texts and last request are still there when it
    // is shown again.
    connect(Command11, &QPushButton::clicked, this, &QWidget::hide);
}

void Busqueda_Procedimiento::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    Command11->setGeometry(width() - 34, 8, 24, 22);
    // At 545 by 409 the grid is 525 by 313, starting below the two search rows and ending 10
    // pixels above the bottom.
    DataGrid_Procedimientos->setGeometry(10, 86, width() - 20, height() - 96);
}

void Busqueda_Procedimiento::mostrarTodos()
{
    listar(LecturasBusqueda::Procedimientos::Todos, QString(), m_formatos.todos);
}

void Busqueda_Procedimiento::refrescar()
{
    // Before any other list has been asked for, the members' initial values make this the whole
    // list with an empty format.
    listar(m_cuales, m_patron, m_formato);
}

void Busqueda_Procedimiento::listar(LecturasBusqueda::Procedimientos cuales, const QString &patron,
                                    const QList<FormatoColumna> &formato)
{
    // The request is stored before the read, so after a failure refrescar tries the same list
    // again.
    m_cuales = cuales;
    m_patron = patron;
    m_formato = formato;
    try {
        LecturasBusqueda::procedimientos(*m_modelo, m_formatos.columnas, cuales, patron);
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("La búsqueda no se pudo hacer"), e);
    }
    // This runs after a failed read too, because the error is shown above and goes no further.
    FormatoGrid::aplicar(*m_modelo, *DataGrid_Procedimientos, formato);
}
