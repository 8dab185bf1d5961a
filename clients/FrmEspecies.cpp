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

FrmEspecies::FrmEspecies(QWidget *parent) : Formulario_Registro(Tipo::Compacto, parent)
{
    setWindowTitle(QStringLiteral("Especies"));
    fijarTamano(9000, 6600);

    QWidget *f = crearMarcoDatos(QStringLiteral("Frame1"), 0, 360, 9000, 5400);
    using R = Boton_Imagen::Relieve;
    int x = 10;
    for (auto [name, icon] : {std::pair{"Nuevo", QStyle::SP_FileIcon},
                              {"Buscar", QStyle::SP_FileDialogContentsView},
                              {"Eliminar", QStyle::SP_TrashIcon},
                              {"Salir", QStyle::SP_DialogCloseButton}}) {
        crearBoton(f, QString::fromLatin1(name), QString(), R::Ninguno, style()->standardIcon(icon))
            ->setGeometry(x, 8, 48, 44);
        x += 56;
    }
    FabricaControles::etiqueta(f, {}, QStringLiteral("Especie"), QPoint(10, 75));
    NombreEspecie_T = agregarLinea(f, QStringLiteral("NombreEspecie_T"), 30);
    NombreEspecie_T->setGeometry(100, 72, 250, 22);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Descripción"), QPoint(10, 105));
    DescripcionEspecie_T = agregarTexto(f, QStringLiteral("DescripcionEspecie_T"), 450);
    DescripcionEspecie_T->setGeometry(100, 102, 400, 120);
    Boton_Imagen *botonGuardar = crearBoton(f, QStringLiteral("Guardar_Especie"), QString(),
                                            R::Ninguno, QIcon(), QStringLiteral("Aceptar"));
    botonGuardar->setGeometry(100, 240, 90, 30);
    Boton_Imagen *image2 = crearBoton(f, QStringLiteral("Image2"), QString(), R::Ninguno, QIcon(),
                                      QStringLiteral("Cancelar"));
    image2->setGeometry(200, 240, 90, 30);

    connect(findChild<Boton_Imagen *>(QStringLiteral("Nuevo")), &Boton_Imagen::clicked, this,
            [this] {
                Limpiar();
                Modo = 0;
                m_elegida.reset();
            });
    connect(findChild<Boton_Imagen *>(QStringLiteral("Buscar")), &Boton_Imagen::clicked, this,
            [this] { entrarBusqueda(); });
    connect(findChild<Boton_Imagen *>(QStringLiteral("Eliminar")), &Boton_Imagen::clicked, this,
            [this] { eliminar(); });
    connect(findChild<Boton_Imagen *>(QStringLiteral("Salir")), &Boton_Imagen::clicked, this,
            [this] { cerrarVentana(); });
    connect(botonGuardar, &Boton_Imagen::clicked, this, [this] { guardar(); });
    connect(image2, &Boton_Imagen::clicked, this, [this] { Limpiar(); }); // the mode stays

    QWidget *b =
        crearMarcoBusqueda(QStringLiteral("Frame2"), QStringLiteral("Image4"), 0, 6600, 9000, 5400);
    Boton_Imagen *image3 = crearBoton(b, QStringLiteral("Image3"), QString(), R::Ninguno, QIcon(),
                                      QStringLiteral("Aceptar"));
    image3->setGeometry(10, b->height() - 44, 90, 30); // it has no action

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
