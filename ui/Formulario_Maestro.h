#pragma once

#include "DescripcionRegistro.h"
#include "EscrituraRegistro.h"
#include "Guarded.h"
#include "Recordset.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <array>
#include <functional>

class DbError;
class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QToolButton;

// The record window: one server table kept row by row, driven by a toolbar, four navigation buttons
// and the data boxes Text_Datos_0, Text_Datos_1, … (entry order). This base holds what every member
// shares: the toolbar and its button states, the order of the checks when saving, the search,
// navigation, the delete question, the focus colours and the Enter/Backspace chain. Each member
// gives what it is as data (a DescripcionRegistro: its table, key, texts and choices) and what it
// does its own way as overrides (its boxes, the row shown and written, what it requires, what it
// re-opens). The writes and their checks are EscrituraRegistro's, which holds no widget.
//
// Every row the window shows is read by its key as the server holds it now
// (the search, a code picked, each step of the navigation), never through a
// copy of the table: a row another workstation stored, changed or deleted
// since the window opened counts at once. Changing and deleting act on the
// record the boxes show, read again by the first column of its description's
// columnasIdentidad. With nothing shown both buttons are off.
class Formulario_Maestro : public Guarded<QWidget>
{
    Q_OBJECT
public:
    // The toolbar's actions; a six-button member has no Modificar.
    enum Accion { Nuevo_, Guardar_, Modificar_, Buscar_, Eliminar_, Cancelar_, Volver_ };
    using Barra = DescripcionRegistro::Barra;

    static inline const QColor colorFoco{255, 255, 128};
    static inline const QColor colorNormal{255, 255, 255};
    static inline const QColor colorRequerido{255, 255, 0};

    virtual void Nuevo();
    virtual void Guardar();
    virtual void Limpiar();
    virtual void Botones_Libres();
    virtual void Desbloqueo();
    virtual void Buscar();
    virtual void Modificar();
    virtual void Eliminar();
    virtual void Cancelar();
    virtual void Bloquear_Text();

    bool registroMostrado() const { return m_hayMostrado; }

    // The open look of a box or combo: its base colour (a locked one keeps the style's own).
    static void pintar(QWidget *w, const QColor &c);

    // A prefix pattern for "like ? escape '!'": the typed text is matched as
    // typed, its own % and _ included.
    static QString patronPrefijo(const QString &typed);

protected:
    explicit Formulario_Maestro(DescripcionRegistro d, QWidget *parent = nullptr);

    const DescripcionRegistro &descripcion() const { return m_escritura.descripcion(); }

    // ---- The data boxes (Formulario_Maestro_Cajas.cpp) ----
    // Building: boxes are added in index order.
    QLineEdit *agregarLinea(int maxLength);
    QPlainTextEdit *agregarTexto(int maxLength, bool scrollBar); // maxLength 0: no limit
    // Leaves an index without a box: the next box takes the index after it,
    // and Enter and Backspace step over the gap.
    void saltarCaja();
    void agregarCombo(QComboBox *combo); // colours and locking, not the chain
    // Box i is bound to columnas[i] of the table (an empty name: not a text
    // column): each takes at most what its column holds.
    void limitarCajas(const QString &tabla, const QStringList &columnas);
    QWidget *caja(int index) const { return m_cajas.value(index); }
    int cajas() const { return int(m_cajas.size()); }
    QString texto(int index) const;
    void ponerTexto(int index, const QString &text);
    static QString textoCampo(const QVariant &v);
    QToolBar *barra() const { return m_barra; }
    QWidget *navegacion() const { return m_navegacion; }
    // The window laid out as tabs: the toolbar, the tabs SSTab1 and the
    // navigation row one over the other, the tabs taking what is left. Their
    // first page, DATOS, holds the record's captions and boxes, placed by
    // `datos` on the page's grid; the member adds its other pages after it.
    QTabWidget *enPestanas(const std::function<void(QWidget *pagina, QGridLayout *grid)> &datos);

    // ---- The focus colours and the entry chain (Formulario_Maestro_Cajas.cpp) ----
    virtual void alEnfocar(QWidget *) {} // a box or combo gained the focus
    // Where Enter in the last box goes; null: the last box keeps its Enter.
    virtual QWidget *trasUltimaCaja() const { return nullptr; }
    // What Enter in a box does before the focus moves on; false: the focus stays.
    virtual bool alPulsarEnter(int /*index*/) { return true; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- The table the member keeps ----
    // The shown record's row, standing on it, that a change or a delete
    // writes through: by default read again by its key (the first identity
    // column) as the server holds it now; null with nothing shown or when it
    // is gone. Raises DbError.
    virtual RecordsetPtr recordset() const;
    // Where a save adds its row: by default the table's columns and no row.
    virtual RecordsetPtr recordsetAlta() const;

    // ---- Showing a record (Formulario_Maestro_Navegacion.cpp) ----
    virtual void mostrarFila(const Recordset &rs) = 0; // fill the boxes from the current row
    QVariantList identidadMostrada() const { return m_identidad; }
    // The identity of the row last shown, kept when the boxes are emptied
    // (a row since gone too): the steps go on from it; empty before any.
    QVariantList lugar() const { return m_lugar; }
    // Shows the current row of a recordset read by key as the record; raises
    // DbError with no current row.
    void mostrarRegistro(const Recordset &rs);

    // ---- The search (Formulario_Maestro_Navegacion.cpp) ----
    // Whether a stored key is the one asked for by the search: its text, exactly.
    virtual bool claveCoincide(const QVariant &campo, const QString &buscada) const
    {
        return textoCampo(campo) == buscada;
    }
    // The value the search's statement on the server binds for the text
    // typed; null: no row holds it.
    virtual QVariant valorBuscado(const QString &buscada) const { return buscada; }
    // A row picked in a list: shows the record whose first identity column
    // equals the code as a number, as the server holds it now, or says it is
    // not there (nothing, in an empty table).
    bool elegirCodigo(const QVariant &codigo, const QString &noExiste);

    // ---- Saving and changing (Formulario_Maestro_Escritura.cpp) ----
    // The key box's text as it is stored and compared.
    QString claveGuardar() const;
    virtual void buscarReferencias() {} // lookups made before the required check
    // The empty required boxes; a null entry refuses without a box to paint.
    virtual QList<QWidget *> requeridosVacios() const = 0;
    // The required check of a save or a change: false, said and painted,
    // when a required box is empty.
    bool requeridosLlenos();
    virtual void agregarFila(Recordset &rs) = 0;                  // set the columns of a new row
    virtual void escribirFila(Recordset &rs) { agregarFila(rs); } // set the columns of a change
    // The number boxes checked before a save or a change sends anything: a
    // member refuses a value its column cannot hold or its thing cannot be
    // with its own message, the focus in the box, and returns false.
    virtual bool valoresAdmitidos() { return true; }
    // Whether a stored row other than the one a change is made on already
    // holds the key. By default the table on the server as it stands
    // (EscrituraRegistro::claveRepetida); raises DbError.
    virtual bool claveRepetida(const QString &clave, bool alModificar);
    // claveRepetida asked of a table on the server, so that a key another
    // workstation stored since this one read the table counts. The column's
    // collation may ignore case and trailing blanks: keys compare exactly.
    bool claveRepetidaEnServidor(const QString &tabla, const QString &clave,
                                 bool alModificar) const;
    // The write of a change on the shown record; raises DbError. By default:
    // read again by its key (recordset()), then changed through it.
    virtual void modificarMostrado();
    virtual void despuesDeGuardar() {} // what the member re-opens
    virtual void despuesDeModificar() {}

    // ---- Deleting (Formulario_Maestro_Escritura.cpp) ----
    // Asked before the delete question; false: nothing is deleted.
    virtual bool puedeEliminar() { return true; }
    // True when the data module's count (of the rows naming the shown
    // record's first identity column) finds none; else says the message and
    // gives false.
    bool sinReferencias(const EscrituraRegistro::Referencias &contar, const QString &mensaje);
    // The write of a delete on the shown record, as modificarMostrado's.
    virtual void eliminarMostrado();
    virtual void despuesDeEliminar() {}

    // ---- The toolbar's button states (Formulario_Maestro.cpp) ----
    // Button states after each step: on, off or unchanged per action; the
    // pattern's, or the description's where it gives a moment its own.
    using Momento = DescripcionRegistro::Momento;
    using Estado = DescripcionRegistro::Estado;
    using Tabla = DescripcionRegistro::Estados;
    Tabla tablaBotones(Momento m) const;
    void fijarBotones(Momento m);
    QToolButton *boton(Accion a) const { return m_botones[a]; }

    // ---- Navigation (Formulario_Maestro_Navegacion.cpp) ----
    enum class Paso { Primero, Previo, Proximo, Ultimo };
    // The row of the step, read from the table in the order of its first
    // identity column (a key the table takes once), going on from lugar();
    // null when the table is empty. Raises DbError.
    virtual RecordsetPtr filaDelPaso(Paso paso) const;

    // ---- Failures ----
    // A database failure: said, and the window stays as it was.
    void fallo(const DbError &e);
    // A failure while moving to a row: said, unless there was no row to go to.
    void falloAlMover(const DbError &e);

private:
    // The toolbar (Formulario_Maestro.cpp).
    void pulsar(Accion a);
    void apagarSinRegistro();
    // The boxes (Formulario_Maestro_Cajas.cpp).
    void armarCaja(QWidget *w);
    void enfocar(int index);
    int vecina(int index, int paso) const; // the next box that exists that way, -1 when none
    // Writing (Formulario_Maestro_Escritura.cpp).
    // What a save or a change asks of the window; `vacios` takes the empty
    // required boxes when the required check refuses.
    EscrituraRegistro::Pasos pasos(bool alModificar, QList<QWidget *> &vacios);
    // A refused save or change: the refusal said, or the empty required boxes.
    void rechazar(const Rechazo &rechazo, const QList<QWidget *> &vacios);
    // The refused save or change: said, and the empty required boxes painted.
    void avisarRequeridos(const QList<QWidget *> &vacios);
    // After a save or a change: the message, what the member re-opens, the
    // boxes emptied and locked, the buttons of that moment.
    void terminarEscritura(const QString &mensaje, void (Formulario_Maestro::*despues)(),
                           Momento momento);
    // A save or a change (`ciclo`, EscrituraRegistro's, given the window's
    // steps): refused, it is said; failed, said under `fallida`; done, ended
    // as terminarEscritura ends it.
    struct Desenlace
    {
        QString fallida, hecha;
        void (Formulario_Maestro::*despues)();
        Momento momento;
    };
    void escribir(bool alModificar,
                  const std::function<Resultado<void>(const EscrituraRegistro::Pasos &)> &ciclo,
                  const Desenlace &desenlace);
    // Navigation (Formulario_Maestro_Navegacion.cpp).
    void navegar(Paso paso);

    EscrituraRegistro m_escritura;
    QToolBar *m_barra = nullptr;
    QWidget *m_navegacion = nullptr;
    std::array<QToolButton *, 7> m_botones{};
    QList<QWidget *> m_cajas;
    QList<QComboBox *> m_combos;
    bool m_hayMostrado = false;
    QVariantList m_identidad;
    QVariantList m_lugar;
};
