#pragma once

#include <functional>
#include <initializer_list>
#include <optional>

#include "Boton_Imagen.h"
#include "Catalogos.h"
#include "EscriturasFila.h"
#include "Guarded.h"
#include "Recordset.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStyle>
#include <QVariantList>
#include <QWidget>

class Banner;
class DbError;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ModeloPaginas;
class QTableView;

// The registry window: one table kept by hand. The record frame (Marco_Datos)
// shows one record; the search frame (Marco_Busqueda) with its grid slides
// over it to find a record, and a pick brings the record back to be changed
// or deleted. Every command is an image button. This base holds what the
// members share: the frames and their slide, the listing and the live search
// into the grid, the pick, and the questions and messages; each member keeps
// its own table, boxes, key and rules.
//
// The picked record is remembered by its key and read again by it on the
// server before it is written or deleted.
class Formulario_Registro : public Guarded<QWidget>
{
    Q_OBJECT
public:
    // Full members have a search-field list and a search word; compact ones
    // list the whole table.
    enum class Tipo { Completo, Compacto };

    virtual void Limpiar();
    virtual void Bloquear() {}
    virtual void DesBloquear() {}

    QWidget *marcoDatos() const { return Marco_Datos; }
    QWidget *marcoBusqueda() const { return Marco_Busqueda; }
    QTableView *grid() const { return RejaConsulta; }

    // Patterns for "like ? escape '!'": the word is matched as typed, its own
    // % and _ included.
    static QString patronContiene(const QString &word);
    static QString patronEmpieza(const QString &word);

    // The questions and their answers.
    static bool confirmarGuardar();
    static bool confirmarModificar();
    static bool confirmarBorrar();

    // A server table's row whose key column equals the key (texts exactly),
    // read by that key alone, its recordset standing on it; null when none
    // does. Raises DbError.
    static RecordsetPtr leerFila(const QString &tabla, const QString &keyColumn,
                                 const QVariant &key);

protected:
    // `loQueLee` names the member's rows as the clerk reads them ("los propietarios"): what
    // it reads to open (its boxes' column lengths, the first time any window asks for them)
    // meets the server with the time-outs of any statement, a save's included, and a failure
    // of it is told as "No se pudieron leer los propietarios: …", the window then not made.
    Formulario_Registro(Tipo tipo, const QString &loQueLee, QWidget *parent = nullptr);

    // Building. The frames stand where the layout puts them, in twips.
    QWidget *crearMarcoDatos(const QString &name, double left, double top, double width,
                             double height);
    // The search frame with its grid; full members also get BuscarPor and
    // Palabra, the back button is named as the member names it.
    QWidget *crearMarcoBusqueda(const QString &name, const QString &atras, double left, double top,
                                double width, double height);
    Boton_Imagen *crearBoton(QWidget *parent, const QString &name, const QString &toolTip,
                             Boton_Imagen::Relieve relieve, const QIcon &icon,
                             const QString &text = QString());
    // A row of picture buttons at height y, each `ancho` wide and `paso`
    // from the last, from x 10, by their names.
    struct DefBoton
    {
        const char *name, *tip;
        Boton_Imagen::Relieve relieve;
        QStyle::StandardPixmap icon;
    };
    QHash<QString, Boton_Imagen *> filaDeBotones(QWidget *parent,
                                                 std::initializer_list<DefBoton> botones, int y,
                                                 int ancho, int paso);
    // The decorative banner, playing its file of the Flash folder.
    Banner *crearBanner(const QString &name, const QString &file);
    void fijarTamano(double width, double height); // twips
    // Placing at opening: centred, then the full members' top of 650 twips.
    void colocar(bool top650);

    // What the member fixes. Its data module reads into the grid's model:
    // what the grid lists on entering the search, and the live search of the
    // word in the field chosen (a field without one reads nothing, and the
    // grid keeps its rows). Each raises DbError.
    virtual void listar(ModeloPaginas &modelo) const = 0;
    virtual void buscar(ModeloPaginas &, const QString & /*campo*/, const QString & /*word*/) const
    {
    }
    virtual int columnaClaveGrid() const { return 0; }
    // A pick: the key read from the picked row's key column.
    virtual void elegir(const QVariant &clave) = 0;

    // Steps shared by the members.
    void entrarBusqueda(); // slide in, then the listing
    void salirBusqueda();  // slide out
    // A read of the member's into the grid; a failure is said and the grid
    // is emptied.
    void abrirEnGrid(const std::function<void(ModeloPaginas &)> &leer);
    // The key of the grid's row of the index: its key column's value, null
    // for no row.
    QVariant claveElegida(const QModelIndex &index) const;
    void buscarEnVivo();
    void cerrarVentana();

    // Runs a data module's write and tells its refusal (as a row changed
    // elsewhere is told) or its failure, once; whether it was done.
    static bool hecho(const std::function<Resultado<void>()> &escritura);

    // Writing and deleting a server table's row read by its key alone
    // (leerFila), by EscriturasFila: nothing of the table but that row is
    // read. The row changed or deleted is the one of the key (a null key
    // finds none); a refusal or a failure is told once, and the answer says
    // whether it was done.
    using Campos = EscriturasFila::Campos;
    // A new row; `nueva`, when given, receives it as written (its number
    // included).
    static bool agregarFila(const QString &tabla, const Campos &campos,
                            RecordsetPtr *nueva = nullptr);
    static bool escribirFila(const QString &tabla, const QString &keyColumn, const QVariant &key,
                             const Campos &campos);
    // Asks first; once deleted, tells so and clears the boxes.
    bool borrarFila(const QString &tabla, const QString &keyColumn, const QVariant &key);
    // A delete as both of those make it: asked, run by `hecho`, then told
    // and the boxes cleared.
    bool borrado(const std::function<Resultado<void>()> &borrar);

    // The save and delete of a registry whose rows are a name and its texts
    // in a small server table (the consultation types, the species), written
    // by key. In modify mode (Modo 1) the save writes the picked row, after
    // asking, and then nothing is picked; otherwise it adds a row, refused
    // when the name is listed already (`columnaNombre`, exactly). The delete
    // needs a picked row whose name box (`nombre`) is not empty. After a
    // write the table's shared snapshot, where the other windows list it, is
    // read again when next asked for.
    struct Catalogo
    {
        // The rows' numbers and names as the server holds them now (a data
        // module's); raises DbError.
        QList<Catalogos::Nombrada> (*filas)();
        QString tabla;
        QString columnaClave, columnaNombre;
        QString modificado, repetido, agregado; // what the clerk is told
    };
    void guardarEnCatalogo(const Catalogo &c, std::optional<int> &elegido, const QString &nombre,
                           const Campos &campos);
    void eliminarDeCatalogo(const Catalogo &c, std::optional<int> &elegido, const QString &nombre);

    static void informar(const QString &text); // 64, "Dovrana"
    static void critico(const QString &text);  // 16, "Información"
    void eliminadoAviso() const;               // 64, "Información del Sistema"
    static void fallo(const DbError &e);       // what the database said
    void sinSeleccionAviso() const;            // per kind of member

    // Every text box of the window ("TextBox" controls), and the lists.
    QList<QWidget *> cajasTexto() const;
    QList<QComboBox *> listas() const;
    static QString texto(const QWidget *caja);
    static void ponerTexto(QWidget *caja, const QString &text);
    static QString textoCampo(const QVariant &v);

    QLineEdit *agregarLinea(QWidget *parent, const QString &name, int maxLength);
    // The same box, 150 by 22 at `lugar`, behind its caption: the caption
    // at the box's height, `sangria` to the left of it.
    QLineEdit *agregarLinea(QWidget *parent, const QString &name, const QString &etiqueta,
                            int maxLength, const QPoint &lugar, int sangria);
    QPlainTextEdit *agregarTexto(QWidget *parent, const QString &name, int maxLength);
    // A date picker that can also show no date (its empty state, drawn
    // blank): a column without a date shows so, and writes back as no date
    // unless the user chose one.
    QDateEdit *agregarFecha(QWidget *parent, const QString &name);
    static void ponerFecha(QDateEdit *picker, const QVariant &value);
    static QVariant fechaDe(const QDateEdit *picker); // a QDate, or no value

    // The form-level mode of the members that hold one: 0 new, 1 modify.
    int Modo = 0;

    Tipo m_tipo;
    QWidget *Marco_Datos = nullptr;
    QWidget *Marco_Busqueda = nullptr;
    QTableView *RejaConsulta = nullptr;
    QComboBox *BuscarPor = nullptr;
    QLineEdit *Palabra = nullptr;
    ModeloPaginas *m_modelo = nullptr;
};
