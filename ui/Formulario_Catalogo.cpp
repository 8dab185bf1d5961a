/*
 * Makes the frames of a catalogue window and carries the picked row from the search to the save.
 * elegir puts the row's number in m_elegido, guardarNombrado hands it to guardarEnCatalogo with
 * the boxes' texts, and nuevoEnCatalogo empties it, so the same save serves new and picked rows.
 * The constructor sets only the title and the size; the frames come from the three crear methods.
 */
#include "Formulario_Catalogo.h"

#include "Busquedas.h"
#include "FabricaControles.h"

#include <QTableView>

Formulario_Catalogo::Formulario_Catalogo(const QString &titulo, const QString &loQueLee,
                                         QWidget *parent)
    : Formulario_Registro(Tipo::Compacto, loQueLee, parent)
{
    setWindowTitle(titulo);
    fijarTamano(9000, 6600);
}

QWidget *Formulario_Catalogo::crearMarcoCatalogo(double arriba, Boton_Imagen::Relieve relieve,
                                                 Orden orden, const std::function<void()> &nuevo,
                                                 const std::function<void()> &eliminar)
{
    QWidget *f = crearMarcoDatos(QStringLiteral("Frame1"), 0, arriba, 9000, 5400);
    const FabricaControles::BotonDeFila bNuevo{"Nuevo", QStyle::SP_FileIcon, nuevo},
        bBuscar{"Buscar", QStyle::SP_FileDialogContentsView, [this] { entrarBusqueda(); }},
        bEliminar{"Eliminar", QStyle::SP_TrashIcon, eliminar},
        bSalir{"Salir", QStyle::SP_DialogCloseButton, [this] { cerrarVentana(); }};
    const QRect primero(10, 8, 48, 44);
    if (orden == Orden::NuevoPrimero)
        FabricaControles::filaDeBotones(f, relieve, primero, 56, imagen(),
                                        {bNuevo, bBuscar, bEliminar, bSalir});
    else
        FabricaControles::filaDeBotones(f, relieve, primero, 56, imagen(),
                                        {bBuscar, bEliminar, bNuevo, bSalir});
    return f;
}

void Formulario_Catalogo::crearAceptarCancelar(QWidget *marco, const QString &aceptar,
                                               Boton_Imagen::Relieve relieveCancelar,
                                               const std::function<void()> &guardar)
{
    connect(FabricaControles::botonImagen(marco, aceptar, {}, Boton_Imagen::Relieve::Ninguno,
                                          QStringLiteral("Aceptar"), QRect(100, 240, 90, 30), true,
                                          imagen()),
            &Boton_Imagen::clicked, this, guardar);
    connect(FabricaControles::botonImagen(marco, QStringLiteral("Image2"), {}, relieveCancelar,
                                          QStringLiteral("Cancelar"), QRect(200, 240, 90, 30), true,
                                          imagen()),
            &Boton_Imagen::clicked, this, [this] { Limpiar(); });
}

void Formulario_Catalogo::crearBusquedaCatalogo(bool elige)
{
    // The top at 6600 twips equals the window's height, so the frame starts just below the visible
    // part.
    QWidget *b =
        crearMarcoBusqueda(QStringLiteral("Frame2"), QStringLiteral("Image4"), 0, 6600, 9000, 5400);
    // The button is 30 pixels high and starts 44 above the frame's bottom, which leaves 14 below
    // it.
    Boton_Imagen *aceptar = FabricaControles::botonImagen(
        b, QStringLiteral("Image3"), {}, Boton_Imagen::Relieve::Ninguno, QStringLiteral("Aceptar"),
        QRect(10, b->height() - 44, 90, 30), true, imagen());
    if (elige)
        Busquedas::elegirConBoton(aceptar, RejaConsulta);
}

void Formulario_Catalogo::nuevoEnCatalogo()
{
    // Limpiar runs first, so the mode and the pick set after it hold whatever it does to them.
    Limpiar();
    Modo = 0;
    m_elegido.reset();
}

void Formulario_Catalogo::guardarNombrado(const Catalogo &c, const QString &faltaNombre,
                                          const QWidget *nombre, const QWidget *descripcion)
{
    const QString n = texto(nombre);
    // An empty name stops here, before anything is written, and the boxes and the pick stay as
    // they are.
    if (n.isEmpty()) {
        informar(faltaNombre);
        return;
    }
    // An empty m_elegido means that no row is picked; otherwise it holds the number of the row on
    // show.
    guardarEnCatalogo(c, m_elegido, n,
                      {{c.columnaNombre, n}, {QStringLiteral("descripcion"), texto(descripcion)}});
}

void Formulario_Catalogo::elegir(const QVariant &clave)
{
    bool ok = false;
    const int numero = clave.toInt(&ok);
    // The order of the test matters: "A12" gives ok = false and mostrarElegido is not called with
    // the 0 that toInt returns. On either failure the search stays open and the earlier pick is
    // kept.
    if (!ok || !mostrarElegido(numero))
        return;
    salirBusqueda();
    // Set before alElegir, so that a member's own alElegir already finds the new number.
    m_elegido = numero;
    alElegir();
}
