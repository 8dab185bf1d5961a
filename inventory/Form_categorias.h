#pragma once

#include <optional>

#include "Formulario_Maestro.h"

class ModeloGrid;
class QComboBox;
class QTableView;

// The product groups: name, parent class and sales discount, with the list
// of groups and its filter by class. On screen a group ("Grupo") is a row of
// categoria and its class ("Categoría") a row of grupos.
class Form_categorias : public Formulario_Maestro
{
    Q_OBJECT
public:
    explicit Form_categorias(QWidget *parent = nullptr);

    void Llenar_datagrip();

    // The discount as typed: one number, decimal comma or point, from 0 to
    // 100 and as the column holds it; an empty box is no discount (0). None
    // for anything else ("150", "-2", "5,5,5", "1e2", "abc"). Raises DbError
    // (the column read).
    static std::optional<double> leerDescuento(const QString &text);

protected:
    void buscarReferencias() override;
    QList<QWidget *> requeridosVacios() const override;
    void agregarFila(Recordset &rs) override;
    void mostrarFila(const Recordset &rs) override;
    void escribirFila(Recordset &rs) override;
    bool valoresAdmitidos() override;
    bool puedeEliminar() override; // not while products name it
    void despuesDeGuardar() override;
    void despuesDeModificar() override;
    void despuesDeEliminar() override;
    void alEnfocar(QWidget *w) override;
    QWidget *trasUltimaCaja() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every group, or those of the classes whose name starts with `clase`.
    void llenarGrid(const std::optional<QString> &clase);
    void llenarClases(QComboBox *combo);
    QVariant claseDe(const QString &nombre) const; // null when no class has that name
    void filtrar(const QString &clase);

    QComboBox *m_clase;  // combo_grupos
    QComboBox *m_filtro; // Combo1
    QTableView *m_grid;
    ModeloGrid *m_modelo;
    QString m_claseMostrada;    // the class name Mostrar put in the combo
    QVariant m_idGrupoMostrado; // and the group's own id_grupo
    QVariant m_idGrupo;         // what a save or a change stores
};
