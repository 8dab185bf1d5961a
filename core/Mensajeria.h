#pragma once

#include <QWidget>

class QPlainTextEdit;

// The received-message window: every message received while it is open, one
// per line, oldest first. Closing it discards them.
class Mensajeria : public QWidget
{
    Q_OBJECT
public:
    explicit Mensajeria(QWidget *parent = nullptr);

    // The text of the box Mensaje, whole: each message followed by CR LF.
    QString texto() const { return m_texto; }
    void setTexto(const QString &texto);

private:
    QPlainTextEdit *m_mensaje;
    // Kept apart from the box, which shows line breaks its own way.
    QString m_texto;
};
