#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// This workstation's row in the server table `estaciones`, which is how the
// other workstations' message windows find it: written when the listener
// starts listening and every minute after, removed when the main window
// closes. The row says where the listener is reached: the address the
// database server sees this workstation connect from (the host name when
// that is the server's own machine) and the listener's port. A write that
// fails interrupts nobody: it is logged, and the next minute's write tries
// again, so no failure leaves its timer.
class StationAnnouncement : public QObject
{
    Q_OBJECT
public:
    static constexpr int intervalMs = 60000;

    explicit StationAnnouncement(QObject *parent = nullptr);
    ~StationAnnouncement() override;

    // Announces now, then every minute, under the workstation's identity.
    void start(quint16 port);
    // Stops and removes the row.
    void withdraw();

    bool announcing() const { return m_timer.isActive(); }

private:
    void announce();

    QTimer m_timer;
    QString m_nombre;
    quint16 m_puerto = 0;
};
