#include "FrmEspecies.h"
#include "ClientesDatos.h"
#include "Compartidos.h"

#include "Banner.h"
#include "DbError.h"
#include "FabricaControles.h"
#include "Modulo_Abrir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>

FrmEspecies::FrmEspecies(QWidget *parent)
    : Formulario_Registro(Tipo::Compacto, QStringLiteral("las especies"), parent)
{
    setWindowTitle(QStringLiteral("Especies"));
    fijarTamano(9000, 6600);

    QWidget *f = crearMarcoDatos(QStringLiteral("Frame1"), 0, 360, 9000, 5400);
    using R = Boton_Imagen::Relieve;
    const QSize imagen(32, 32);
    FabricaControles::filaDeBotones(
        f, R::Ninguno, QRect(10, 8, 48, 44), 56, imagen,
        {{"Nuevo", QStyle::SP_FileIcon,
          [this] {
              Limpiar();
              Modo = 0;
              m_elegida.reset();
          }},
         {"Buscar", QStyle::SP_FileDialogContentsView, [this] { entrarBusqueda(); }},
         {"Eliminar", QStyle::SP_TrashIcon, [this] { eliminar(); }},
         {"Salir", QStyle::SP_DialogCloseButton, [this] { cerrarVentana(); }}});
    FabricaControles::etiqueta(f, {}, QStringLiteral("Especie"), QPoint(10, 75));
    NombreEspecie_T = agregarLinea(f, QStringLiteral("NombreEspecie_T"), 30);
    NombreEspecie_T->setGeometry(100, 72, 250, 22);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Descripción"), QPoint(10, 105));
    DescripcionEspecie_T = agregarTexto(f, QStringLiteral("DescripcionEspecie_T"), 450);
    DescripcionEspecie_T->setGeometry(100, 102, 400, 120);
    connect(FabricaControles::botonImagen(f, QStringLiteral("Guardar_Especie"), {}, R::Ninguno,
                                          QStringLiteral("Aceptar"), QRect(100, 240, 90, 30), true,
                                          imagen),
            &Boton_Imagen::clicked, this, [this] { guardar(); });
    connect(FabricaControles::botonImagen(f, QStringLiteral("Image2"), {}, R::Ninguno,
                                          QStringLiteral("Cancelar"), QRect(200, 240, 90, 30), true,
                                          imagen),
            &Boton_Imagen::clicked, this, [this] { Limpiar(); }); // the mode stays

    QWidget *b =
        crearMarcoBusqueda(QStringLiteral("Frame2"), QStringLiteral("Image4"), 0, 6600, 9000, 5400);
    // Its "Aceptar" has no action.
    FabricaControles::botonImagen(b, QStringLiteral("Image3"), {}, R::Ninguno,
                                  QStringLiteral("Aceptar"), QRect(10, b->height() - 44, 90, 30),
                                  true, imagen);

    crearBanner(QStringLiteral("ShockwaveFlash"), QStringLiteral("especies.swf"))
        ->setGeometry(0, 0, 600, 24);
    // The species as the server holds them when the window opens (read
    // when first used).
    Modulo_Abrir::abrirAlUsar(QStringLiteral("especies"));
    colocar(false);
}

QString FrmEspecies::sentenciaListado() const
{
    return ClientesDatos::especies();
}

void FrmEspecies::elegir(const QVariant &clave)
{
    Recordset &r = *Compartidos::especies();
    bool ok = false;
    const int id = clave.toInt(&ok);
    if (!ok || !localizar(r, QStringLiteral("idespeciepk"), id))
        return;
    NombreEspecie_T->setText(r.field(QStringLiteral("especie")).toString());
    DescripcionEspecie_T->setPlainText(r.field(QStringLiteral("descripcion")).toString());
    salirBusqueda();
    Modo = 1;
    m_elegida = id;
}

Formulario_Registro::Catalogo FrmEspecies::catalogo() const
{
    return {&Compartidos::especies,
            QStringLiteral("idespeciepk"),
            QStringLiteral("especie"),
            QStringLiteral("Especie Modificada"),
            QStringLiteral(" El nombre de la especie ya existe"),
            QStringLiteral("Nueva Especie agregada")};
}

void FrmEspecies::guardar()
{
    const QString nombre = NombreEspecie_T->text();
    if (nombre.isEmpty()) {
        informar(QStringLiteral(
            "Ha ocurrido un error, debe completar al menos el campo del nombre de la especie"));
        return;
    }
    const Campos campos{{QStringLiteral("especie"), nombre},
                        {QStringLiteral("descripcion"), DescripcionEspecie_T->toPlainText()}};
    guardarEnCatalogo(catalogo(), m_elegida, nombre, campos);
}

void FrmEspecies::eliminar()
{
    eliminarDeCatalogo(catalogo(), m_elegida, NombreEspecie_T->text());
}
