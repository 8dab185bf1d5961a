#pragma once

#include "Guarded.h"

#include <QWidget>

// The about window: the program's name and version; closed with its close box.
class frmAbout : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
};
