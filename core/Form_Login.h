#pragma once

#include "Guarded.h"

#include <QWidget>

class Banner;
class QLineEdit;
class QPushButton;

// The login: loading it opens both databases; Accept looks the user up in
// usuarios, fills the session and hands over to the main window.
class Form_Login : public Guarded<QWidget>
{
    Q_OBJECT
public:
    // Creates and loads the window. When a database cannot be reached the
    // error is shown, the program ends, and there is no window (null).
    static Form_Login *cargar();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit Form_Login(QWidget *parent = nullptr);
    bool Form_Load();
    void Command1_Click();
    void Command2_Click();

    QLineEdit *m_usuario;
    QLineEdit *m_clave;
    QPushButton *m_command1;
    QPushButton *m_command2;
    Banner *m_banner;
    bool m_accepted = false;
};
