#include "Form_recomendaciones.h"
#include "CatalogosDatos.h"

#include "DbError.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "PestanaLista.h"
#include "Utilidades.h"
#include "WindowRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Modulo_Abrir;

namespace {

DescripcionRegistro descripcionVentana()
{
    using E = DescripcionRegistro::Estado;
    return {.tabla = QStringLiteral("recomendaciones"),
            .columnaClave = QStringLiteral("recomendacion"),
            .columnasIdentidad = {QStringLiteral("id_recomendacion")},
            .preguntaBuscar = QStringLiteral("Ingrese el nombre de la recomendación a buscar "),
            .mensajeNoEncontrado = QStringLiteral("El registro no se encuentra "),
            .mensajeDuplicado = QStringLiteral("La recomendación ya exíste en otro registro"),
            .revisarAlModificar = true,
            // After a change the search is offered again and there is nothing
            // to cancel, whatever state the change was made from.
            .botones = {{DescripcionRegistro::Momento::Modificado,
                         {E::Igual, E::Off, E::Igual, E::On, E::Igual, E::Off, E::Igual}}}};
}

} // namespace

Form_recomendaciones::Form_recomendaciones(QWidget *parent)
    : Formulario_Maestro(descripcionVentana(), parent)
{
    setWindowTitle(QStringLiteral("RECOMENDACIONES"));
    resize(737, 488); // 11,055 x 7,320 twips
    WindowRegistry::sizeIsInnerArea(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barra());
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(m_tabs, 1);
    layout->addWidget(navegacion());

    auto *datos = new QWidget(m_tabs);
    auto *g = new QGridLayout(datos);
    QLineEdit *nombre = agregarLinea(45);
    QPlainTextEdit *texto = agregarTexto(1500, false);
    limitarCajas(QStringLiteral("recomendaciones"),
                 {QStringLiteral("recomendacion"), QStringLiteral("descripcion")});
    g->addWidget(new QLabel(QStringLiteral("Nombre de la Recomendación:"), datos), 0, 0);
    g->addWidget(nombre, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Recomendación:"), datos), 1, 0, Qt::AlignTop);
    g->addWidget(texto, 1, 1);
    m_tabs->addTab(datos, QStringLiteral("DATOS"));

    m_lista = new PestanaLista(m_tabs);
    m_tabs->addTab(m_lista, QStringLiteral("LISTA"));
    connect(m_lista->palabra(), &QLineEdit::textChanged, this, &Form_recomendaciones::llenarLista);
    connect(m_lista, &PestanaLista::filaElegida, this, &Form_recomendaciones::elegirFila);

    Utilidades::Centrar_Formulario(*this);
    try {
        Abrir(QStringLiteral("recomendaciones"));
    } catch (const DbError &e) {
        fallo(e);
    }
    llenarLista(QString());
}

void Form_recomendaciones::llenarLista(const QString &palabra)
{
    try {
        m_lista->llenar(CatalogosDatos::recomendaciones(palabra));
    } catch (const DbError &e) {
        fallo(e);
    }
    m_lista->modelo()->setColumna(0, QStringLiteral(" CODIGO "), Qt::AlignCenter);
    m_lista->modelo()->setColumna(1, QStringLiteral(" NOMBRE DE LA RECOMENDACION "));
    m_lista->modelo()->setColumna(2, QStringLiteral(" DESCRIPCION "));
    ModeloGrid::setAncho(*m_lista->grid(), 0, 800);
    ModeloGrid::setAncho(*m_lista->grid(), 1, 3000);
    ModeloGrid::setAncho(*m_lista->grid(), 2, 5000);
}

void Form_recomendaciones::elegirFila(int row)
{
    const std::optional<QVariant> codigo =
        m_lista->valorDeFila(row, QStringLiteral("id_recomendacion"));
    if (codigo && elegirCodigo(*codigo, QStringLiteral("El número del código no existe")))
        m_tabs->setCurrentIndex(0);
}

QList<QWidget *> Form_recomendaciones::requeridosVacios() const
{
    QList<QWidget *> vacios;
    for (int i = 0; i < 2; ++i)
        if (texto(i).isEmpty())
            vacios << caja(i);
    return vacios;
}

void Form_recomendaciones::agregarFila(Recordset &r)
{
    r.setField(QStringLiteral("recomendacion"), texto(0));
    r.setField(QStringLiteral("descripcion"), texto(1));
}

void Form_recomendaciones::mostrarFila(const Recordset &r)
{
    ponerTexto(0, textoCampo(r.field(QStringLiteral("recomendacion"))));
    ponerTexto(1, textoCampo(r.field(QStringLiteral("descripcion"))));
}

void Form_recomendaciones::despuesDeEliminar()
{
    Abrir(QStringLiteral("recomendaciones"));
}
