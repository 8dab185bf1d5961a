/*
 * Builds the species window on top of the shared catalogue form, which does the saving, deleting
 * and searching. This class supplies what differs: the two inputs, the listing, the way a picked
 * row fills the inputs, and a description of the table with its messages. The constructor creates
 * the controls first, then asks for a fresh snapshot and lays the window out.
 */
#include "FrmEspecies.h"
#include "ClientesDatos.h"

#include "Banner.h"
#include "Catalogos.h"
#include "FabricaControles.h"
#include "ListaCatalogo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

FrmEspecies::FrmEspecies(QWidget *parent)
    : Formulario_Catalogo(QStringLiteral("Especies"), QStringLiteral("las especies"), parent)
{
    using R = Boton_Imagen::Relieve;
    // The actions read m_elegido and the name when the button is pressed, not when the window is
    // built, so they work on the current pick.
    QWidget *f = crearMarcoCatalogo(
        360, R::Ninguno, Orden::NuevoPrimero, [this] { nuevoEnCatalogo(); },
        [this] { eliminarDeCatalogo(catalogo(), m_elegido, NombreEspecie_T->text()); });
    FabricaControles::etiqueta(f, {}, QStringLiteral("Especie"), QPoint(10, 75));
    NombreEspecie_T = agregarLinea(f, QStringLiteral("NombreEspecie_T"), 30);
    NombreEspecie_T->setGeometry(100, 72, 250, 22);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Descripción"), QPoint(10, 105));
    DescripcionEspecie_T = agregarTexto(f, QStringLiteral("DescripcionEspecie_T"), 450);
    DescripcionEspecie_T->setGeometry(100, 102, 400, 120);
    crearAceptarCancelar(f, QStringLiteral("Guardar_Especie"), R::Ninguno, [this] {
        guardarNombrado(
            catalogo(),
            QStringLiteral(
                "Ha ocurrido un error, debe completar al menos el campo del nombre de la especie"),
            NombreEspecie_T, DescripcionEspecie_T);
    });
    // Its "Aceptar" has no action.
    crearBusquedaCatalogo(false);

    crearBanner(QStringLiteral("ShockwaveFlash"), QStringLiteral("especies.swf"))
        ->setGeometry(0, 0, 600, 24);
    // The species as the server holds them when the window opens (read
    // when first used).
    ClientesDatos::releerEspecies();
    colocar(false);
}

void FrmEspecies::listar(ModeloPaginas &modelo) const
{
    ClientesDatos::especies(modelo);
}

// Looks the number up in the species list and lets the base form fill both inputs; its answer is
// passed on unchanged.
bool FrmEspecies::mostrarElegido(int numero)
{
    return mostrarNombrado(ListaCatalogo::especies.descrita(numero), NombreEspecie_T,
                           DescripcionEspecie_T);
}

Formulario_Registro::Catalogo FrmEspecies::catalogo() const
{
    // Filled by position, so the order must match the Catalogo structure: table, key column and
    // name column come before the messages.
    return {&Catalogos::especies,
            QStringLiteral("especies"),
            QStringLiteral("idespeciepk"),
            QStringLiteral("especie"),
            QStringLiteral("Especie Modificada"),
            QStringLiteral(" El nombre de la especie ya existe"),
            QStringLiteral("Nueva Especie agregada")};
}
