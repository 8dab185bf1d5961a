#include "Mensajeria.h"

#include "Utilidades.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

Mensajeria::Mensajeria(QWidget *parent) : QWidget(parent)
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

void Mensajeria::setTexto(const QString &texto)
{
    m_texto = texto;
    QString shown = texto;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    m_mensaje->setPlainText(shown);
    m_mensaje->verticalScrollBar()->setValue(m_mensaje->verticalScrollBar()->maximum());
}
