#include "Mensajes.h"

#include "DbError.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace Mensajes {

static Manejador &handler()
{
    static Manejador h;
    return h;
}

void instalarManejador(Manejador h)
{
    handler() = std::move(h);
}
void quitarManejador()
{
    handler() = nullptr;
}

static QString shownTitle(const QString &titulo)
{
    return titulo.isEmpty() ? tituloPrograma : titulo;
}

static QWidget *parentWindow()
{
    return QApplication::activeWindow();
}

int MsgBox(const QString &prompt, int estilo, const QString &titulo)
{
    Caja c{Caja::Tipo::Mensaje, prompt, estilo, shownTitle(titulo), {}, {}, false};
    if (handler())
        return handler()(c).toInt();

    QMessageBox box(parentWindow());
    box.setWindowTitle(c.titulo);
    box.setText(prompt);
    box.setTextFormat(Qt::PlainText);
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
    if (def < made.size())
        box.setDefaultButton(made[def]);
    box.exec();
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
    QString elegido = filtro.section(QStringLiteral(";;"), 0, 0);
    QString ruta;
    if (handler()) {
        const QVariant a = handler()(c);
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
    if (filtroElegido)
        *filtroElegido = elegido;
    return ruta;
}

void mostrarError(const DbError &e, const QString &titulo)
{
    // A row changed elsewhere is no failure of the database: the user is told
    // what happened, under the system's title.
    if (e.esFilaNoEncontrada()) {
        MsgBox(e.description(), vbCritical, QStringLiteral("Información del Sistema"));
        return;
    }
    MsgBox(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()), vbCritical, titulo);
}

} // namespace Mensajes
