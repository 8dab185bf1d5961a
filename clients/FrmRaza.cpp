#include "FrmRaza.h"
#include "ClientesDatos.h"
#include "Compartidos.h"

#include "Banner.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "Modulo_Abrir.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>

FrmRaza::FrmRaza(QWidget *parent)
    : Formulario_Registro(Tipo::Compacto, QStringLiteral("las razas"), parent)
{
    setWindowTitle(QStringLiteral("Razas"));
    fijarTamano(9000, 6600);

    QWidget *f = crearMarcoDatos(QStringLiteral("Frame1"), 0, 480, 9000, 5400);
    using R = Boton_Imagen::Relieve;
    const QSize imagen(32, 32);
    FabricaControles::filaDeBotones(
        f, R::Completo, QRect(10, 8, 48, 44), 56, imagen,
        {{"Nuevo", QStyle::SP_FileIcon, [this] { nuevo(); }},
         {"Buscar", QStyle::SP_FileDialogContentsView, [this] { entrarBusqueda(); }},
         {"Eliminar", QStyle::SP_TrashIcon, [this] { eliminar(); }},
         {"Salir", QStyle::SP_DialogCloseButton, [this] { cerrarVentana(); }}});
    FabricaControles::etiqueta(f, {}, QStringLiteral("Raza"), QPoint(10, 75));
    NombreRaza_T = agregarLinea(f, QStringLiteral("NombreRaza_T"), 30);
    NombreRaza_T->setGeometry(100, 72, 250, 22);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Especie"), QPoint(10, 105));
    Especie_text = FabricaControles::listaEditable(f, QStringLiteral("Especie_text"),
                                                   QRect(100, 102, 250, 22));
    Cajas::limitarAColumna(Especie_text, QStringLiteral("especies"), QStringLiteral("especie"));
    Especie_text->setEditText(QStringLiteral("Seleccione..."));
    Especie_text->setEnabled(false);
    Especie_text->installEventFilter(this);
    EntradaFoco::seguir();
    FabricaControles::etiqueta(f, {}, QStringLiteral("Descripción"), QPoint(10, 135));
    DescripcionRaza_T = agregarTexto(f, QStringLiteral("DescripcionRaza_T"), 450);
    DescripcionRaza_T->setGeometry(100, 132, 400, 110);

    Guardar_raza = FabricaControles::botonImagen(
        f, QStringLiteral("Guardar_raza"), QStringLiteral("Guardar "), R::Ninguno,
        QStringLiteral("Guardar"), QRect(100, 255, 90, 30), false, imagen);
    bton_modificar = FabricaControles::botonImagen(
        f, QStringLiteral("bton_modificar"), QStringLiteral("Modificar"), R::Ninguno,
        QStringLiteral("Modificar"), QRect(200, 255, 90, 30), false, imagen);
    Boton_Imagen *cancelar = FabricaControles::botonImagen(
        f, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), R::Ninguno,
        QStringLiteral("Cancelar"), QRect(300, 255, 90, 30), true, imagen);
    connect(Guardar_raza, &Boton_Imagen::clicked, this, [this] { guardar(); });
    connect(bton_modificar, &Boton_Imagen::clicked, this, [this] { modificar(); });
    connect(cancelar, &Boton_Imagen::clicked, this, [this] { Limpiar(); });

    QWidget *b =
        crearMarcoBusqueda(QStringLiteral("Frame2"), QStringLiteral("Image4"), 0, 6600, 9000, 5400);
    // "Aceptar" picks the grid's current row, as a click on it does.
    Busquedas::elegirConBoton(FabricaControles::botonImagen(b, QStringLiteral("Image3"), {},
                                                            R::Ninguno, QStringLiteral("Aceptar"),
                                                            QRect(10, b->height() - 44, 90, 30),
                                                            true, imagen),
                              RejaConsulta);

    crearBanner(QStringLiteral("ShockwaveFlash"), QStringLiteral("razas.swf"))
        ->setGeometry(0, 0, 600, 30);
    // The breeds and species as the server holds them when the window opens
    // (read when first used).
    Modulo_Abrir::abrirAlUsar(QStringLiteral("razas"));
    Modulo_Abrir::abrirAlUsar(QStringLiteral("especies"));
    colocar(false);
}

QString FrmRaza::sentenciaListado() const
{
    return ClientesDatos::razas();
}

bool FrmRaza::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == Especie_text && event->type() == QEvent::FocusIn &&
        EntradaFoco::entra(Especie_text, event))
        llenarEspecies();
    return Formulario_Registro::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void FrmRaza::llenarEspecies()
{
    // Refilled with the species added since, keeping the one shown: entering
    // the list is no choice of another species.
    const QString elegida = Especie_text->currentText();
    Especie_text->clear();
    Recordset &r = *Compartidos::especies();
    if (r.isOpen() && r.recordCount() > 0) {
        for (r.moveFirst(); !r.eof(); r.moveNext())
            Especie_text->addItem(r.field(QStringLiteral("especie")).toString());
        r.moveFirst();
    }
    Especie_text->setCurrentIndex(Especie_text->findText(elegida, Qt::MatchExactly));
    Especie_text->setEditText(elegida);
}

QVariant FrmRaza::especieElegida() const
{
    Recordset &r = *Compartidos::especies();
    if (!localizar(r, QStringLiteral("especie"), Especie_text->currentText()))
        return QVariant();
    const QVariant id = r.field(QStringLiteral("idespeciepk"));
    r.moveFirst();
    return id;
}

bool FrmRaza::faltanRequeridos(const QString &nombre, const QVariant &especie) const
{
    // A breed without a species could never be chosen for an animal.
    if (!nombre.isEmpty() && !especie.isNull())
        return false;
    informar(QStringLiteral(
        "Ha ocurrido un error, debe completar al menos el campo del nombre de la raza"));
    return true;
}

void FrmRaza::nuevo()
{
    Limpiar();
    bton_modificar->setEnabled(false);
    Guardar_raza->setEnabled(true);
    Especie_text->setEnabled(true);
    m_elegida.reset();
}

void FrmRaza::guardar()
{
    const QString nombre = NombreRaza_T->text();
    const QVariant especie = especieElegida();
    if (faltanRequeridos(nombre, especie))
        return;
    if (localizar(*Compartidos::razas(), QStringLiteral("raza"), nombre)) {
        critico(QStringLiteral(" El nombre de la Raza ya existe"));
        return;
    }
    if (!confirmarGuardar())
        return;
    if (!agregarCampos(Compartidos::razas(),
                       {{QStringLiteral("raza"), nombre},
                        {QStringLiteral("descripcion"), DescripcionRaza_T->toPlainText()},
                        {QStringLiteral("idespeciepk"), especie}}))
        return;
    informar(QStringLiteral("Nueva Raza agregada"));
    Limpiar();
}

void FrmRaza::modificar()
{
    const QString nombre = NombreRaza_T->text();
    const QVariant especie = especieElegida();
    if (faltanRequeridos(nombre, especie))
        return;
    if (!m_elegida)
        return; // no breed picked since the last delete: nothing to write onto
    if (!confirmarModificar())
        return;
    if (!escribirPorClave(Compartidos::razas(), QStringLiteral("idrazapk"), *m_elegida,
                          {{QStringLiteral("raza"), nombre},
                           {QStringLiteral("descripcion"), DescripcionRaza_T->toPlainText()},
                           {QStringLiteral("idespeciepk"), especie}}))
        return;
    informar(QStringLiteral("Raza Modificada"));
    Limpiar(); // the breed stays picked
}

void FrmRaza::eliminar()
{
    if (!m_elegida || NombreRaza_T->text().isEmpty()) {
        sinSeleccionAviso();
        return;
    }
    if (!borrarPorClave(Compartidos::razas(), QStringLiteral("idrazapk"), *m_elegida))
        return;
    m_elegida.reset();
}

void FrmRaza::elegir(const QVariant &clave)
{
    Recordset &r = *Compartidos::razas();
    bool ok = false;
    const int id = clave.toInt(&ok);
    if (!ok || !localizar(r, QStringLiteral("idrazapk"), id))
        return;
    NombreRaza_T->setText(r.field(QStringLiteral("raza")).toString());
    DescripcionRaza_T->setPlainText(r.field(QStringLiteral("descripcion")).toString());
    const QVariant especie = r.field(QStringLiteral("idespeciepk"));
    Recordset &e = *Compartidos::especies();
    if (!especie.isNull() && localizar(e, QStringLiteral("idespeciepk"), especie)) {
        Especie_text->setEditText(e.field(QStringLiteral("especie")).toString());
        e.moveFirst();
    }
    salirBusqueda();
    bton_modificar->setEnabled(true);
    Guardar_raza->setEnabled(false);
    Especie_text->setEnabled(true);
    m_elegida = id;
}
