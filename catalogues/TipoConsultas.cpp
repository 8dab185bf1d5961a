/*
 * Builds the window that keeps the consultation types and connects it to the shared catalogue
 * form. The constructor lays out the search, the name and description boxes and their buttons;
 * afterwards listar fills the search grid and mostrarElegido copies a chosen entry into the two
 * boxes. Saving and deleting both work from the descriptor catalogo() builds, so table, key column
 * and messages are stated once.
 */
#include "TipoConsultas.h"
#include "CatalogosDatos.h"

#include "Banner.h"
#include "FabricaControles.h"
#include "ListaCatalogo.h"

#include <QLabel>
#include <QLineEdit>

TipoConsultas::TipoConsultas(QWidget *parent)
    : Formulario_Catalogo(QStringLiteral("Tipo de Consultas"),
                          QStringLiteral("los tipos de consulta"), parent)
{
    using R = Boton_Imagen::Relieve;
    // The lambdas read m_elegido and the name box when they run, not here: NombreRaza_T is still
    // unset at this point and gets its value a few lines below.
    QWidget *f = crearMarcoCatalogo(
        360, R::Completo, Orden::BuscarPrimero, [this] { nuevoEnCatalogo(); },
        [this] { eliminarDeCatalogo(catalogo(), m_elegido, NombreRaza_T->text()); });
    FabricaControles::etiqueta(f, {}, QStringLiteral("Nombre"), QPoint(10, 75));
    NombreRaza_T = agregarLinea(f, QStringLiteral("NombreRaza_T"), 45);
    NombreRaza_T->setGeometry(100, 72, 300, 22);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Descripción"), QPoint(10, 105));
    DescripcionRaza_T = agregarLinea(f, QStringLiteral("DescripcionRaza_T"), 45);
    DescripcionRaza_T->setGeometry(100, 102, 400, 22);
    crearAceptarCancelar(f, QStringLiteral("Guardar_raza"), R::Completo, [this] {
        guardarNombrado(catalogo(), QStringLiteral("Debe ingresar el nombre del tipo de consulta"),
                        NombreRaza_T, DescripcionRaza_T);
    });
    crearBusquedaCatalogo(true);

    crearBanner(QStringLiteral("ShockwaveFlash"), QStringLiteral("tipoconsultas.swf"))
        ->setGeometry(0, 0, 600, 24);
    colocar(false);
}

void TipoConsultas::listar(ModeloPaginas &modelo) const
{
    CatalogosDatos::tiposConsulta(modelo);
}

bool TipoConsultas::mostrarElegido(int numero)
{
    // descrita gives an optional, so a number that is not in the list reaches mostrarNombrado as
    // an empty value.
    return mostrarNombrado(ListaCatalogo::tiposConsulta.descrita(numero), NombreRaza_T,
                           DescripcionRaza_T);
}

Formulario_Registro::Catalogo TipoConsultas::catalogo() const
{
    // The values are matched by position, so two strings swapped here would still compile and show
    // up only as a wrong query or message.
    return {&CatalogosDatos::tiposConsultaDelRegistro,
            QStringLiteral("tipoconsultas"),
            QStringLiteral("id"),
            QStringLiteral("nombre"),
            QStringLiteral("Tipo de Consulta Modificado"),
            QStringLiteral(" El nombre del tipo de consulta ya existe"),
            QStringLiteral("Nuevo Tipo de Consulta agregada")};
}
