#include "StationAnnouncement.h"

#include "DbError.h"
#include "Estaciones.h"
#include "Modulo_Abrir.h"
#include "Settings.h"

#include <QSysInfo>

namespace {

bool serverReachable()
{
    return Modulo_Abrir::conexionAbierta(Modulo_Abrir::Conexion);
}

} // namespace

StationAnnouncement::StationAnnouncement(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &StationAnnouncement::announce);
}

StationAnnouncement::~StationAnnouncement()
{
    withdraw();
}

void StationAnnouncement::start(quint16 port)
{
    m_nombre = WorkstationSettings::identidadEstacion();
    m_puerto = port;
    m_timer.start();
    announce();
}

void StationAnnouncement::announce()
{
    if (!serverReachable())
        return;
    try {
        // A workstation on the database server's own machine connects over the
        // socket or loopback; the others reach it by its host name.
        Estaciones::anunciar(m_nombre, QSysInfo::machineHostName(), int(m_puerto));
    } catch (const DbError &e) {
        // Nobody is to be interrupted for this: until the next minute's try
        // the others' lists simply lack this workstation.
        qWarning("The workstation could not announce itself for messages: %s",
                 qPrintable(e.description()));
    }
}

void StationAnnouncement::withdraw()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    if (!serverReachable())
        return;
    try {
        Estaciones::retirar(m_nombre);
    } catch (const DbError &e) {
        // The program is closing; the row ages out of the others' lists
        // within three minutes.
        qWarning("The workstation could not withdraw its announcement: %s",
                 qPrintable(e.description()));
    }
}
