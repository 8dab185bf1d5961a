#include "Form_Login.h"

#include "Banner.h"
#include "Cajas.h"
#include "Claves.h"
#include "ConfiguracionDatos.h"
#include "DbError.h"
#include "FocusChain.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "PasswordEcho.h"
#include "Programa.h"
#include "Settings.h"
#include "UsuariosDatos.h"
#include "Utilidades.h"
#include "VersionEsquema.h"
#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A start-up or login failure of the databases: the error is shown and the
// program ends. The description is the driver's, which carries no password.
// A connection that did not open is named as the technician finds it in the
// settings file: its group, where it leads and its account.
void falloDeBase(const DbError &e, bool servidor)
{
    const QString conexion = servidor ? Modulo_Abrir::Conexion : Modulo_Abrir::Conexion_Local;
    QString que = QStringLiteral("El programa no pudo abrir la base de datos");
    if (!Modulo_Abrir::conexionAbierta(conexion)) {
        const WorkstationSettings s = WorkstationSettings::load();
        const ConnectionSettings &c = servidor ? s.server : s.local;
        que += QStringLiteral(" de la conexión [%1] (%2, cuenta %3)")
                   .arg(servidor ? QStringLiteral("server") : QStringLiteral("workstation"),
                        c.lugar(), c.account);
    }
    Mensajes::mostrarFallo(que, e);
    Programa::terminar(1);
}

const QString tituloVersion = QStringLiteral("Versión de la base de datos");

} // namespace

Form_Login::Form_Login(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("ACCESO AL SISTEMA"));
    // The user name is compared exactly with the stored one, as typed.
    Cajas::sinFiltro(this);
    auto *outer = new QVBoxLayout(this);

    m_banner = new Banner(this);
    m_banner->setObjectName(QStringLiteral("Flash_Password"));
    m_banner->setFixedHeight(70);
    outer->addWidget(m_banner);

    auto *frame1 = new QGroupBox(QStringLiteral("Introduzca sus datos a Continuación "), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame1);
    auto *image1 = new QLabel(frame1);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(QIcon::fromTheme(QStringLiteral("dialog-password"),
                                       style()->standardIcon(QStyle::SP_DialogYesButton))
                          .pixmap(48, 48));
    m_usuario = new QLineEdit(frame1);
    m_usuario->setObjectName(QStringLiteral("Text_Datos_0"));
    m_clave = new QLineEdit(frame1);
    m_clave->setObjectName(QStringLiteral("Text_Datos_1"));
    showAsterisks(*m_clave);
    grid->addWidget(image1, 0, 0, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("USUARIO"), frame1), 0, 1);
    grid->addWidget(m_usuario, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("CONTRASEÑA"), frame1), 1, 1);
    grid->addWidget(m_clave, 1, 2);
    outer->addWidget(frame1);

    // Picture buttons without text; Enter on a focused one presses it.
    auto *buttons = new QHBoxLayout;
    m_command1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *b : {m_command1, m_command2}) {
        b->setAutoDefault(true);
        b->setIconSize(QSize(32, 32));
        b->setMinimumSize(64, 44);
    }
    buttons->addStretch();
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);
    outer->addLayout(buttons);

    new FocusChain({m_usuario, m_clave}, {QColor(169, 216, 248), QColor(255, 255, 255)}, m_command1,
                   this);
    connect(m_command1, &QPushButton::clicked, this, &Form_Login::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form_Login::Command2_Click);

    setFixedSize(QSize(420, 260).expandedTo(sizeHint()));
    m_usuario->setFocus();
}

Form_Login *Form_Login::cargar()
{
    auto *w = new Form_Login;
    if (!w->Form_Load()) {
        w->m_accepted = true; // not a person closing it: the program is already ending
        delete w;
        return nullptr;
    }
    return w;
}

bool Form_Login::Form_Load()
{
    bool servidor = true;
    try {
        Modulo_Abrir::Conectar_Servidor();
        servidor = false;
        Modulo_Abrir::Conectar_Local();
    } catch (const DbError &e) {
        // A table an older schema lacks: the box says which database is
        // behind and what to run, with the server's error beside it.
        if (!VersionEsquema::alDia()) {
            Mensajes::MsgBox(
                VersionEsquema::aviso() +
                    QStringLiteral("\n\nError %1: %2").arg(e.number()).arg(e.description()),
                Mensajes::vbCritical, tituloVersion);
            Programa::terminar(1);
            return false;
        }
        falloDeBase(e, servidor);
        return false;
    }
    // A database behind the program is told once; the login goes on, and the
    // document windows stay closed until it is brought up to date.
    if (!VersionEsquema::alDia())
        Mensajes::MsgBox(VersionEsquema::aviso(), Mensajes::vbExclamation, tituloVersion);
    m_banner->setMovie(Banner::rutaFlash(QStringLiteral("password.swf")));
    Utilidades::Centrar_Formulario(*this);
    return true;
}

void Form_Login::Command1_Click()
{
    const QString login = m_usuario->text();
    const QString clave = m_clave->text();
    // The users as they stand now, not as they stood when the window
    // loaded: a password changed or a user deleted on another workstation
    // counts at once. A failure is said and the window stays.
    // Only the rows of the name typed are read; the shared users are read
    // again by whichever window next lists them.
    RecordsetPtr usuarios;
    try {
        ConfiguracionDatos::releer();
        UsuariosDatos::releerAlUsar();
        usuarios = UsuariosDatos::deLogin(login);
        // No users at all: nothing happens.
        if (usuarios->eof() && !UsuariosDatos::hayUsuarios())
            return;
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("El usuario no se pudo verificar"), e);
        return;
    }
    // Exact comparisons: same characters, same case, no trimming (the
    // database's comparison ignores case and trailing blanks). The first row
    // whose password also matches wins.
    bool verificada = false;
    while (!usuarios->eof()) {
        if (usuarios->field(QStringLiteral("login")).toString() == login) {
            verificada = true;
            if (Claves::coincide(clave, usuarios->field(QStringLiteral("clave")).toString()))
                break;
        }
        usuarios->moveNext();
    }
    if (!verificada)
        Claves::verificarEnVano(clave);
    if (usuarios->eof()) {
        Mensajes::MsgBox(QStringLiteral("La contraseña no es válida. Vuelva a intentarlo"),
                         Mensajes::vbCritical, QStringLiteral("Inicio de sesión"));
        FocusChain::focusAndSelect(m_clave);
        return;
    }

    UsuariosDatos::aSesion(*usuarios);

    m_accepted = true;
    // Hidden first, closed after: the main window stands before the login
    // is gone, so closing it does not end the program.
    hide();
    WindowRegistry::show(QStringLiteral("MDI_ppal"));
    close();
}

void Form_Login::Command2_Click()
{
    Programa::terminar(0);
}

void Form_Login::closeEvent(QCloseEvent *event)
{
    // Closed by any other means than a good login: no other window is open.
    if (!m_accepted)
        Programa::terminar(0);
    event->accept();
}
