#pragma once

#include "Formulario_Maestro.h"

class PestanaLista;
class QLineEdit;
class QTabWidget;

// The recommendation texts: a short name and the advice, with the list and
// its word search.
class Form_recomendaciones : public Formulario_Maestro
{
    Q_OBJECT
public:
    explicit Form_recomendaciones(QWidget *parent = nullptr);

protected:
    QList<QWidget *> requeridosVacios() const override;
    void agregarFila(Recordset &rs) override;
    void mostrarFila(const Recordset &rs) override;

private:
    void llenarLista(const QString &palabra);

    QTabWidget *m_tabs;
    PestanaLista *m_lista;
};
