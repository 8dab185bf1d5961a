/*
 * Takes the number of one pending invoice and deletes it through FacturasPorCobrar::eliminar.
 * Enter in the number box only moves the focus to the button, and a click there runs eliminar(),
 * which asks for confirmation, reads the number and then calls the server. A DbError, a refusal
 * and a success each end in a message of their own. The number stays in the box afterwards,
 * whatever the outcome.
 */
#include "Form_EliminarFPC.h"

#include "Boton_Imagen.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FacturasPorCobrar.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "Teclas.h"
#include "Utilidades.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace {
const QString tituloInformacion = QStringLiteral("Información del Sistema");
}

Form_EliminarFPC::Form_EliminarFPC(QWidget *parent) : Guarded(parent)
{
    setObjectName(QStringLiteral("Form_EliminarFPC"));
    setWindowTitle(QStringLiteral("MANTENIMIENTO DE FACTURAS POR COBRAR"));
    resize(460, 150); // the title whole
    auto *marco = new QGroupBox(this);
    marco->setGeometry(10, 10, 440, 130);
    auto *etiqueta = new QLabel(QStringLiteral("Nº DE LA FACTURA"), marco);
    etiqueta->setGeometry(20, 20, 200, 20);
    Text_Datos = new QLineEdit(marco);
    Text_Datos->setObjectName(QStringLiteral("Text_Datos"));
    Cajas::sinColumna(Text_Datos); // a pending invoice's number
    Text_Datos->setAlignment(Qt::AlignCenter);
    Text_Datos->setGeometry(20, 46, 200, 26);
    Text_Datos->installEventFilter(this);
    Command1 = new Boton_Imagen(marco, Boton_Imagen::Relieve::Ninguno);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(240, 36, 48, 48);
    Command1->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Command1->setIconSize(QSize(38, 38));
    connect(Command1, &Boton_Imagen::clicked, this, [this] { eliminar(); });
}

void Form_EliminarFPC::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // std::exchange returns the old flag, so only the first show centres the window; shown again
    // later, it stays where the user left it.
    if (!std::exchange(m_colocada, true))
        Utilidades::Centrar_Formulario(*this);
}

// The try covers the whole body because Qt does not support exceptions thrown through its event
// dispatch; an event that failed counts as handled.
bool Form_EliminarFPC::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == Text_Datos && Teclas::esEnter(event)) {
        Command1->setFocus(Qt::OtherFocusReason); // it is not pressed
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void Form_EliminarFPC::eliminar()
{
    if (Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    // Only a whole number names a pending invoice ("7abc" names none).
    const std::optional<int> numero = Conversiones::numeroDocumento(Text_Datos->text());
    // Shared wording for text that is no number at all, which never reaches the server.
    const auto noExiste = [] {
        Mensajes::MsgBox(QStringLiteral("No existe una factura por cobrar con ese número"),
                         Mensajes::vbExclamation, tituloInformacion);
    };
    if (!numero) {
        noExiste();
        return;
    }
    // Declared outside the try to outlive it. It is empty only until the call returns, and the
    // catch leaves the function, so *r below holds a value.
    std::optional<Resultado<void>> r;
    try {
        r = FacturasPorCobrar::eliminar(*numero);
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("La factura por cobrar no fue eliminada"), e,
                               tituloInformacion);
        return;
    }
    // False means refused: nothing was deleted, and the refusal brings its own text.
    if (!*r) {
        Mensajes::MsgBox(r->rechazo().texto, Mensajes::vbExclamation, tituloInformacion);
        return;
    }
    Mensajes::MsgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"),
                     Mensajes::vbInformation, tituloInformacion);
}
