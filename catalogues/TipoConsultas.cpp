#include "TipoConsultas.h"
#include "CatalogosDatos.h"
#include "Compartidos.h"

#include "Banner.h"
#include "Busquedas.h"
#include "FabricaControles.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

TipoConsultas::TipoConsultas(QWidget *parent)
    : Formulario_Registro(Tipo::Compacto, QStringLiteral("los tipos de consulta"), parent)
{
    setWindowTitle(QStringLiteral("Tipo de Consultas"));
    fijarTamano(9000, 6600);

    QWidget *f = crearMarcoDatos(QStringLiteral("Frame1"), 0, 360, 9000, 5400);
    using R = Boton_Imagen::Relieve;
    const QSize imagen(32, 32);
    FabricaControles::filaDeBotones(
        f, R::Completo, QRect(10, 8, 48, 44), 56, imagen,
        {{"Buscar", QStyle::SP_FileDialogContentsView, [this] { entrarBusqueda(); }},
         {"Eliminar", QStyle::SP_TrashIcon, [this] { eliminar(); }},
         {"Nuevo", QStyle::SP_FileIcon,
          [this] {
              Limpiar();
              Modo = 0;
              m_elegido.reset();
          }},
         {"Salir", QStyle::SP_DialogCloseButton, [this] { cerrarVentana(); }}});
    FabricaControles::etiqueta(f, {}, QStringLiteral("Nombre"), QPoint(10, 75));
    NombreRaza_T = agregarLinea(f, QStringLiteral("NombreRaza_T"), 45);
    NombreRaza_T->setGeometry(100, 72, 300, 22);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Descripción"), QPoint(10, 105));
    DescripcionRaza_T = agregarLinea(f, QStringLiteral("DescripcionRaza_T"), 45);
    DescripcionRaza_T->setGeometry(100, 102, 400, 22);
    connect(FabricaControles::botonImagen(f, QStringLiteral("Guardar_raza"), {}, R::Ninguno,
                                          QStringLiteral("Aceptar"), QRect(100, 240, 90, 30), true,
                                          imagen),
            &Boton_Imagen::clicked, this, [this] { guardar(); });
    connect(FabricaControles::botonImagen(f, QStringLiteral("Image2"), {}, R::Completo,
                                          QStringLiteral("Cancelar"), QRect(200, 240, 90, 30), true,
                                          imagen),
            &Boton_Imagen::clicked, this, [this] { Limpiar(); }); // the mode stays

    QWidget *b =
        crearMarcoBusqueda(QStringLiteral("Frame2"), QStringLiteral("Image4"), 0, 6600, 9000, 5400);
    // "Aceptar" picks the grid's current row, as a click on it does.
    Busquedas::elegirConBoton(FabricaControles::botonImagen(b, QStringLiteral("Image3"), {},
                                                            R::Ninguno, QStringLiteral("Aceptar"),
                                                            QRect(10, b->height() - 44, 90, 30),
                                                            true, imagen),
                              RejaConsulta);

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
