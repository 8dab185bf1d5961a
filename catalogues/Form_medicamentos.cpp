/*
 * Keeps the medicamentos table through a form tab and a list tab. The constructor makes the text
 * boxes as name, indication, quantity, and the indexes 0, 1 and 2 used for reading and filling
 * them follow that order. The presentation is shown by name but stored by number:
 * buscarReferencias turns the chosen name into m_idPresentacion, which requeridosVacios and
 * agregarFila then read, so it has to run before them. A click in the list, once its code is
 * found, brings the form tab to the front.
 */
#include "Form_medicamentos.h"
#include "CatalogosDatos.h"
#include "FabricaControles.h"

#include "DbError.h"
#include "ListaCatalogo.h"
#include "ModeloGrid.h"
#include "PestanaLista.h"
#include "Utilidades.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

DescripcionRegistro descripcionVentana()
{
    return {.tabla = QStringLiteral("medicamentos"),
            .columnaClave = QStringLiteral("medicamento"),
            .columnasIdentidad = {QStringLiteral("id_medicamento")},
            .preguntaBuscar = QStringLiteral("Ingrese el nombre del medicamento a buscar "),
            .mensajeNoEncontrado = QStringLiteral("El número del código no existe"),
            .mensajeDuplicado = QStringLiteral(" El medicamento ya exíste en otro registro"),
            .revisarAlModificar = true};
}

} // namespace

Form_medicamentos::Form_medicamentos(QWidget *parent)
    : Formulario_Maestro(descripcionVentana(), parent)
{
    setWindowTitle(QStringLiteral("Medicamentos"));
    resize(820, 430);

    m_tabs = enPestanas([this](QWidget *datos, QGridLayout *g) {
        using FabricaControles::etiqueta;
        // The order of these calls sets the box indexes, not the place in the grid: the quantity
        // is index 2 although it sits on grid row 3. Swapping two calls would send values to the
        // wrong columns in agregarFila and mostrarFila.
        QLineEdit *nombre = agregarLinea(45);
        QPlainTextEdit *indicacion = agregarTexto(255, true);
        QLineEdit *cantidad = agregarLinea(45);
        limitarCajas(QStringLiteral("medicamentos"),
                     {QStringLiteral("medicamento"), QStringLiteral("indicacion"),
                      QStringLiteral("cantidad")});
        m_presentacion = new QComboBox(datos);
        m_presentacion->setObjectName(QStringLiteral("Combo_presentacion"));
        // Only the list's entries can be chosen: a typed name that matches no
        // presentation would leave the medication without one.
        m_presentacion->setEditable(false);
        agregarCombo(m_presentacion);
        g->addWidget(etiqueta(datos, {}, QStringLiteral("Medicamento")), 0, 0);
        g->addWidget(nombre, 0, 1);
        g->addWidget(etiqueta(datos, {}, QStringLiteral("Indicacion")), 1, 0, Qt::AlignTop);
        g->addWidget(indicacion, 1, 1);
        g->addWidget(etiqueta(datos, {}, QStringLiteral("Presentación")), 2, 0);
        g->addWidget(m_presentacion, 2, 1);
        g->addWidget(etiqueta(datos, {}, QStringLiteral("Cantidad")), 3, 0);
        g->addWidget(cantidad, 3, 1);
    });

    // The list page takes m_tabs as its parent, so the tabs must already exist.
    m_lista = new PestanaLista(m_tabs, QStringLiteral("id_medicamento"));
    connect(m_lista->palabra(), &QLineEdit::textChanged, this, &Form_medicamentos::llenarLista);
    // A code that cannot be shown leaves the list in front.
    connect(m_lista, &PestanaLista::codigoElegido, this, [this](const QVariant &codigo) {
        if (elegirCodigo(codigo, QStringLiteral("El número del código no existe")))
            m_tabs->setCurrentIndex(0);
    });

    Utilidades::Centrar_Formulario(*this);
    // textChanged fires only when the word is edited, so the first fill is called by hand.
    llenarLista(QString());
    llenarPresentaciones();
}

void Form_medicamentos::llenarLista(const QString &palabra)
{
    try {
        CatalogosDatos::medicamentos(*m_lista->modelo(), palabra);
    } catch (const DbError &e) {
        fallo(e);
    }
    // Captions go by position, so they must match the order of the columns the query returns.
    // Widths are twips: at 15 to the pixel, 3000 is 200 pixels.
    m_lista->ponerColumnas({{" CODIGO ", 800, Qt::AlignCenter},
                            {" MEDICAMENTO", 3000},
                            {" INDICACION ", 5000},
                            {" PRESENTACION ", 3000},
                            {" CANTIDAD ", 1200, Qt::AlignCenter}});
}

void Form_medicamentos::llenarPresentaciones()
{
    // The choice shown stays chosen: entering the list without picking
    // another presentation keeps the medication's own.
    const QString elegida = m_presentacion->currentText();
    // Clearing also drops the current text, which is why it was read first.
    m_presentacion->clear();
    try {
        m_presentacion->addItems(ListaCatalogo::presentaciones.nombres());
    } catch (const DbError &e) {
        fallo(e);
    }
    // Adding items to an empty combo selects the first one, so the choice is always set again
    // here. With no earlier choice, or a name no longer in the list, the index is -1 and nothing
    // is chosen.
    m_presentacion->setCurrentIndex(elegida.isEmpty() ? -1 : m_presentacion->findText(elegida));
}

void Form_medicamentos::alEnfocar(QWidget *w)
{
    if (w == m_presentacion)
        llenarPresentaciones();
}

void Form_medicamentos::buscarReferencias()
{
    // Reset before the early return; otherwise an empty combo would keep the number found for an
    // earlier record.
    m_idPresentacion = QVariant();
    const QString nombre = m_presentacion->currentText();
    if (nombre.isEmpty())
        return;
    m_idPresentacion = ListaCatalogo::presentaciones.numero(nombre);
}

QList<QWidget *> Form_medicamentos::requeridosVacios() const
{
    // The name and the presentation are what the save needs; those two are painted.
    QList<QWidget *> vacios;
    if (texto(0).isEmpty())
        vacios << caja(0);
    // Tests the number found, not the text shown, so a name that matched no presentation counts as
    // missing too.
    if (m_idPresentacion.isNull())
        vacios << m_presentacion;
    return vacios;
}

void Form_medicamentos::agregarFila(Recordset &r)
{
    r.setField(QStringLiteral("medicamento"), texto(0));
    r.setField(QStringLiteral("indicacion"), texto(1));
    r.setField(QStringLiteral("id_presentacion"), m_idPresentacion);
    r.setField(QStringLiteral("cantidad"), texto(2));
}

void Form_medicamentos::mostrarFila(const Recordset &r)
{
    ponerTexto(0, textoCampo(r.field(QStringLiteral("medicamento"))));
    ponerTexto(1, textoCampo(r.field(QStringLiteral("indicacion"))));
    ponerTexto(2, textoCampo(r.field(QStringLiteral("cantidad"))));
    const QVariant id = r.field(QStringLiteral("id_presentacion"));
    // The names are loaded before the selection, since findText can only find an entry already in
    // the combo.
    llenarPresentaciones();
    if (const std::optional<ListaCatalogo::Fila> p = ListaCatalogo::presentaciones.fila(id))
        m_presentacion->setCurrentIndex(m_presentacion->findText(p->nombre));
}
