#pragma once

#include <QObject>

// The main window's toolbar visibility, one shared flag (the session's
// Barra_Visible). Windows write it through here so the main window follows
// at once; whoever writes last wins, nothing counts how many large windows
// are open.
class ToolbarFlag : public QObject
{
    Q_OBJECT
public:
    static ToolbarFlag &instance();
    static void set(bool visible);
    static bool visible();

signals:
    void changed(bool visible);
};
