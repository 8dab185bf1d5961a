/*
 * Keeps the tiempos table, whose rows are told apart by the pair of code and wording instead of a
 * number. For that reason the steps, the change and the deletion are overridden here and go
 * through Catalogos and CatalogosDatos. A change or deletion names its row by identidadMostrada(),
 * and each save, change or deletion is followed by releerTiempos().
 */
#include "Form_tiempos.h"
#include "Catalogos.h"
#include "CatalogosDatos.h"

#include "Utilidades.h"
#include "WindowRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

DescripcionRegistro descripcionVentana()
{
    // Both columns form the identity, so the two values together are needed to point at a row.
    return {.tabla = QStringLiteral("tiempos"),
            .columnaClave = QStringLiteral("tiempo"),
            .columnasIdentidad = {QStringLiteral("tiempo"), QStringLiteral("indicacion")},
            .preguntaBuscar = QStringLiteral("Ingrese el tiempo a buscar "),
            .mensajeNoEncontrado = QStringLiteral("El tiempo no existe"),
            .mensajeDuplicado = QStringLiteral(" El Tiempo ya exíste en otro registro")};
}

} // namespace

Form_tiempos::Form_tiempos(QWidget *parent) : Formulario_Maestro(descripcionVentana(), parent)
{
    setWindowTitle(QStringLiteral("TIEMPOS"));
    // At 15 twips to the pixel, 7,950 gives 530 and 3,975 gives 265.
    resize(530, 265); // 7,950 x 3,975 twips
    WindowRegistry::sizeIsInnerArea(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barra());
    auto *g = new QGridLayout;
    // Made first, so it is box 0; the wording is box 1. The methods below read and fill them by
    // those numbers.
    QLineEdit *tiempo = agregarLinea(45);
    QPlainTextEdit *indicacion = agregarTexto(255, true);
    limitarCajas(QStringLiteral("tiempos"),
                 {QStringLiteral("tiempo"), QStringLiteral("indicacion")});
    g->addWidget(new QLabel(QStringLiteral("Tiempo"), this), 0, 0);
    g->addWidget(tiempo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Indicación"), this), 1, 0, Qt::AlignTop);
    g->addWidget(indicacion, 1, 1);
    layout->addLayout(g, 1);
    layout->addWidget(navegacion());

    Utilidades::Centrar_Formulario(*this);
}

QList<QWidget *> Form_tiempos::requeridosVacios() const
{
    QList<QWidget *> vacios;
    for (int i = 0; i < 2; ++i)
        if (texto(i).isEmpty())
            vacios << caja(i);
    return vacios;
}

void Form_tiempos::agregarFila(Recordset &r)
{
    r.setField(QStringLiteral("tiempo"), texto(0));
    r.setField(QStringLiteral("indicacion"), texto(1));
}

void Form_tiempos::mostrarFila(const Recordset &r)
{
    ponerTexto(0, textoCampo(r.field(QStringLiteral("tiempo"))));
    ponerTexto(1, textoCampo(r.field(QStringLiteral("indicacion"))));
}

RecordsetPtr Form_tiempos::filaDelPaso(Paso paso) const
{
    // The first and last rows need no starting point, while the next and previous ones are sought
    // from lugar(). Without a default case, the compiler can warn when a new Paso is not handled.
    switch (paso) {
    case Paso::Primero:
        return Catalogos::primerTiempo();
    case Paso::Ultimo:
        return Catalogos::ultimoTiempo();
    case Paso::Proximo:
        return Catalogos::tiempoSiguiente(lugar());
    case Paso::Previo:
        return Catalogos::tiempoAnterior(lugar());
    }
    // Reached only by a value outside the four steps; the caller then gets a null pointer.
    return nullptr;
}

void Form_tiempos::modificarMostrado()
{
    // The boxes already hold the new values, so they cannot locate the row; the identity passed
    // first does that, and the two texts are what gets written.
    CatalogosDatos::modificarTiempo(identidadMostrada(), texto(0), texto(1));
}

void Form_tiempos::eliminarMostrado()
{
    CatalogosDatos::eliminarTiempo(identidadMostrada());
}

void Form_tiempos::despuesDeGuardar()
{
    CatalogosDatos::releerTiempos();
}
// The change was written past the shared recordset; the consultation reads
// the codes from it, so it is opened again.
void Form_tiempos::despuesDeModificar()
{
    CatalogosDatos::releerTiempos();
}
void Form_tiempos::despuesDeEliminar()
{
    CatalogosDatos::releerTiempos();
}
