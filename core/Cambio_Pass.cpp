/*
 * Builds a small window with three password boxes and a picture button, and replaces the session
 * user's stored password when the button is clicked. The click handler checks in a fixed order:
 * the current password, both new boxes filled, both alike, hash made. A failed check returns
 * before the write, so the stored value can change only at the last step. Database errors from the
 * read or the write are caught in the handler and shown.
 */
#include "Cambio_Pass.h"

#include "Claves.h"
#include "DbError.h"
#include "FabricaControles.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "Twips.h"
#include "UsuariosDatos.h"
#include "Utilidades.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString titulo = QStringLiteral("Dovranix");

// A picture that acts on a click and has no pressed look.
class PlainImageButton : public QAbstractButton
{
public:
    explicit PlainImageButton(const QIcon &icon, QWidget *parent) : QAbstractButton(parent)
    {
        setIcon(icon);
        setIconSize(QSize(48, 48));
        setCursor(Qt::PointingHandCursor);
        // A click leaves the focus in the password box where it was, and Tab passes the button by.
        setFocusPolicy(Qt::NoFocus);
    }
    // QAbstractButton brings no size of its own; without this hint the layout would have nothing
    // to go by.
    QSize sizeHint() const override { return iconSize(); }

protected:
    // QAbstractButton leaves painting to its subclasses. The icon is drawn alike whatever the
    // button's state.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        icon().paint(&p, rect());
    }
};

} // namespace

Cambio_Pass::Cambio_Pass(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("....::: Cambiar Password ::::...."));
    auto *outer = new QVBoxLayout(this);
    QGroupBox *frame1 = FabricaControles::grupo(this, QStringLiteral("Frame1"), QString());
    auto *grid = new QGridLayout(frame1);
    using FabricaControles::clave;
    using FabricaControles::etiqueta;
    m_pass1 = clave(frame1, QStringLiteral("Pass1"));
    m_pass2 = clave(frame1, QStringLiteral("Pass2"));
    m_pass3 = clave(frame1, QStringLiteral("Pass3"));
    grid->addWidget(etiqueta(frame1, {}, QStringLiteral("Password")), 0, 0);
    grid->addWidget(m_pass1, 0, 1);
    grid->addWidget(etiqueta(frame1, {}, QStringLiteral("Nuevo Password")), 1, 0);
    grid->addWidget(m_pass2, 1, 1);
    grid->addWidget(etiqueta(frame1, {}, QStringLiteral("Repita Password")), 2, 0);
    grid->addWidget(m_pass3, 2, 1);

    QLabel *image1 = etiqueta(frame1, QStringLiteral("Image1"), QString());
    image1->setPixmap(QIcon::fromTheme(QStringLiteral("dialog-password"),
                                       style()->standardIcon(QStyle::SP_DialogYesButton))
                          .pixmap(48, 48));
    grid->addWidget(image1, 0, 2, 2, 1);
    grid->addWidget(etiqueta(frame1, QStringLiteral("Image3"), QString()), 3, 0);
    auto *guargar =
        new PlainImageButton(style()->standardIcon(QStyle::SP_DialogSaveButton), frame1);
    guargar->setObjectName(QStringLiteral("Guargar"));
    grid->addWidget(guargar, 3, 2, Qt::AlignRight);
    outer->addWidget(frame1);
    connect(guargar, &QAbstractButton::clicked, this, &Cambio_Pass::Guargar_Click);

    // At least 380 by 200, and more where the layout needs it: a hint of 400 by 180 gives 400 by
    // 200.
    setFixedSize(QSize(380, 200).expandedTo(sizeHint()));
    Utilidades::Centrar_Formulario(*this);
    Twips::setTop(Twips::marco(*this), 650);
}

void Cambio_Pass::Guargar_Click()
{
    // An empty current password ends the click silently, before the database is read.
    if (m_pass1->text().isEmpty())
        return;
    try {
        // The session user's own row; nothing typed chooses it.
        const int id = sesion().Id_Usuario;
        // Read anew at each click and kept, because the same stored value goes along with the new
        // hash in the final write.
        const std::optional<QString> guardada = UsuariosDatos::clave(id);
        // A user deleted since the login has no password to match.
        if (!guardada || !Claves::coincide(m_pass1->text(), *guardada)) {
            Mensajes::MsgBox(QStringLiteral("El password es incorrecto"), Mensajes::vbCritical,
                             titulo);
            return;
        }
        // Looked at only once the current password has matched: with a wrong one and empty new
        // boxes, the user is told of the wrong one.
        if (m_pass2->text().isEmpty() || m_pass3->text().isEmpty()) {
            Mensajes::MsgBox(QStringLiteral("Datos incompletos"), Mensajes::vbCritical, titulo);
            return;
        }
        // An exact comparison: "Clave1" and "clave1" differ, and so does a trailing blank.
        if (m_pass2->text() != m_pass3->text()) {
            Mensajes::MsgBox(QStringLiteral("No coinciden las claves"), Mensajes::vbCritical,
                             titulo);
            return;
        }
        const QString hash = Claves::cifrar(m_pass2->text());
        if (hash.isEmpty()) {
            // The old password stays rather than none, and the user is told.
            Mensajes::MsgBox(
                QStringLiteral(
                    "No se pudo cambiar el password: el password anterior sigue vigente"),
                Mensajes::vbCritical, titulo);
            return;
        }
        UsuariosDatos::cambiarClave(id, *guardada, hash);
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
}
