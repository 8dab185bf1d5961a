#pragma once

#include "Formulario_Maestro.h"

class PestanaLista;
class QComboBox;
class QLineEdit;
class QTabWidget;

// The medications catalogue: name, indication, presentation and quantity,
// with the list of medications and its word search.
class Form_medicamentos : public Formulario_Maestro
{
    Q_OBJECT
public:
    explicit Form_medicamentos(QWidget *parent = nullptr);

protected:
    void buscarReferencias() override;
    QList<QWidget *> requeridosVacios() const override;
    void agregarFila(Recordset &rs) override;
    void mostrarFila(const Recordset &rs) override;
    void alEnfocar(QWidget *w) override;

private:
    void llenarLista(const QString &palabra);
    void llenarPresentaciones();

    QTabWidget *m_tabs;
    PestanaLista *m_lista;
    QComboBox *m_presentacion;
    QVariant m_idPresentacion; // the presentation lookup's answer; null when none matched
};
