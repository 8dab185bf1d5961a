#include "Mensajeria.h"

#include "Utilidades.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

Mensajeria::Mensajeria(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("Mensajería"));
    resize(420, 300);

    auto *label = new QLabel(QStringLiteral("Tienes un nuevo mensaje"), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    label->setFont(f);

    // Plain text only: a message never carries markup or links.
    m_mensaje = new QPlainTextEdit(this);
    m_mensaje->setObjectName(QStringLiteral("Mensaje"));
    m_mensaje->setReadOnly(true);
    // Nothing here is undone; an undo history would keep every message and every trimmed one.
    m_mensaje->setUndoRedoEnabled(false);

    auto *salir = new QToolButton(this);
    salir->setObjectName(QStringLiteral("Salir"));
    salir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    salir->setIconSize(QSize(32, 32));
    salir->setAutoRaise(true);
    salir->setToolTip(QStringLiteral("Salir"));
    connect(salir, &QToolButton::clicked, this, &QWidget::close);

    auto *top = new QHBoxLayout;
    top->addWidget(label, 1);
    top->addWidget(salir);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_mensaje, 1);

    Utilidades::Centrar_Formulario(*this);
}

void Mensajeria::agregar(const QString &mensaje)
{
    const QString linea = mensaje + QStringLiteral("\r\n");
    QString shown = mensaje;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QTextDocument *doc = m_mensaje->document();
    const int antes = doc->characterCount();
    // Only the new paragraph is laid out; what is shown already stays.
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    const bool nuevoParrafo = !m_largos.empty();
    if (nuevoParrafo)
        c.insertBlock();
    c.insertText(shown);
    m_texto += linea;
    m_largos.push_back({linea.size(), doc->characterCount() - antes - (nuevoParrafo ? 1 : 0)});
    while (m_texto.size() > maxText && m_largos.size() > 1)
        quitarPrimero();
    m_mensaje->verticalScrollBar()->setValue(m_mensaje->verticalScrollBar()->maximum());
}

void Mensajeria::quitarPrimero()
{
    const Largo l = m_largos.front();
    m_largos.pop_front();
    m_texto.remove(0, l.texto);
    // The first message with the paragraph break after it, which begins the
    // next one: there always is a next one here.
    QTextCursor c(m_mensaje->document());
    c.setPosition(0);
    c.setPosition(int(l.caja + 1), QTextCursor::KeepAnchor);
    c.removeSelectedText();
}
