/*
 * Asks and tells everything through one path: each box is first described as a Caja, which goes to
 * the installed handler if there is one and otherwise becomes a Qt dialog. Database failures pass
 * through mostrarFallo, which compares them with the last one told under the current action number
 * and drops repeats. An application event filter advances that number on presses made while no
 * message box is open. Tarea objects keep a stack of task descriptions from which mostrarError
 * takes the innermost. All this state is shared and unlocked, so it belongs to the GUI thread.
 */
#include "Mensajes.h"

#include "Avisos.h"
#include "DbError.h"
#include "Imagenes.h"
#include "Rechazo.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>

namespace Mensajes {

// The one handler in force; an empty function means that a person answers.
static Manejador &handler()
{
    static Manejador h;
    return h;
}

static QString shownTitle(const QString &titulo)
{
    return titulo.isEmpty() ? tituloPrograma : titulo;
}

static QWidget *parentWindow()
{
    return QApplication::activeWindow();
}

// Actions: each press of a key or a mouse button outside a box starts one.
// What a person does inside a box answers it and belongs to the action that
// asked it.
namespace {

// Starts at 1 while FalloMostrado starts at 0, so the first fault can never pass for one already
// told.
quint64 accion = 1;
// A count and not a flag, because a second box may open while the first still waits.
int cajasAbiertas = 0;

// Watches the events of the whole application. One press may pass through here more than once, on
// its way to a window and its widgets, so the number can rise by more than one; it is only
// compared for equality.
class ContadorAcciones : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        // The second press of a double click arrives as this type and not as a press.
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            if (cajasAbiertas == 0)
                ++accion;
            break;
        default:
            break;
        }
        // The base class returns false, so the event goes on to its receiver; the filter only
        // counts.
        return QObject::eventFilter(o, e);
    }
};

// Actions are counted from the first fault told: before it nothing needs them.
void contarAcciones()
{
    // The application owns the filter and deletes it. The QPointer then turns null, so a later
    // application object would get a filter of its own, where a plain pointer would dangle.
    static QPointer<QObject> contador;
    if (!contador && qApp) {
        contador = new ContadorAcciones(qApp);
        qApp->installEventFilter(contador);
    }
}

// What this action told: whether a connection was found lost, and the last box.
struct FalloMostrado
{
    quint64 accion = 0;
    bool conexion = false;
    QString prompt;
};
FalloMostrado ultimoFallo;

// Counts a box as open for the length of a scope, so the count falls again even when an exception
// leaves it. Copying is barred because a copy would lower the count twice.
struct CajaAbierta
{
    CajaAbierta() { ++cajasAbiertas; }
    ~CajaAbierta() { --cajasAbiertas; }
    CajaAbierta(const CajaAbierta &) = delete;
    CajaAbierta &operator=(const CajaAbierta &) = delete;
};

} // namespace

void instalarManejador(Manejador h)
{
    handler() = std::move(h);
    // Whoever answers from now on acts anew: nothing told before is told already.
    ++accion;
}
void quitarManejador()
{
    handler() = nullptr;
}

int MsgBox(const QString &prompt, int estilo, const QString &titulo)
{
    Caja c{Caja::Tipo::Mensaje, prompt, estilo, shownTitle(titulo), {}, {}, false};
    // An answer that does not convert to a number reads as 0, which is none of the Respuesta
    // values.
    if (handler())
        return handler()(c).toInt();

    QMessageBox box(parentWindow());
    box.setWindowTitle(c.titulo);
    box.setText(prompt);
    // Prompts carry database texts; by default Qt would render one that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    // The style is a sum of independent parts. For vbYesNo + vbQuestion + vbDefaultButton2 = 292,
    // the mask 0x70 leaves 32 (the question icon), 0x0F below leaves 4 (Sí and No), and the bit
    // 256 makes the second button, No, the default.
    switch (estilo & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct B
    {
        const char *text;
        int answer;
        QMessageBox::ButtonRole role;
    };
    std::vector<B> buttons;
    switch (estilo & 0x0F) {
    case vbOKCancel:
        buttons = {{"Aceptar", vbOK, QMessageBox::AcceptRole},
                   {"Cancelar", vbCancel, QMessageBox::RejectRole}};
        break;
    case vbAbortRetryIgnore:
        buttons = {{"Anular", vbAbort, QMessageBox::RejectRole},
                   {"Reintentar", vbRetry, QMessageBox::AcceptRole},
                   {"Omitir", vbIgnore, QMessageBox::ActionRole}};
        break;
    case vbYesNoCancel:
        buttons = {{"Sí", vbYes, QMessageBox::YesRole},
                   {"No", vbNo, QMessageBox::NoRole},
                   {"Cancelar", vbCancel, QMessageBox::RejectRole}};
        break;
    case vbYesNo:
        buttons = {{"Sí", vbYes, QMessageBox::YesRole}, {"No", vbNo, QMessageBox::NoRole}};
        break;
    case vbRetryCancel:
        buttons = {{"Reintentar", vbRetry, QMessageBox::AcceptRole},
                   {"Cancelar", vbCancel, QMessageBox::RejectRole}};
        break;
    default:
        buttons = {{"Aceptar", vbOK, QMessageBox::AcceptRole}};
        break;
    }
    std::vector<QPushButton *> made;
    for (const B &b : buttons)
        made.push_back(box.addButton(QString::fromUtf8(b.text), b.role));
    const size_t def = (estilo & vbDefaultButton3) ? 2 : (estilo & vbDefaultButton2) ? 1 : 0;
    // A style may name a third button that the box lacks; the choice of default is then left to
    // Qt.
    if (def < made.size())
        box.setDefaultButton(made[def]);
    {
        // The inner scope ends with exec, so presses count as new actions again before the answer
        // is returned.
        const CajaAbierta abierta;
        box.exec();
    }
    // made and buttons were filled in the same order, so one index serves both.
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return buttons[i].answer;
    // Closed with Escape or the window's close box.
    return buttons.size() == 1 ? vbOK : ((estilo & 0x0F) == vbYesNo ? vbNo : vbCancel);
}

QString InputBox(const QString &prompt, const QString &titulo, const QString &porDefecto)
{
    Caja c{Caja::Tipo::Entrada, prompt, 0, shownTitle(titulo), porDefecto, {}, false};
    if (handler())
        return handler()(c).toString();
    QInputDialog d(parentWindow());
    d.setWindowTitle(c.titulo);
    d.setLabelText(prompt);
    d.setTextValue(porDefecto);
    d.setOkButtonText(QStringLiteral("Aceptar"));
    d.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancelling and accepting an empty box both give an empty text, so a caller cannot tell them
    // apart.
    return d.exec() == QDialog::Accepted ? d.textValue() : QString();
}

QString InputBoxOculto(const QString &prompt, const QString &titulo)
{
    Caja c{Caja::Tipo::Entrada, prompt, 0, shownTitle(titulo), {}, {}, true};
    if (handler())
        return handler()(c).toString();
    QInputDialog d(parentWindow());
    d.setWindowTitle(c.titulo);
    d.setLabelText(prompt);
    d.setTextEchoMode(QLineEdit::Password);
    d.setOkButtonText(QStringLiteral("Aceptar"));
    d.setCancelButtonText(QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted ? d.textValue() : QString();
}

QString AbrirArchivo(const QString &titulo, const QString &filtro, const QString &carpeta)
{
    Caja c{Caja::Tipo::Abrir, {}, 0, shownTitle(titulo), carpeta, filtro, false};
    if (handler())
        return handler()(c).toString();
    return QFileDialog::getOpenFileName(parentWindow(), c.titulo, carpeta, filtro);
}

QString AbrirImagen(const QString &titulo)
{
    // The folder of the last picture chosen while the program runs.
    static QString ultima;
    const QString carpeta = ultima.isEmpty()
                                ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                                : ultima;
    const QString ruta = AbrirArchivo(titulo, Imagenes::filtro(), carpeta);
    // A cancelled dialog keeps the remembered folder; choosing /fotos/2/perro.png makes it
    // /fotos/2.
    if (!ruta.isEmpty())
        ultima = QFileInfo(ruta).absolutePath();
    return ruta;
}

QString GuardarArchivo(const QString &titulo, const QString &filtro, const QString &carpeta)
{
    Caja c{Caja::Tipo::Guardar, {}, 0, shownTitle(titulo), carpeta, filtro, false};
    if (handler())
        return handler()(c).toString();
    return QFileDialog::getSaveFileName(parentWindow(), c.titulo, carpeta, filtro);
}

QString GuardarArchivo(const QString &titulo, const QString &filtro, QString *filtroElegido,
                       const QString &carpeta)
{
    Caja c{Caja::Tipo::Guardar, {}, 0, shownTitle(titulo), carpeta, filtro};
    // Filters are joined by ";;": from "PDF (*.pdf);;Texto (*.txt)" this takes "PDF (*.pdf)",
    // which the dialog also receives as its initial choice.
    QString elegido = filtro.section(QStringLiteral(";;"), 0, 0);
    QString ruta;
    if (handler()) {
        const QVariant a = handler()(c);
        // A list answers path and filter; with one element the first offered filter stands, and an
        // empty list gives an empty path, as if cancelled.
        if (a.typeId() == QMetaType::QStringList) {
            const QStringList partes = a.toStringList();
            ruta = partes.value(0);
            if (partes.size() > 1)
                elegido = partes[1];
        } else {
            ruta = a.toString();
        }
    } else {
        ruta = QFileDialog::getSaveFileName(parentWindow(), c.titulo, carpeta, filtro, &elegido);
    }
    // Written even when the dialog was cancelled, so the caller must judge by the returned path.
    if (filtroElegido)
        *filtroElegido = elegido;
    return ruta;
}

QString textoFallo(const QString &queNoSeHizo, const DbError &e)
{
    return queNoSeHizo + QStringLiteral(": ") + e.explicacion();
}

void mostrarFallo(const QString &queNoSeHizo, const DbError &e, const QString &titulo)
{
    // A row changed elsewhere is no failure of the database: the user is told
    // what happened, under the system's title.
    if (e.esFilaNoEncontrada()) {
        // Returns before the bookkeeping below: such a notice is shown each time, ignores the
        // given title and does not count as a fault told.
        MsgBox(e.description(), vbCritical, QStringLiteral("Información del Sistema"));
        return;
    }
    contarAcciones();
    const QString prompt = textoFallo(queNoSeHizo, e);
    // The first fault of a new action forgets what the earlier one told.
    if (ultimoFallo.accion != accion)
        ultimoFallo = {accion, false, QString()};
    // After "A: connection lost", a second lost connection under another prompt is dropped, but a
    // fault of another kind with a new text is still shown. Only the last prompt is kept, so the
    // texts A, B, A are shown three times.
    if ((ultimoFallo.conexion && e.esDeConexion()) || ultimoFallo.prompt == prompt)
        return; // told already in this action
    // Once set it stays set for the action, so a different fault in between does not let the lost
    // connection be told again.
    ultimoFallo.conexion = ultimoFallo.conexion || e.esDeConexion();
    // Recorded before the box opens, because its event loop may run code that meets the same fault
    // while the box waits.
    ultimoFallo.prompt = prompt;
    MsgBox(prompt, vbCritical, titulo);
}

void mostrarNoGuardado(const QString &noGuardado, const QString &siIncierto, const DbError &e,
                       const QString &titulo)
{
    mostrarFallo(e.esCommitIncierto() ? siIncierto : noGuardado, e, titulo);
}

// The tasks under way, outermost first.
static QStringList &tareas()
{
    static QStringList t;
    return t;
}

Tarea::Tarea(const QString &queNoSeHizo)
{
    tareas().append(queNoSeHizo);
}

Tarea::~Tarea()
{
    // Drops the last entry, whichever object added it, so Tarea objects must end in the reverse
    // order of their creation, as local variables do.
    tareas().removeLast();
}

void mostrarError(const DbError &e, const QString &titulo)
{
    mostrarFallo(tareas().isEmpty() ? QStringLiteral("La operación no se pudo completar")
                                    : tareas().last(),
                 e, titulo);
}

// A refusal that names its box decides both icon and title, and the arguments are ignored; they
// serve only for DeLaVentana.
int mostrarRechazo(const Rechazo &r, int estilo, const QString &titulo)
{
    switch (r.caja) {
    case Rechazo::Caja::Informacion:
        return MsgBox(r.texto, vbInformation, r.titulo);
    case Rechazo::Caja::Exclamacion:
        return MsgBox(r.texto, vbExclamation, r.titulo);
    case Rechazo::Caja::Critica:
        return MsgBox(r.texto, vbCritical, r.titulo);
    case Rechazo::Caja::DeLaVentana:
        break;
    }
    return MsgBox(r.texto, estilo, titulo);
}

const Avisos &avisos()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // The answer to a notice is discarded.
    static const Avisos enCajas{
        [](const Rechazo &r) { mostrarRechazo(r, vbExclamation); },
        [](const QString &queNoSeHizo, const DbError &e, const QString &titulo) {
            mostrarFallo(queNoSeHizo, e, titulo);
        }};
    return enCajas;
}

bool procede(const Resultado<void> &r, int estilo, const QString &titulo)
{
    // The refusal is read only after this test, when there is one.
    if (r)
        return true;
    mostrarRechazo(r.rechazo(), estilo, titulo);
    return false;
}

} // namespace Mensajes
