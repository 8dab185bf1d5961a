#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

// Named operations that one part of the system offers to another without
// either including the other's headers (the X and Z reports of the fiscal
// printer on the main window's menu, the fiscal steps of the exit). The
// offering part registers; the main window runs them by name and keeps the
// entries of operations nobody offers switched off.
class Acciones : public QObject
{
    Q_OBJECT
public:
    static Acciones &instance();
    static void registrar(const QString &nombre, std::function<void()> accion);
    static void quitar(const QString &nombre);
    static bool existe(const QString &nombre);
    // Runs it; false when nobody offers it.
    static bool ejecutar(const QString &nombre);

signals:
    void registrada(const QString &nombre);
    void quitada(const QString &nombre);

private:
    QHash<QString, std::function<void()>> m_acciones;
};
