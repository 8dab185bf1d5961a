/*
 * Lets one maintenance user into Form_mantenimiento by comparing two boxes with the workstation's
 * settings. The event filter on both boxes paints the focused one and steers the keyboard: Enter
 * goes from user to password to the accept button, and Backspace in an empty password box goes
 * back. A click on that button runs entrar(), which either reports the failure and stays open or
 * closes this window and shows the maintenance one. Box 0 is the user and box 1 the password
 * throughout.
 */
#include "Form_loginmantenimiento.h"

#include "Boton_Imagen.h"
#include "Cajas.h"
#include "Claves.h"
#include "FabricaControles.h"
#include "FocusChain.h"
#include "Mensajes.h"
#include "PasswordEcho.h"
#include "Settings.h"
#include "Teclas.h"
#include "Utilidades.h"
#include "WindowRegistry.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>

namespace {
// The login window's colour of the box with the focus.
const QColor colorFoco(169, 216, 248);
} // namespace

Form_loginmantenimiento::Form_loginmantenimiento(QWidget *parent) : Guarded(parent)
{
    setObjectName(QStringLiteral("Form_loginmantenimiento"));
    setWindowTitle(QStringLiteral("INGRESO A MANTENIMIENTO"));
    resize(420, 190);
    auto *marco = new QGroupBox(QStringLiteral("Introduzca sus datos a Continuación "), this);
    marco->setGeometry(10, 10, 400, 170);
    const QStringList etiquetas{QStringLiteral("USUARIO"), QStringLiteral("CONTRASEÑA")};
    // Rows are 40 apart: the boxes stand at y 32 and 72, each label 2 lower. The order of the list
    // fixes the indexes that the filter and entrar() use.
    for (int i = 0; i < 2; ++i) {
        auto *l = new QLabel(etiquetas[i], marco);
        l->setGeometry(20, 34 + i * 40, 110, 22);
        auto *e = new QLineEdit(marco);
        e->setObjectName(QStringLiteral("Text_Datos_%1").arg(i));
        Cajas::sinColumna(e);
        e->setGeometry(130, 32 + i * 40, 240, 26);
        e->installEventFilter(this);
        Text_Datos << e;
    }
    showAsterisks(*Text_Datos[1]);
    Command1 = FabricaControles::botonIcono(
        marco, QStringLiteral("Command1"), Boton_Imagen::Relieve::Ninguno,
        style()->standardIcon(QStyle::SP_DialogOkButton), QRect(270, 112, 44, 44), QSize(34, 34));
    Command2 = FabricaControles::botonIcono(marco, QStringLiteral("Command2"),
                                            Boton_Imagen::Relieve::Ninguno,
                                            style()->standardIcon(QStyle::SP_DialogCloseButton),
                                            QRect(326, 112, 44, 44), QSize(34, 34));
    connect(Command1, &Boton_Imagen::clicked, this, [this] { entrar(); });
    connect(Command2, &Boton_Imagen::clicked, this, [this] { cerrar(); });
    // A window of its own: centred on the screen, as the login is.
    Utilidades::Centrar_Formulario(*this);
}

bool Form_loginmantenimiento::eventFilter(QObject *watched, QEvent *event)
try {
    auto *caja = qobject_cast<QLineEdit *>(watched);
    const int i = caja ? int(Text_Datos.indexOf(caja)) : -1;
    // Objects other than the two boxes give -1 and get the default treatment.
    if (i < 0)
        return QWidget::eventFilter(watched, event);
    // Painting does not consume the event: it goes on to the base class, and the box still gains
    // or loses the focus normally.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        FocusChain::paint(caja, event->type() == QEvent::FocusIn ? colorFoco : QColor(Qt::white));
    } else if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (Teclas::esEnter(event)) {
            if (i == 0)
                FocusChain::focusAndSelect(Text_Datos[1]);
            else
                Command1->setFocus(Qt::OtherFocusReason); // not pressed
            return true;
        }
        // Only an empty password box sends Backspace to the user box; with text in it the key
        // erases as usual.
        if (k == Qt::Key_Backspace && i == 1 && caja->text().isEmpty()) {
            FocusChain::focusAndSelect(Text_Datos[0]);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void Form_loginmantenimiento::entrar()
{
    // Without maintenance settings nobody gets in.
    const WorkstationSettings s = WorkstationSettings::load();
    // Evaluated left to right: the password is compared only once the user is set and matches
    // exactly, upper and lower case included.
    const bool valido = !s.mantenimientoUsuario.isEmpty() &&
                        Text_Datos[0]->text() == s.mantenimientoUsuario &&
                        Claves::coincide(Text_Datos[1]->text(), s.mantenimientoClave);
    if (!valido) {
        Mensajes::MsgBox(QStringLiteral("La contraseña no es válida. Vuelva a intentarlo"),
                         Mensajes::vbCritical, QStringLiteral("Inicio de sesión"));
        // The user name is kept and the password selected, so typing again replaces it.
        FocusChain::focusAndSelect(Text_Datos[1]);
        return;
    }
    // Closed before the maintenance window is shown; nothing of this window is used after that.
    cerrar();
    WindowRegistry::show(QStringLiteral("Form_mantenimiento"));
}

void Form_loginmantenimiento::cerrar()
{
    // Inside an MDI area the parent is the subwindow frame, which has to close along with its
    // contents. With another parent, or none, the cast gives null and the window closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}
