/*
 * Builds the tab as frames of labels, boxes and buttons at fixed pixel positions, and keeps two of
 * its boxes in step with their data. The constructor leaves a pointer to each control the window
 * needs in a public member, so the window can fill and wire them. After that, signals and events
 * drive the work. A change in the birth date box makes mostrarEdad rewrite the age from the date
 * in the shared EstadoConsulta, so that date has to be set before the box is filled. Leaving the
 * weight box, or pressing Enter in it, makes normalizarPeso rewrite its decimal mark.
 */
#include "PestanaIdentificacion.h"

#include "Cajas.h"
#include "EstadoConsulta.h"
#include "FabricaControles.h"
#include "Modulo_CalcularEdad.h"
#include "Teclas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

using namespace FabricaControles;
using R = Boton_Imagen::Relieve;

PestanaIdentificacion::PestanaIdentificacion(QWidget *tab, QObject *parent) : Guarded(parent)
{
    auto *f16 = marco(tab, QStringLiteral("Frame16"), QStringLiteral("Datos del Propietario"),
                      QRect(8, 8, 420, 110));
    etiqueta(f16, {}, QStringLiteral("Nombre"), QPoint(10, 26));
    TextNombrePro =
        caja(f16, QStringLiteral("TextNombrePro"), QRect(80, 22, 280, 22), Caja::SoloLectura);
    etiqueta(f16, {}, QStringLiteral("Cédula"), QPoint(10, 52));
    TextCedula = caja(f16, QStringLiteral("TextCedula"), QRect(80, 48, 150, 22), Caja::SoloLectura);
    etiqueta(f16, {}, QStringLiteral("Teléfono"), QPoint(10, 78));
    TextTelefono =
        caja(f16, QStringLiteral("TextTelefono"), QRect(80, 74, 150, 22), Caja::SoloLectura);
    Image13 =
        botonImagen(f16, QStringLiteral("Image13"), QStringLiteral("Agregar Nuevo Propietario"),
                    R::SinDobleClic, QStringLiteral("+"), QRect(370, 22, 40, 40));

    auto *f9 =
        marco(tab, QStringLiteral("Frame9"), QStringLiteral("Seleccione"), QRect(436, 8, 250, 110));
    etiqueta(f9, {}, QStringLiteral("Medico:"), QPoint(10, 30));
    // Only a pick from the list chooses.
    Text_vete =
        listaEscrita(new QComboBox(f9), QStringLiteral("Text_vete"), QRect(70, 26, 170, 24));
    Cajas::limitarAColumna(Text_vete, QStringLiteral("consultas"), QStringLiteral("veterinario"));
    pintar(Text_vete, azulClaro);
    // A QComboBox has a lineEdit only while it is editable, so this line relies on listaEscrita
    // having left the box that way.
    pintar(Text_vete->lineEdit(), azulClaro);
    Image14 = botonImagen(f9, QStringLiteral("Image14"), QStringLiteral("Agregar Nueva Mascota"),
                          R::SinDobleClic, QStringLiteral("+"), QRect(70, 60, 40, 40));

    auto *f2 = marco(tab, QStringLiteral("Frame2"), QStringLiteral("Códigos de la Historia"),
                     QRect(8, 124, 678, 110));
    etiqueta(f2, {}, QStringLiteral("Nº Historia:"), QPoint(10, 28));
    TextNum = caja(f2, QStringLiteral("TextNum"), QRect(100, 24, 90, 22), Caja::SoloLectura);
    etiqueta(f2, {}, QStringLiteral("Consulta Nº:"), QPoint(10, 56));
    textConsulta =
        caja(f2, QStringLiteral("textConsulta"), QRect(100, 52, 90, 22), Caja::SoloLectura);
    textConsulta->setMaxLength(20);
    etiqueta(f2, {}, QStringLiteral("Tipo:"), QPoint(210, 28));
    Option1 = new QRadioButton(QStringLiteral("Consulta"), f2);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(250, 24, 100, 22);
    // Both radio buttons have f2 as parent, so Qt keeps them exclusive: checking Option2 unchecks
    // this one. Starting with one checked means a type is always chosen.
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Emergencia"), f2);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(250, 50, 110, 22);
    etiqueta(f2, {}, QStringLiteral("Hora:"), QPoint(210, 82));
    TextHoraConsulta = new QTimeEdit(f2);
    TextHoraConsulta->setObjectName(QStringLiteral("TextHoraConsulta"));
    // Without an AM/PM mark in the format, the hours are shown from 00 to 23.
    TextHoraConsulta->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    TextHoraConsulta->setGeometry(250, 78, 100, 22);
    auto *f19 =
        marco(f2, QStringLiteral("Frame19"), QStringLiteral("Buscar:"), QRect(380, 18, 290, 80));
    TextBuscarNumero =
        caja(f19, QStringLiteral("TextBuscarNumero"), QRect(10, 30, 150, 22), Caja::Blanca);
    Cajas::sinColumna(TextBuscarNumero);
    TextBuscarNumero->setToolTip(
        QStringLiteral("Coloque un valor para buscar la Historia Clínica correspondiente."));
    Image1 = botonImagen(f19, QStringLiteral("Image1"), QString(), R::Completo,
                         QStringLiteral("Buscar"), QRect(170, 22, 60, 40));

    auto *f3 = marco(tab, QStringLiteral("Frame3"), QStringLiteral("Datos de la Mascota"),
                     QRect(8, 240, 560, 200));
    // Each row holds the address of a member pointer, so the loop can both build the box and store
    // it in its member. The order of the rows decides where each box stands.
    const struct
    {
        const char *label;
        const char *name;
        QLineEdit **box;
    } datos[] = {{"Especie", "TextEspecie", &TextEspecie},
                 {"Raza", "TextRaza", &TextRaza},
                 {"Chip", "TextChip", &TextChip},
                 {"Sexo", "TextSexo", &TextSexo},
                 {"Color", "Text_color_mascota", &Text_color_mascota},
                 {"Nº Placa", "Text_placa", &Text_placa},
                 {"F. Nacimiento", "Text_fnaciemiento", &Text_fnaciemiento}};
    int i = 0;
    for (const auto &d : datos) {
        // The first four rows fill the left column, the rest the right one. Nº Placa, with i = 5,
        // gets x = 290 and y = 26 + 1 * 30 = 56.
        const int x = i < 4 ? 10 : 290;
        const int y = 26 + (i % 4) * 30;
        // The captions go through fromUtf8 because "Nº Placa" is not plain ASCII; the object names
        // are.
        etiqueta(f3, {}, QString::fromUtf8(d.label), QPoint(x, y + 4));
        *d.box =
            caja(f3, QString::fromLatin1(d.name), QRect(x + 100, y, 160, 22), Caja::SoloLectura);
        ++i;
    }
    // The age takes the fourth place of the right column, y = 26 + 3 * 30 = 116. An eighth row in
    // the table above would land on top of it.
    etiqueta(f3, {}, QStringLiteral("Edad"), QPoint(290, 120));
    Text_edad_mascota =
        caja(f3, QStringLiteral("Text_edad_mascota"), QRect(390, 116, 160, 22), Caja::Blanca);
    Cajas::sinColumna(Text_edad_mascota);
    etiqueta(f3, {}, QStringLiteral("Peso"), QPoint(10, 150));
    Text_peso_mascota =
        caja(f3, QStringLiteral("Text_peso_mascota"), QRect(110, 146, 160, 22), Caja::Blanca);
    Cajas::sinColumna(Text_peso_mascota);
    Text_peso_mascota->installEventFilter(this);
    // textChanged also fires when code sets the text, but not when the new text equals the old
    // one; the age is then refreshed only by calling mostrarEdad directly. Passing this as context
    // ends the connection with the tab object.
    connect(Text_fnaciemiento, &QLineEdit::textChanged, this, [this] { mostrarEdad(); });

    Image15 = botonImagen(tab, QStringLiteral("Image15"),
                          QStringLiteral("Actualiza La información del Sistema"), R::SinDobleClic,
                          QStringLiteral("Actualizar"), QRect(580, 250, 100, 40));
    Image2 =
        botonImagen(tab, QStringLiteral("Image2"), QStringLiteral("Eliminar la consulta actual"),
                    R::Completo, QStringLiteral("Eliminar"), QRect(580, 300, 100, 40));
    Nuevo = botonImagen(tab, QStringLiteral("Nuevo"), QStringLiteral("Crear una nueva consulta"),
                        R::Completo, QStringLiteral("Nuevo"), QRect(580, 350, 100, 40));
    Command4 =
        boton(tab, QStringLiteral("Command4"), QStringLiteral("Buscar"), QRect(580, 400, 100, 30));
    // A hidden button cannot be pressed by the user, yet it still emits clicked when code calls
    // click() on it.
    Command4->setVisible(false);
}

// Works from the stored date and never parses the text of the birth date box. A null or invalid
// date empties the age box, and whatever was typed there is replaced in either case.
void PestanaIdentificacion::mostrarEdad()
{
    const QDate &nacimiento = EstadoConsulta::instance().fnacimientoMascota;
    Text_edad_mascota->setText(nacimiento.isValid() ? Modulo_CalcularEdad::CalcularEdad(nacimiento)
                                                    : QString());
}

// Turns every dot into a comma, so "12.5" becomes "12,5". Text without a dot is not set again,
// which leaves the cursor and the change signals alone.
void PestanaIdentificacion::normalizarPeso()
{
    QString t = Text_peso_mascota->text();
    if (t.contains('.'))
        Text_peso_mascota->setText(t.replace('.', ','));
}

bool PestanaIdentificacion::eventFilter(QObject *watched, QEvent *event)
{
    // The weight is written with a decimal comma once it is left or entered.
    if (watched == Text_peso_mascota &&
        (event->type() == QEvent::FocusOut ||
         (event->type() == QEvent::KeyPress && Teclas::esEnter(static_cast<QKeyEvent *>(event)))))
        normalizarPeso();
    // False lets the box go on to handle the event itself; returning true would swallow its Enter
    // key and its loss of focus.
    return false;
}
