#include "TipoConsultas.h"
#include "CatalogosDatos.h"
#include "Compartidos.h"

#include "Banner.h"
#include "DbError.h"
#include "FabricaControles.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

TipoConsultas::TipoConsultas(QWidget *parent) : Formulario_Registro(Tipo::Compacto, parent)
{
    setWindowTitle(QStringLiteral("Tipo de Consultas"));
    fijarTamano(9000, 6600);

    QWidget *f = crearMarcoDatos(QStringLiteral("Frame1"), 0, 360, 9000, 5400);
    using R = Boton_Imagen::Relieve;
    int x = 10;
    for (auto [name, icon] : {std::pair{"Buscar", QStyle::SP_FileDialogContentsView},
                              {"Eliminar", QStyle::SP_TrashIcon},
                              {"Nuevo", QStyle::SP_FileIcon},
                              {"Salir", QStyle::SP_DialogCloseButton}}) {
        crearBoton(f, QString::fromLatin1(name), QString(), R::Completo,
                   style()->standardIcon(icon))
            ->setGeometry(x, 8, 48, 44);
        x += 56;
    }
    FabricaControles::etiqueta(f, {}, QStringLiteral("Nombre"), QPoint(10, 75));
    NombreRaza_T = agregarLinea(f, QStringLiteral("NombreRaza_T"), 45);
    NombreRaza_T->setGeometry(100, 72, 300, 22);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Descripción"), QPoint(10, 105));
    DescripcionRaza_T = agregarLinea(f, QStringLiteral("DescripcionRaza_T"), 45);
    DescripcionRaza_T->setGeometry(100, 102, 400, 22);
    Boton_Imagen *guardarRaza = crearBoton(f, QStringLiteral("Guardar_raza"), QString(), R::Ninguno,
                                           QIcon(), QStringLiteral("Aceptar"));
    guardarRaza->setGeometry(100, 240, 90, 30);
    Boton_Imagen *image2 = crearBoton(f, QStringLiteral("Image2"), QString(), R::Completo, QIcon(),
                                      QStringLiteral("Cancelar"));
    image2->setGeometry(200, 240, 90, 30);

    connect(findChild<Boton_Imagen *>(QStringLiteral("Nuevo")), &Boton_Imagen::clicked, this,
            [this] {
                Limpiar();
                Modo = 0;
                m_elegido.reset();
            });
    connect(findChild<Boton_Imagen *>(QStringLiteral("Buscar")), &Boton_Imagen::clicked, this,
            [this] { entrarBusqueda(); });
    connect(findChild<Boton_Imagen *>(QStringLiteral("Eliminar")), &Boton_Imagen::clicked, this,
            [this] { eliminar(); });
    connect(findChild<Boton_Imagen *>(QStringLiteral("Salir")), &Boton_Imagen::clicked, this,
            [this] { cerrarVentana(); });
    connect(guardarRaza, &Boton_Imagen::clicked, this, [this] { guardar(); });
    connect(image2, &Boton_Imagen::clicked, this, [this] { Limpiar(); }); // the mode stays

    QWidget *b =
        crearMarcoBusqueda(QStringLiteral("Frame2"), QStringLiteral("Image4"), 0, 6600, 9000, 5400);
    Boton_Imagen *image3 = crearBoton(b, QStringLiteral("Image3"), QString(), R::Ninguno, QIcon(),
                                      QStringLiteral("Aceptar"));
    image3->setGeometry(10, b->height() - 44, 90, 30);
    // "Aceptar" picks the grid's current row, as a click on it does.
    connect(image3, &Boton_Imagen::clicked, this, [this] {
        const QVariant clave = claveElegida(RejaConsulta->currentIndex());
        if (clave.isNull())
            return;
        try {
            elegir(clave);
        } catch (const DbError &e) {
            fallo(e);
        }
    });

    crearBanner(QStringLiteral("ShockwaveFlash"), QStringLiteral("tipoconsultas.swf"))
        ->setGeometry(0, 0, 600, 24);
    colocar(false);
}

QString TipoConsultas::sentenciaListado() const
{
    return CatalogosDatos::tiposConsulta();
}

void TipoConsultas::elegir(const QVariant &clave)
{
    Recordset &r = *Compartidos::tipoConsultas();
    bool ok = false;
    const int id = clave.toInt(&ok);
    if (!ok || !localizar(r, QStringLiteral("id"), id))
        return;
    NombreRaza_T->setText(textoCampo(r.field(QStringLiteral("nombre"))));
    DescripcionRaza_T->setText(textoCampo(r.field(QStringLiteral("descripcion"))));
    salirBusqueda();
    Modo = 1;
    m_elegido = id;
}

Formulario_Registro::Catalogo TipoConsultas::catalogo() const
{
    return {&Compartidos::tipoConsultas,
            QStringLiteral("id"),
            QStringLiteral("nombre"),
            QStringLiteral("Tipo de Consulta Modificado"),
            QStringLiteral(" El nombre del tipo de consulta ya existe"),
            QStringLiteral("Nuevo Tipo de Consulta agregada")};
}

void TipoConsultas::guardar()
{
    const QString nombre = NombreRaza_T->text();
    if (nombre.isEmpty()) {
        informar(QStringLiteral("Debe ingresar el nombre del tipo de consulta"));
        return;
    }
    const Campos campos{{QStringLiteral("nombre"), nombre},
                        {QStringLiteral("descripcion"), DescripcionRaza_T->text()}};
    guardarEnCatalogo(catalogo(), m_elegido, nombre, campos);
}

void TipoConsultas::eliminar()
{
    eliminarDeCatalogo(catalogo(), m_elegido, NombreRaza_T->text());
}
