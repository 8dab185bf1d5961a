#pragma once

#include "Formulario_Maestro.h"

class ModeloGrid;
class PestanaLista;
class QLineEdit;
class QTabWidget;
class QTableView;

// The recommendation texts: a short name and the advice, with the list and
// its word search.
class Form_recomendaciones : public Formulario_Maestro
{
    Q_OBJECT
public:
    explicit Form_recomendaciones(QWidget *parent = nullptr);

protected:
    RecordsetPtr recordset() const override;
    QString columnaClave() const override { return QStringLiteral("recomendacion"); }
    QStringList columnasIdentidad() const override { return {QStringLiteral("id_recomendacion")}; }
    QString mensajeDuplicado() const override;
    QString preguntaBuscar() const override;
    QString mensajeNoEncontrado() const override;
    QList<QWidget *> requeridosVacios() const override;
    void agregarFila(Recordset &rs) override;
    void mostrarFila(const Recordset &rs) override;
    bool revisarAlModificar() const override { return true; }
    void despuesDeEliminar() override;
    Tabla tablaBotones(Momento m) const override;

private:
    void llenarLista(const QString &palabra);
    void elegirFila(int row);

    QTabWidget *m_tabs;
    PestanaLista *m_lista;
    QLineEdit *m_palabra;
    QTableView *m_grid;
    ModeloGrid *m_modelo;
};
