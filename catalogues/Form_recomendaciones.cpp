/*
 * Keeps the recomendaciones table, a short name and a longer text per row, on a form tab with a
 * list tab beside it. Box 0 is the name and box 1 the text, in the order the constructor makes
 * them; the required check, the save and the display all rely on those indexes. Typing in the
 * search box refills the list, and clicking a row asks the base class to show that code before the
 * form tab is raised.
 */
#include "Form_recomendaciones.h"
#include "CatalogosDatos.h"

#include "DbError.h"
#include "ModeloGrid.h"
#include "PestanaLista.h"
#include "Utilidades.h"
#include "WindowRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

DescripcionRegistro descripcionVentana()
{
    using E = DescripcionRegistro::Estado;
    // The seven button states follow the order Nuevo, Guardar, Modificar, Buscar, Eliminar,
    // Cancelar, Volver. After a change, then, Guardar and Cancelar are Off, Buscar is On and the
    // other four are Igual.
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
    // The conversion is 15 twips to the pixel: 11,055 / 15 = 737 and 7,320 / 15 = 488.
    resize(737, 488); // 11,055 x 7,320 twips
    WindowRegistry::sizeIsInnerArea(*this);

    m_tabs = enPestanas([this](QWidget *datos, QGridLayout *g) {
        QLineEdit *nombre = agregarLinea(45);
        QPlainTextEdit *texto = agregarTexto(1500, false);
        // The columns are named in the order the boxes were made, so a new box needs its column at
        // the same position.
        limitarCajas(QStringLiteral("recomendaciones"),
                     {QStringLiteral("recomendacion"), QStringLiteral("descripcion")});
        g->addWidget(new QLabel(QStringLiteral("Nombre de la Recomendación:"), datos), 0, 0);
        g->addWidget(nombre, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Recomendación:"), datos), 1, 0, Qt::AlignTop);
        g->addWidget(texto, 1, 1);
    });

    m_lista = new PestanaLista(m_tabs, QStringLiteral("id_recomendacion"));
    connect(m_lista->palabra(), &QLineEdit::textChanged, this, &Form_recomendaciones::llenarLista);
    connect(m_lista, &PestanaLista::codigoElegido, this, [this](const QVariant &codigo) {
        // The tab changes only when the code was found; after a failure the user stays on the
        // list.
        if (elegirCodigo(codigo, QStringLiteral("El número del código no existe")))
            m_tabs->setCurrentIndex(0);
    });

    Utilidades::Centrar_Formulario(*this);
    llenarLista(QString());
}

void Form_recomendaciones::llenarLista(const QString &palabra)
{
    try {
        CatalogosDatos::recomendaciones(*m_lista->modelo(), palabra);
    } catch (const DbError &e) {
        fallo(e);
    }
    // Set again after each fill, by position: code, name, description.
    m_lista->ponerColumnas({{" CODIGO ", 800, Qt::AlignCenter},
                            {" NOMBRE DE LA RECOMENDACION ", 3000},
                            {" DESCRIPCION ", 5000}});
}

QList<QWidget *> Form_recomendaciones::requeridosVacios() const
{
    QList<QWidget *> vacios;
    // Both boxes are required, and the empty ones are returned in box order, the name before the
    // text.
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
