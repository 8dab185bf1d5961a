#pragma once

#include "Formulario_Documento.h"

class Busqueda_Procedimiento;

// The procedures window: a procedure (a named, priced bundle of product and
// service lines) built line by line in this workstation's rows of the server
// buffer, stored under a new number or annexed to a stored one, and stored
// procedures loaded back for editing. Each workstation builds its own.
class Form_Procedimientos : public Formulario_Documento
{
    Q_OBJECT
public:
    explicit Form_Procedimientos(QWidget *parent = nullptr);

    int modoModificar() const { return Modo_Modificar; }
    // The stored procedure the buffer was loaded from (0: none).
    qint64 cargado() const { return m_cargado; }

protected:
    void escribirLinea(const Linea_Documento &linea) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construir();
    void nuevaFactura();
    void borrarLineas();
    void preguntarGuardar();
    void guardar();
    void abrirLista();
    void elegirProcedimiento(qint64 numero);
    void editarNombre(const QModelIndex &index);
    void guardarNombre();

    int Modo_Modificar = 0;
    qint64 m_cargado = 0;

    Boton_Imagen *Boton_guardar = nullptr;
    QGroupBox *Frame_porcobrar = nullptr;
    QLineEdit *Text_nfacporcobrar = nullptr;
    QLineEdit *Text_fpc = nullptr;
    QLineEdit *Text_procedimiento = nullptr;
    QPushButton *botonctaporcobrar = nullptr;
    Busqueda_Procedimiento *Frame_Procedimientos = nullptr;
    QPushButton *Command3 = nullptr;
    QLineEdit *m_editorNombre = nullptr;
    qint64 m_numeroEditado = 0;
};
