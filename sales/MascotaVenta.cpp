/*
 * Puts an animal on the sale and makes its owner the customer, by two routes. facturar takes the
 * animal number left in the session and does everything in one step, price level included. The
 * search goes by stages: buscarMascotas fills the grid, elegirMascota keeps the picked animal's
 * number and its owner's key in members, and confirmarMascota uses them to write the buffers and
 * announce the owner. Results leave through the buffers and the signals, so the customer's fields
 * are not touched here.
 */
#include "MascotaVenta.h"

#include "Boton_Imagen.h"
#include "BuffersVenta.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Formulario_Documento.h"
#include "LecturasVenta.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "Module_variable.h"
#include "Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

// `buffers` is kept by reference and written to on later clicks, so it must outlive this object.
MascotaVenta::MascotaVenta(QWidget &ventana, Boton_Imagen *buscar, const BuffersVenta &buffers)
    : m_buffers(buffers)
{
    Frame_BuscarMascota = Formulario_Documento::crearMarco(
        &ventana, QStringLiteral("Frame_BuscarMascota"), QStringLiteral("BUSQUEDA DE LA MASCOTA"),
        200, 120, Twips::aPixeles(6495), Twips::aPixeles(5475));
    QWidget *mascota = Frame_BuscarMascota;
    Formulario_Documento::crearEtiqueta(mascota, QStringLiteral("Buscar por"), 10, 26, 90);
    Combo_buscamascotar_por =
        Formulario_Documento::crearLista(mascota, QStringLiteral("Combo_buscamascotar_por"),
                                         LecturasVenta::criteriosMascota(), 100, 24, 180);
    Formulario_Documento::crearEtiqueta(mascota, QStringLiteral(" Palabra clave"), 10, 56, 90);
    text_BuscarMascota = Formulario_Documento::crearLinea(
        mascota, QStringLiteral("text_BuscarMascota"), 100, 54, 200);
    Cajas::sinColumna(text_BuscarMascota); // a word searched for
    m_mascotas = new ModeloGrid(&ventana);
    DataGrid_mascota = Busquedas::nuevaReja(mascota, QStringLiteral("DataGrid_mascota"), m_mascotas,
                                            QRect(10, 86, mascota->width() - 20, 200));
    Formulario_Documento::crearEtiqueta(mascota, QStringLiteral("Mascota Seleccionada"), 10, 298,
                                        140);
    Text_Mascota_Seleccionada = Formulario_Documento::crearLinea(
        mascota, QStringLiteral("Text_Mascota_Seleccionada"), 150, 296, 180);
    // Filled by a pick in the grid only, so the name shown is one read from the server and not one
    // typed.
    Text_Mascota_Seleccionada->setReadOnly(true);
    Command5 = Formulario_Documento::crearBoton(mascota, QStringLiteral("Command5"), QString(), 340,
                                                290, 36, 36);
    Command5->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
    // Stays off until elegirMascota has read an animal, as confirming needs its number and its
    // owner's key.
    Command5->setEnabled(false);
    auto *image7 = Formulario_Documento::crearBoton(mascota, QStringLiteral("Image7"), QString(),
                                                    mascota->width() - 40, 10, 30, 30);
    image7->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Closing only hides the frame: the word, the rows found and the animal picked are still there
    // when it is opened again.
    connect(image7, &Boton_Imagen::clicked, mascota, &QWidget::hide);
    connect(buscar, &Boton_Imagen::clicked, this, [this] { abrirBusqueda(); });
    connect(text_BuscarMascota, &QLineEdit::textChanged, this, [this] { buscarMascotas(); });
    connect(DataGrid_mascota, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirMascota(i); });
    connect(Command5, &Boton_Imagen::clicked, this, [this] { confirmarMascota(); });
}

void MascotaVenta::facturar()
{
    const int idMascota = sesion().Id_Mascota;
    try {
        // The owner of an animal whose breed, species and owner rows exist.
        RecordsetPtr r = LecturasVenta::mascotaFacturada(idMascota);
        // No row when the animal or one of its breed, species and owner rows is lacking; the sale
        // is then left as it was.
        if (r->eof())
            return;
        // Here the owner's key is field 0 and the name field 1; LecturasVenta::mascota gives them
        // the other way round, as elegirMascota reads them.
        Cedula_Cliente = Formulario_Documento::textoCampo(r->field(0));
        const QString nombre = Formulario_Documento::textoCampo(r->field(1)); // as it stands now

        // When no owner comes back, neither signal is emitted and the customer stays, but the
        // animal is still put on the lines below.
        if (const auto p =
                Mensajes::leerOAvisar([&] { return BusquedaClientes::buscar(Cedula_Cliente); })) {
            // A price type that is not a number counts as 0, which is below 2 and so leaves the
            // level in force.
            emit nivelPropietario(
                Conversiones::enteroPar(Conversiones::numero(p->tipoPrecio).value_or(0)));
            emit propietario(Cedula_Cliente, *p);
        }

        // The animal on this window's lines and commission rows, together.
        m_buffers.ponerMascota(nombre, idMascota);
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
    }
}

void MascotaVenta::abrirBusqueda()
{
    Frame_BuscarMascota->resize(Twips::aPixeles(6495), Twips::aPixeles(5475));
    // Centred after the resize, so that the position suits the size just set.
    Module_centrar::Centrar_Pantalla(*Frame_BuscarMascota);
    Marcos::mostrar(*Frame_BuscarMascota);
    Combo_buscamascotar_por->setFocus(Qt::OtherFocusReason);
}

void MascotaVenta::buscarMascotas()
{
    const QString criterio = Combo_buscamascotar_por->currentText();
    // Any other text would make the read return null instead of a recordset.
    if (!LecturasVenta::criteriosMascota().contains(criterio))
        return;
    try {
        LecturasVenta::mostrarMascotas(*m_mascotas, criterio, text_BuscarMascota->text());
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
    }
}

void MascotaVenta::elegirMascota(const QModelIndex &index)
{
    // Any cell of a row takes that row's animal, by its ID.
    const QVariant id = m_mascotas->claveDeFila(index);
    if (id.isNull())
        return;
    Id_Mascota_Seleccionada = id.toInt();
    try {
        // The animal as it stands now, by its key: one removed since the
        // search is not taken.
        RecordsetPtr m = LecturasVenta::mascota(Id_Mascota_Seleccionada);
        if (m->eof())
            return;
        Text_Mascota_Seleccionada->setText(Formulario_Documento::textoCampo(m->field(0)));
        Cedula_Cliente = Formulario_Documento::textoCampo(m->field(1));
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        // Leaves before the button is enabled, so a failed read does not by itself open the way to
        // confirming.
        return;
    }
    Command5->setEnabled(true);
    Command5->setFocus(Qt::OtherFocusReason);
}

void MascotaVenta::confirmarMascota()
{
    try {
        // The buffers come first: if writing them fails, the customer is not changed and the frame
        // stays open with the button enabled, so the clerk can try again.
        m_buffers.ponerMascota(Text_Mascota_Seleccionada->text(), Id_Mascota_Seleccionada);
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        return;
    }
    // The owner becomes the customer; the price level stays.
    if (const auto p =
            Mensajes::leerOAvisar([&] { return BusquedaClientes::buscar(Cedula_Cliente); }))
        emit propietario(Cedula_Cliente, *p);
    // Reached even when the owner was not found, since the animal is already on the sale by then.
    Frame_BuscarMascota->hide();
    // The next confirmation needs a new pick.
    Command5->setEnabled(false);
}
