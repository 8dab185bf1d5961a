#include "Cajas.h"

#include "Conversiones.h"
#include "EntradaFoco.h"
#include "Esquema.h"
#include "Modulo_Abrir.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>
#include <algorithm>
#include <memory>

namespace Cajas {

namespace {

bool esControl(char16_t u)
{
    return u < 32 || (u >= 127 && u <= 159);
}

// Format characters (the direction marks, overrides and isolates, the
// zero-width ones, the byte-order mark) are invisible and reorder or split
// what is shown: a box takes none of them.
bool esFormato(QChar c)
{
    return c.category() == QChar::Other_Format;
}

// The line and paragraph separators: a line break however it came.
bool esSalto(char16_t u)
{
    return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029;
}

bool escribible(QChar c, bool multilinea)
{
    const char16_t u = c.unicode();
    if (u == u'\n')
        return multilinea;
    if (esSalto(u))
        return false;
    return !esControl(u) && !esFormato(c);
}

// The document of a multi-line box also keeps its tabs (the indentation a
// person types with the Tab key, and that the prescription composer writes)
// and its paragraph breaks (a line break of its plain text).
bool escribibleEnTexto(QChar c)
{
    return c == u'\t' || c == QChar::ParagraphSeparator || escribible(c, true);
}

bool todoEscribible(const QString &text, bool multilinea)
{
    return std::all_of(text.begin(), text.end(),
                       [multilinea](QChar c) { return escribible(c, multilinea); });
}

// The boxes that take what a person types as it comes: a password, and the
// boxes marked so (the login's) or inside a window marked so.
bool sinFiltroEn(const QObject *o)
{
    if (auto *linea = qobject_cast<const QLineEdit *>(o);
        linea && linea->echoMode() != QLineEdit::Normal)
        return true;
    for (; o; o = o->parent())
        if (o->property("dovrana_sin_filtro").toBool())
            return true;
    return false;
}

// A paste into a single-line box: what a person can type of it, inserted at
// the cursor as a paste is, the box's length limit cutting only that.
void insertarLimpio(QLineEdit *linea, const QString &text)
{
    linea->insert(textoEscribible(text));
    linea->setModified(true);
}

void filtrarLinea(QLineEdit *linea)
{
    // Only what a person put in (typed, pasted, dropped): text the program
    // sets is its own.
    QObject::connect(linea, &QLineEdit::textEdited, linea, [linea](const QString &text) {
        if (sinFiltroEn(linea) || todoEscribible(text, false))
            return;
        const int cursor = linea->cursorPosition();
        const QString limpio = textoEscribible(text);
        const int antes = int(textoEscribible(text.left(cursor)).size());
        linea->setText(limpio);
        linea->setCursorPosition(antes);
        linea->setModified(true); // a person's edit still
    });
}

// The whole text of a multi-line box made writable, then cut to its limit
// ("dovrana_limite"), in this order: what is dropped leaves room for what
// follows it. One step to undo with the edit that brought it.
void ajustarDocumento(QWidget *caja, QTextDocument *documento)
{
    if (caja->property("dovrana_filtrando").toBool())
        return;
    const bool filtrar = caja->property("dovrana_filtro").toBool() && !sinFiltroEn(caja);
    const QString text = documento->toRawText();
    const int limite = caja->property("dovrana_limite").toInt();
    const bool limpio = !filtrar || std::all_of(text.begin(), text.end(), escribibleEnTexto);
    if (limpio && (limite <= 0 || text.size() <= limite))
        return;
    caja->setProperty("dovrana_filtrando", true);
    QTextCursor c(documento);
    c.joinPreviousEditBlock();
    if (!limpio) {
        // From the last to the first, so that the positions before stay. The
        // raw text has one character for each of the document's positions (a
        // paragraph break is U+2029); a line separator becomes a paragraph
        // break, the one form a line break is stored in.
        const QString crudo = documento->toRawText();
        for (int i = int(crudo.size()) - 1; i >= 0; --i) {
            const QChar ch = crudo.at(i);
            if (escribibleEnTexto(ch))
                continue;
            c.setPosition(i);
            c.setPosition(i + 1, QTextCursor::KeepAnchor);
            if (esSalto(ch.unicode()))
                c.insertBlock();
            else
                c.removeSelectedText();
        }
    }
    const int excess = int(documento->characterCount()) - 1 - limite;
    if (limite > 0 && excess > 0) {
        // What goes beyond the limit is dropped where it was typed: just
        // before the box's cursor.
        QTextCursor at = QTextCursor(documento);
        if (auto *plano = qobject_cast<QPlainTextEdit *>(caja))
            at = plano->textCursor();
        else if (auto *texto = qobject_cast<QTextEdit *>(caja))
            at = texto->textCursor();
        const int fin = std::max(at.position(), excess);
        c.setPosition(fin - excess);
        c.setPosition(fin, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    c.endEditBlock();
    caja->setProperty("dovrana_filtrando", false);
}

void vigilarDocumento(QWidget *caja, QTextDocument *documento)
{
    if (caja->property("dovrana_vigilado").toBool())
        return;
    caja->setProperty("dovrana_vigilado", true);
    QObject::connect(documento, &QTextDocument::contentsChanged, caja,
                     [caja, documento] { ajustarDocumento(caja, documento); });
}

QTextDocument *documentoDe(QObject *o)
{
    if (auto *plano = qobject_cast<QPlainTextEdit *>(o))
        return plano->document();
    if (auto *texto = qobject_cast<QTextEdit *>(o))
        return texto->document();
    return nullptr;
}

// A paste (Ctrl+V, Shift+Insert, the box's own menu) and a drop reach a
// single-line box already filtered, so that its length limit cuts only what
// is kept.
class FiltroCajas : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            // The focus is followed from the first window on, so that a box's colour follows
            // it whatever took it.
            EntradaFoco::seguir();
            if (o->isWidgetType() && !o->property("dovrana_filtro").toBool())
                filtrar(o);
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste)) {
                if (auto *linea = lineaFiltrada(o)) {
                    if (!linea->isReadOnly())
                        insertarLimpio(linea, QGuiApplication::clipboard()->text());
                    return true;
                }
                if (QWidget *texto = textoFiltrado(o)) {
                    pegarEnTexto(texto);
                    return true;
                }
            }
            break;
        case QEvent::Show:
            ensancharLista(o);
            break;
        case QEvent::ContextMenu:
            if (auto *linea = lineaFiltrada(o))
                return menu(linea, static_cast<QContextMenuEvent *>(e));
            break;
        case QEvent::Drop: {
            const bool enTexto = o->isWidgetType() && textoFiltrado(o->parent());
            if (lineaFiltrada(o) || enTexto) {
                auto *d = static_cast<QDropEvent *>(e);
                // The dropped text itself is made writable: the box then
                // takes it as it takes any drop.
                if (d->mimeData() && d->mimeData()->hasText() &&
                    !todoEscribible(d->mimeData()->text(), enTexto))
                    const_cast<QMimeData *>(d->mimeData())
                        ->setText(textoEscribible(d->mimeData()->text(), enTexto));
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

    void filtrar(QObject *o)
    {
        if (auto *linea = qobject_cast<QLineEdit *>(o)) {
            filtrarLinea(linea);
        } else if (QTextDocument *d = documentoDe(o)) {
            vigilarDocumento(static_cast<QWidget *>(o), d);
        } else {
            return;
        }
        o->setProperty("dovrana_filtro", true);
    }

private:
    // A list's pop-up as it opens: as wide as its longest entry, or its box when that is wider,
    // and on the screen.
    static void ensancharLista(QObject *o)
    {
        auto *popup = o->isWidgetType() ? static_cast<QWidget *>(o) : nullptr;
        auto *lista =
            popup && popup->isWindow() ? qobject_cast<QComboBox *>(popup->parentWidget()) : nullptr;
        if (!lista || lista->view()->window() != popup)
            return;
        QAbstractItemView *v = lista->view();
        const int borde = popup->width() - v->viewport()->width();
        const int ancho =
            std::max(lista->width(), v->sizeHintForColumn(lista->modelColumn()) + borde +
                                         v->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        if (ancho <= popup->width())
            return;
        QRect r = popup->geometry();
        r.setWidth(ancho);
        if (const QScreen *pantalla = lista->screen()) {
            const QRect disponible = pantalla->availableGeometry();
            if (r.right() > disponible.right())
                r.moveRight(disponible.right());
            if (r.left() < disponible.left())
                r.moveLeft(disponible.left());
        }
        popup->setGeometry(r);
    }

    // A multi-line box that follows the rule (a drop reaches its viewport).
    static QWidget *textoFiltrado(QObject *o)
    {
        if (!o || !documentoDe(o) || !o->property("dovrana_filtro").toBool() || sinFiltroEn(o))
            return nullptr;
        return static_cast<QWidget *>(o);
    }

    // A paste into a multi-line box: its tabs are blanks, as in any box (a
    // tab the Tab key types stays: indentation).
    static void pegarEnTexto(QWidget *caja)
    {
        const QString limpio = textoEscribible(QGuiApplication::clipboard()->text(), true);
        if (auto *plano = qobject_cast<QPlainTextEdit *>(caja); plano && !plano->isReadOnly())
            plano->insertPlainText(limpio);
        else if (auto *texto = qobject_cast<QTextEdit *>(caja); texto && !texto->isReadOnly())
            texto->insertPlainText(limpio);
    }

    // The single-line box an event is for: an editable list hands its keys
    // to its edit field.
    static QLineEdit *lineaFiltrada(QObject *o)
    {
        auto *linea = qobject_cast<QLineEdit *>(o);
        if (auto *lista = qobject_cast<QComboBox *>(o))
            linea = lista->lineEdit();
        return linea && linea->property("dovrana_filtro").toBool() && !sinFiltroEn(linea) ? linea
                                                                                          : nullptr;
    }

    static bool menu(QLineEdit *linea, QContextMenuEvent *e)
    {
        std::unique_ptr<QMenu> m(linea->createStandardContextMenu());
        if (!m)
            return false;
        for (QAction *a : m->actions())
            if (a->objectName() == QLatin1String("edit-paste")) {
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                QObject::connect(a, &QAction::triggered, linea, [linea] {
                    insertarLimpio(linea, QGuiApplication::clipboard()->text());
                });
            }
        m->exec(e->globalPos());
        return true;
    }
};

FiltroCajas *filtroCajas()
{
    static QPointer<FiltroCajas> filtro;
    if (!filtro && QCoreApplication::instance()) {
        filtro = new FiltroCajas;
        filtro->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filtro);
    }
    return filtro;
}

// On for every window of the program from its start.
void filtrarDesdeElInicio()
{
    filtroCajas();
}
Q_COREAPP_STARTUP_FUNCTION(filtrarDesdeElInicio)

} // namespace

QString textoEscribible(const QString &text, bool multilinea)
{
    if (todoEscribible(text, multilinea))
        return text;
    // A single line keeps its words apart: a tab or a line break inside it
    // is a blank (CR LF one), one at its end (a line copied whole) nothing.
    qsizetype fin = text.size();
    if (!multilinea)
        while (fin > 0 && esSalto(text.at(fin - 1).unicode()))
            --fin;
    QString out;
    out.reserve(fin);
    for (qsizetype i = 0; i < fin; ++i) {
        const QChar c = text.at(i);
        if (escribible(c, multilinea)) {
            out += c;
        } else if (c == u'\t') {
            out += u' ';
        } else if (esSalto(c.unicode())) {
            // CR LF is one break; a multi-line text keeps each as a line feed.
            if (c == u'\r' && i + 1 < fin && text.at(i + 1) == u'\n')
                ++i;
            out += multilinea ? u'\n' : u' ';
        }
    }
    return out;
}

void sinFiltro(QWidget *caja)
{
    if (caja)
        caja->setProperty("dovrana_sin_filtro", true);
}

void filtrarCaracteres(QWidget *ventana)
{
    FiltroCajas *f = filtroCajas();
    if (!f)
        return;
    for (QWidget *w : ventana->findChildren<QWidget *>())
        if (!w->property("dovrana_filtro").toBool())
            f->filtrar(w);
}

void limitarLongitud(QPlainTextEdit *box, int maxLength)
{
    if (maxLength <= 0)
        return;
    // A box limited already keeps the tighter limit.
    const QVariant antes = box->property("dovrana_limite");
    if (antes.isValid() && antes.toInt() <= maxLength)
        return;
    box->setProperty("dovrana_limite", maxLength);
    vigilarDocumento(box, box->document());
}

void limitarAColumna(QWidget *box, const QString &tabla, const QString &columna)
{
    limitarAColumna(box, Modulo_Abrir::Conexion, tabla, columna);
}

void limitarAColumna(QWidget *box, const QString &conexion, const QString &tabla,
                     const QString &columna, int antes)
{
    if (!box)
        return;
    const int n = Esquema::longitud(conexion, tabla, columna) - antes;
    if (n <= 0)
        return;
    // What the column holds, though the box may hold less (a long text column); a box bound to
    // several columns, what the narrowest holds.
    const QVariant previa = box->property("dovrana_largo_columna");
    box->setProperty("dovrana_largo_columna", previa.isValid() ? std::min(previa.toInt(), n) : n);
    QLineEdit *linea = qobject_cast<QLineEdit *>(box);
    if (auto *lista = qobject_cast<QComboBox *>(box))
        linea = lista->lineEdit();
    if (linea) {
        linea->setMaxLength(std::min(linea->maxLength(), n));
    } else if (auto *texto = qobject_cast<QPlainTextEdit *>(box)) {
        limitarLongitud(texto, n);
    }
}

void sinColumna(QWidget *box)
{
    if (box)
        box->setProperty("dovrana_sin_columna", true);
}

bool esSinColumna(const QWidget *box)
{
    return box && box->property("dovrana_sin_columna").toBool();
}

void entradaEnAyuda(QComboBox *lista)
{
    if (!lista || esEntradaEnAyuda(lista))
        return;
    lista->setProperty("dovrana_entrada_en_ayuda", true);
    const auto decir = [lista](const QString &texto) {
        QStyleOptionComboBox o;
        o.initFrom(lista);
        o.editable = lista->isEditable();
        const int campo =
            lista->style()
                ->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, lista)
                .width();
        lista->setToolTip(lista->fontMetrics().horizontalAdvance(texto) > campo ? texto
                                                                                : QString());
    };
    QObject::connect(lista, &QComboBox::currentTextChanged, lista, decir);
    if (lista->isEditable())
        QObject::connect(lista, &QComboBox::editTextChanged, lista, decir);
    decir(lista->currentText());
}

bool esEntradaEnAyuda(const QComboBox *lista)
{
    return lista && lista->property("dovrana_entrada_en_ayuda").toBool();
}

ColumnasCliente columnasPropietario()
{
    return {Modulo_Abrir::Conexion,   QStringLiteral("propietarios"), QStringLiteral("cedulapk"),
            QStringLiteral("nombre"), QStringLiteral("direccionh"),   QStringLiteral("tlfcasa")};
}

ColumnasCliente columnasLineas(const QString &conexion, const QString &tabla)
{
    return {conexion,
            tabla,
            QStringLiteral("cedula"),
            QStringLiteral("nombre"),
            QStringLiteral("direccion"),
            QStringLiteral("telefono")};
}

void limitarCliente(QWidget *clave, QWidget *nombre, QWidget *direccion, QWidget *telefono,
                    int antesDeLaClave, const QList<ColumnasCliente> &tablas)
{
    for (const ColumnasCliente &t : tablas) {
        limitarAColumna(clave, t.conexion, t.tabla, t.clave, antesDeLaClave);
        limitarAColumna(nombre, t.conexion, t.tabla, t.nombre);
        limitarAColumna(direccion, t.conexion, t.tabla, t.direccion);
        limitarAColumna(telefono, t.conexion, t.tabla, t.telefono);
    }
}

std::optional<double> numeroAdmitido(const QString &text, const Esquema::Rango &rango,
                                     std::optional<double> vacio)
{
    if (text.trimmed().isEmpty())
        return vacio;
    const std::optional<double> n = Conversiones::numero(text);
    if (!n || !rango.admite(*n))
        return std::nullopt;
    return *n == 0 ? 0.0 : *n; // never a negative zero
}

QString textoRango(const Esquema::Rango &rango)
{
    return QStringLiteral("de %1 a %2")
        .arg(Conversiones::general(rango.minimo), Conversiones::general(rango.maximo));
}

void enfocar(QWidget *box)
{
    if (!box)
        return;
    // Every tab on the way up shows the page that holds the box.
    for (QWidget *w = box; w && !w->isWindow(); w = w->parentWidget())
        if (auto *pila = qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(pila->parentWidget()))
                tabs->setCurrentWidget(w);
    box->setFocus(Qt::OtherFocusReason);
    if (auto *linea = qobject_cast<QLineEdit *>(box))
        linea->selectAll();
}

} // namespace Cajas
