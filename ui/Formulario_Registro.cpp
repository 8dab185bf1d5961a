/*
 * Gives a table window its search grid, its boxes and its confirmed writes. A search slides the
 * grid's frame over the record frame and lets the member fill the model through listar or buscar;
 * a click then hands the picked row's key to elegir. The row writes go through hecho, which turns
 * a refusal or a DbError into a message and false, so callers only test a bool. The catalogue
 * methods use Modo and the caller's chosen key to tell a change from a new row, and reset both
 * together after a success. Both frames must be built before a search is entered.
 */
#include "Formulario_Registro.h"

#include "Banner.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "DbError.h"
#include "EscriturasFila.h"
#include "FabricaControles.h"
#include "LecturasRegistro.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "SelectorFecha.h"
#include "Twips.h"
#include "Utilidades.h"
#include "WindowRegistry.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRect>
#include <QTableView>
#include <QTextCursor>

#include <functional>
#include <optional>

using namespace Mensajes;

namespace {

const QString tituloConfirmar = QStringLiteral("confirmar");
const QString tituloSistema = QStringLiteral("Información del Sistema");

// Only a yes counts; whatever else the box returns is taken as a no.
bool preguntar(const QString &text)
{
    return MsgBox(text, vbYesNo + vbQuestion, tituloConfirmar) == vbYes;
}

// The empty state of a date picker: its lowest date, drawn blank.
const QDate sinFecha(1752, 9, 14);

// An empty picker's calendar opens on the current month, not on its
// empty-state date.
class CalendarioHoy : public QObject
{
public:
    // The picker is also the parent, so this filter is destroyed with it and m_picker does not
    // outlive its target.
    CalendarioHoy(QDateEdit *picker) : QObject(picker), m_picker(picker) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // setCurrentPage turns the page without selecting a day, so the picker stays empty until
        // the user picks one.
        if (event->type() == QEvent::Show && m_picker->date() == sinFecha)
            if (auto *c = qobject_cast<QCalendarWidget *>(watched))
                c->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
        return QObject::eventFilter(watched, event);
    }

private:
    QDateEdit *m_picker;
};

} // namespace

Formulario_Registro::Formulario_Registro(Tipo tipo, const QString &loQueLee, QWidget *parent)
    : Guarded(parent), m_tipo(tipo)
{
    // A base constructor runs before the body of the derived one, so the text is in place when a
    // member starts reading its tables. With "los clientes" it becomes "No se pudieron leer los
    // clientes".
    WindowRegistry::siFallaLaCarga(QStringLiteral("No se pudieron leer ") + loQueLee);
}

QString Formulario_Registro::patronContiene(const QString &word)
{
    return Cajas::patronContiene(word);
}
QString Formulario_Registro::patronEmpieza(const QString &word)
{
    return Cajas::patronEmpieza(word);
}

bool Formulario_Registro::confirmarGuardar()
{
    return preguntar(QStringLiteral(" ¿Esta usted seguro de querer guardar este registro?"));
}

bool Formulario_Registro::confirmarModificar()
{
    return preguntar(QStringLiteral(" ¿Esta usted seguro de querer modificar este registro?"));
}

bool Formulario_Registro::confirmarBorrar()
{
    return preguntar(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"));
}

// False means refused or failed, and in both cases the user has already been told, so a caller
// adds no message of its own. Exceptions other than DbError pass through.
bool Formulario_Registro::hecho(const std::function<Resultado<void>()> &escritura)
{
    try {
        const Resultado<void> r = escritura();
        if (r.rechazado()) {
            // Told as a row changed elsewhere always was.
            MsgBox(r.rechazo().texto, vbCritical, tituloSistema);
            return false;
        }
    } catch (const DbError &e) {
        fallo(e);
        return false;
    }
    return true;
}

// False also covers a declined question. On true the boxes are already empty, so a caller that
// needs their text must read it beforehand.
bool Formulario_Registro::borrado(const std::function<Resultado<void>()> &borrar)
{
    if (!confirmarBorrar())
        return false;
    if (!hecho(borrar))
        return false;
    eliminadoAviso();
    Limpiar();
    return true;
}

RecordsetPtr Formulario_Registro::leerFila(const QString &tabla, const QString &keyColumn,
                                           const QVariant &key)
{
    // The database's comparison ignores case and trailing blanks: the key
    // is compared again exactly.
    return LecturasRegistro::filaExacta(tabla, keyColumn, key);
}

bool Formulario_Registro::agregarFila(const QString &tabla, const Campos &campos,
                                      RecordsetPtr *nueva)
{
    // The closure runs before hecho returns, which keeps the captures by reference valid. `nueva`
    // is set only after the insert has succeeded; on a DbError it keeps what it held. The insert
    // reports no refusal, hence the plain Resultado at the end.
    return hecho([&] {
        RecordsetPtr r = EscriturasFila::agregarFila(tabla, campos);
        if (nueva)
            *nueva = std::move(r);
        return Resultado<void>();
    });
}

bool Formulario_Registro::escribirFila(const QString &tabla, const QString &keyColumn,
                                       const QVariant &key, const Campos &campos)
{
    return hecho([&] { return EscriturasFila::escribirFila(tabla, keyColumn, key, campos); });
}

bool Formulario_Registro::borrarFila(const QString &tabla, const QString &keyColumn,
                                     const QVariant &key)
{
    return borrado([&] { return EscriturasFila::borrarFila(tabla, keyColumn, key); });
}

void Formulario_Registro::informar(const QString &text)
{
    MsgBox(text, vbInformation, tituloPrograma);
}

void Formulario_Registro::critico(const QString &text)
{
    MsgBox(text, vbCritical, QStringLiteral("Información"));
}

void Formulario_Registro::sinSeleccionAviso() const
{
    if (m_tipo == Tipo::Completo)
        MsgBox(QStringLiteral("Para poder eliminar necesita seleccionar un registro"),
               vbInformation, tituloSistema);
    else
        MsgBox(QStringLiteral("Para poder eliminar debe seleccionar algun registro"), vbInformation,
               QStringLiteral("Informacion del Sistema"));
}

void Formulario_Registro::eliminadoAviso() const
{
    MsgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"), vbInformation,
           tituloSistema);
}

void Formulario_Registro::fallo(const DbError &e)
{
    mostrarError(e);
}

// ---- building ---------------------------------------------------------------

namespace {

// A panel of the window at its place in twips.
QFrame *panel(QWidget *ventana, const QString &name, double left, double top, double width,
              double height)
{
    auto *f = new QFrame(ventana);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    f->resize(Twips::aPixeles(width), Twips::aPixeles(height));
    Twips::setLeft(*f, left);
    Twips::setTop(*f, top);
    return f;
}

} // namespace

QWidget *Formulario_Registro::crearMarcoDatos(const QString &name, double left, double top,
                                              double width, double height)
{
    // Kept because the search slides its own frame over this one; entrarBusqueda and salirBusqueda
    // dereference both pointers without a test.
    Marco_Datos = panel(this, name, left, top, width, height);
    return Marco_Datos;
}

QWidget *Formulario_Registro::crearMarcoBusqueda(const QString &name, const QString &atras,
                                                 double left, double top, double width,
                                                 double height)
{
    QFrame *f = panel(this, name, left, top, width, height);
    // panel has already placed and sized the frame, and the rectangle below relies on both. With a
    // top of 6500 twips, the place held in view is at 498.
    Marco_Busqueda = f;
    // It rests below the window until a search slides it 6,002 twips up, over
    // the record frame: there it is held whole, and covers what it lies on.
    WindowRegistry::keepOutOfView(*f,
                                  QRect(QPoint(f->x(), Twips::aPixeles(top - 6002)), f->size()));
    Marcos::cubrir(*f);

    int y = 8;
    // Only this type has the field list and the word box. Its grid starts at 42 (8 + 34), the
    // other type's at 8, and buscarEnVivo tests both pointers for that reason.
    if (m_tipo == Tipo::Completo) {
        auto *l1 = new QLabel(QStringLiteral("Buscar por"), f);
        l1->move(10, y + 4);
        BuscarPor = new QComboBox(f);
        BuscarPor->setObjectName(QStringLiteral("BuscarPor"));
        BuscarPor->setGeometry(90, y, 180, 24);
        Utilidades::soloSeleccion(*BuscarPor);
        auto *l2 = new QLabel(QStringLiteral(" Palabra clave"), f);
        l2->move(290, y + 4);
        Palabra = new QLineEdit(f);
        Palabra->setObjectName(QStringLiteral("Palabra"));
        Cajas::sinColumna(Palabra);
        Palabra->setGeometry(380, y, 180, 24);
        // textChanged also fires on setText, so when Limpiar empties a filled Palabra, a search
        // with an empty word runs.
        connect(Palabra, &QLineEdit::textChanged, this, [this] { buscarEnVivo(); });
        y += 34;
    }
    m_modelo = new ModeloPaginas(this);
    // The 60 pixels left below hold the back button. In a frame 400 high with y at 42, the grid is
    // 298 high and ends at 340, and the button spans 348 to 392.
    RejaConsulta = Busquedas::nuevaReja(f, QStringLiteral("RejaConsulta"), m_modelo,
                                        QRect(10, y, f->width() - 20, f->height() - y - 60));
    // Every column at least as wide as its caption.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        // Widths are only raised: a column of 60 whose caption needs 85 goes to 85, while one of
        // 120 stays.
        QHeaderView *h = RejaConsulta->horizontalHeader();
        for (int c = 0; c < m_modelo->columnCount(); ++c)
            if (RejaConsulta->columnWidth(c) < h->sectionSizeHint(c))
                RejaConsulta->setColumnWidth(c, h->sectionSizeHint(c));
    });
    connect(RejaConsulta, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The key comes from the picked row's key column, whatever cell was
        // clicked.
        if (!index.isValid() || index.row() >= m_modelo->rowCount() ||
            columnaClaveGrid() >= m_modelo->columnCount())
            return;
        // The key is taken out as a value first, so elegir may refill the model without depending
        // on an index that has gone stale.
        const QVariant clave = claveElegida(index);
        try {
            elegir(clave);
        } catch (const DbError &e) {
            fallo(e);
        }
    });

    auto *back = crearBoton(f, atras, QString(), Boton_Imagen::Relieve::Ninguno,
                            style()->standardIcon(QStyle::SP_ArrowBack));
    back->setGeometry(f->width() - 60, f->height() - 52, 48, 44);
    connect(back, &Boton_Imagen::clicked, this, [this] { salirBusqueda(); });
    return f;
}

Boton_Imagen *Formulario_Registro::crearBoton(QWidget *parent, const QString &name,
                                              const QString &toolTip, Boton_Imagen::Relieve relieve,
                                              const QIcon &icon, const QString &text)
{
    auto *b = new Boton_Imagen(parent, relieve);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    b->setText(text);
    return b;
}

QHash<QString, Boton_Imagen *>
Formulario_Registro::filaDeBotones(QWidget *parent, std::initializer_list<DefBoton> botones, int y,
                                   int ancho, int paso)
{
    QHash<QString, Boton_Imagen *> hechos;
    int x = 10;
    for (const DefBoton &d : botones) {
        Boton_Imagen *b = crearBoton(parent, QString::fromLatin1(d.name), QString::fromUtf8(d.tip),
                                     d.relieve, style()->standardIcon(d.icon));
        b->setGeometry(x, y, ancho, 48);
        // The step counts from left edge to left edge, so it must be at least `ancho` or the
        // buttons overlap. With a width of 60 and a step of 64 they start at 10, 74 and 138.
        x += paso;
        // Names must differ within a row: a repeated one replaces the earlier entry in the hash,
        // though both buttons stay on the window.
        hechos.insert(b->objectName(), b);
    }
    return hechos;
}

Banner *Formulario_Registro::crearBanner(const QString &name, const QString &file)
{
    auto *b = new Banner(this);
    b->setObjectName(name);
    b->setMovie(Banner::rutaFlash(file));
    return b;
}

void Formulario_Registro::fijarTamano(double width, double height)
{
    resize(Twips::aPixeles(width), Twips::aPixeles(height));
}

void Formulario_Registro::colocar(bool top650)
{
    // Centring comes first because it places the window both ways; the fixed top then replaces
    // only the vertical position.
    Utilidades::Centrar_Formulario(*this);
    if (top650)
        Twips::setTop(Twips::marco(*this), 650);
}

QLineEdit *Formulario_Registro::agregarLinea(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // With zero or less the box keeps QLineEdit's own default limit.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QLineEdit *Formulario_Registro::agregarLinea(QWidget *parent, const QString &name,
                                             const QString &etiqueta, int maxLength,
                                             const QPoint &lugar, int sangria)
{
    // The caption sits `sangria` pixels to the left and 3 lower, to line up with the text in the
    // box. For a place of (120, 40) and an indent of 100 it goes to (20, 43).
    FabricaControles::etiqueta(parent, {}, etiqueta, lugar + QPoint(-sangria, 3));
    QLineEdit *e = agregarLinea(parent, name, maxLength);
    e->setGeometry(lugar.x(), lugar.y(), 150, 22);
    return e;
}

QPlainTextEdit *Formulario_Registro::agregarTexto(QWidget *parent, const QString &name,
                                                  int maxLength)
{
    auto *e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    // Without this, Tab would be typed into the text instead of moving on to the next box.
    e->setTabChangesFocus(true);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Cajas::limitarLongitud(e, maxLength);
    return e;
}

QDateEdit *Formulario_Registro::agregarFecha(QWidget *parent, const QString &name)
{
    QDateEdit *d = SelectorFecha::nuevo(parent, name);
    // Qt draws the special text only when the date equals the minimum, so the minimum has to be
    // sinFecha itself. The text is one blank because an empty one turns the feature off.
    d->setMinimumDate(sinFecha);
    d->setSpecialValueText(QStringLiteral(" "));
    // calendarWidget() gives a calendar only when the picker has its popup switched on.
    d->calendarWidget()->installEventFilter(new CalendarioHoy(d));
    return d;
}

void Formulario_Registro::ponerFecha(QDateEdit *picker, const QVariant &value)
{
    const QDate d = value.toDate();
    // A null, an invalid date and one before 14 September 1752 all show as empty; setDate alone
    // would not turn an invalid value into the blank state.
    picker->setDate(value.isNull() || !d.isValid() || d < sinFecha ? sinFecha : d);
}

QVariant Formulario_Registro::fechaDe(const QDateEdit *picker)
{
    const QDate d = picker->date();
    // The reverse of ponerFecha: the empty state becomes a null that still carries the date type.
    // 14 September 1752 itself therefore cannot be read back as a date.
    return d == sinFecha ? QVariant(QMetaType::fromType<QDate>()) : QVariant(d);
}

// ---- boxes ------------------------------------------------------------------

QList<QWidget *> Formulario_Registro::cajasTexto() const
{
    QList<QWidget *> out;
    // The search goes through nested frames, so Palabra in the search frame is among the boxes
    // found.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // The editors inside lists and date pickers are not text boxes.
            QWidget *p = e->parentWidget();
            if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p))
                continue;
            out << e;
        } else if (qobject_cast<QPlainTextEdit *>(w)) {
            out << w;
        }
    }
    return out;
}

QList<QComboBox *> Formulario_Registro::listas() const
{
    return findChildren<QComboBox *>();
}

QString Formulario_Registro::texto(const QWidget *caja)
{
    if (auto *e = qobject_cast<const QLineEdit *>(caja))
        return e->text();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(caja))
        return e->toPlainText();
    if (auto *c = qobject_cast<const QComboBox *>(caja))
        return c->currentText();
    // A null pointer ends here too, since qobject_cast gives null for it, and reads as an empty
    // text.
    return QString();
}

void Formulario_Registro::ponerTexto(QWidget *caja, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(caja)) {
        e->setText(text);
    } else if (auto *e = qobject_cast<QPlainTextEdit *>(caja)) {
        e->setPlainText(text);
    } else if (auto *c = qobject_cast<QComboBox *>(caja)) {
        if (c->isEditable()) {
            c->setEditText(text);
        } else {
            // A text that is not in the list gives -1, which leaves nothing chosen. Limpiar relies
            // on this to clear such lists, unless one has an item with an empty text.
            const int i = c->findText(text, Qt::MatchExactly);
            c->setCurrentIndex(i);
        }
    }
}

QString Formulario_Registro::textoCampo(const QVariant &v)
{
    return RecordsetModel::cellText(v);
}

void Formulario_Registro::Limpiar()
{
    // Date pickers keep their date here: cajasTexto passes over their inner editors and listas
    // returns only combos.
    for (QWidget *w : cajasTexto())
        ponerTexto(w, QString());
    for (QComboBox *c : listas())
        ponerTexto(c, QString());
}

// ---- search -----------------------------------------------------------------

void Formulario_Registro::abrirEnGrid(const std::function<void(ModeloPaginas &)> &leer)
{
    try {
        leer(*m_modelo);
    } catch (const DbError &e) {
        fallo(e);
    }
}

QVariant Formulario_Registro::claveElegida(const QModelIndex &index) const
{
    return m_modelo->valorDeFila(index, columnaClaveGrid());
}

void Formulario_Registro::entrarBusqueda()
{
    // The frame slides in before the rows are read, so after a failed read the user still faces
    // the search frame and leaves it with the back button.
    Utilidades::Deslizar_Adelante(*Marco_Datos, *Marco_Busqueda);
    abrirEnGrid([this](ModeloPaginas &modelo) { listar(modelo); });
}

void Formulario_Registro::salirBusqueda()
{
    Utilidades::Deslizar_Atras(*Marco_Datos, *Marco_Busqueda);
}

void Formulario_Registro::buscarEnVivo()
{
    if (!BuscarPor || !Palabra)
        return;
    const QString campo = BuscarPor->currentText();
    const QString word = Palabra->text();
    // There is no delay between keystrokes: typing "casa" calls buscar four times, with "c", "ca",
    // "cas" and "casa".
    abrirEnGrid([&](ModeloPaginas &modelo) { buscar(modelo, campo, word); });
}

void Formulario_Registro::cerrarVentana()
{
    // Inside an MDI area the subwindow is the visible frame. Closing it makes Qt close this widget
    // in turn, so this window's own close handling still runs.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

namespace {

// The table written by key: its shared snapshot, where the other windows list
// it, is read again when next asked for.
void releerCopia(const QString &tabla)
{
    if (Modulo_Abrir::tieneCopia(tabla))
        Modulo_Abrir::abrirAlUsar(tabla);
}

} // namespace

void Formulario_Registro::guardarEnCatalogo(const Catalogo &c, std::optional<int> &elegido,
                                            const QString &nombre, const Campos &campos)
{
    // Any Modo but 0 means a row was picked for a change; 0 means the boxes describe a new row.
    if (Modo != 0) {
        if (!confirmarModificar())
            return;
        const bool escrito = escribirFila(c.tabla, c.columnaClave,
                                          elegido ? QVariant(*elegido) : QVariant(), campos);
        // Done even when the write was refused, since a row changed elsewhere makes the shared
        // copy stale as well.
        releerCopia(c.tabla);
        if (!escrito)
            return;
        informar(c.modificado);
        Limpiar();
        // Reached only after a success. When the user declines or the write fails, Modo and the
        // chosen key stay, so the same change can be sent again.
        Modo = 0;
        elegido.reset();
        return;
    }
    bool listado = false;
    try {
        // The names are compared exactly, case included: "Norte" does not count as a repeat of
        // "norte".
        for (const Catalogos::Nombrada &f : c.filas())
            listado = listado || f.nombre == nombre;
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (listado) {
        critico(c.repetido);
        return;
    }
    // Asked after the check for a repeated name, so nobody confirms a row that would then be
    // turned down.
    if (!confirmarGuardar())
        return;
    const bool agregado = agregarFila(c.tabla, campos);
    releerCopia(c.tabla);
    if (!agregado)
        return;
    informar(c.agregado);
    Limpiar();
}

void Formulario_Registro::eliminarDeCatalogo(const Catalogo &c, std::optional<int> &elegido,
                                             const QString &nombre)
{
    // The test on `elegido` also protects the dereference below.
    if (Modo == 0 || !elegido || nombre.isEmpty()) {
        sinSeleccionAviso();
        return;
    }
    // borrarFila asks the question, tells the result and empties the boxes, so only Modo and the
    // chosen key are left to reset here. A declined question also returns false and keeps both.
    const bool borrada = borrarFila(c.tabla, c.columnaClave, *elegido);
    releerCopia(c.tabla);
    if (!borrada)
        return;
    Modo = 0;
    elegido.reset();
}
