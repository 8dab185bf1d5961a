#pragma once

#include <QWidget>

// The about window: the program's name and version; closed with its close box.
class frmAbout : public QWidget
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
};
