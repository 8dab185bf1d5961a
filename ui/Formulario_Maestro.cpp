#include "Formulario_Maestro.h"

#include "BloqueoNombrado.h"
#include "Cajas.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FocusChain.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"
#include "Transaccion.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <optional>

using namespace Mensajes;

namespace {

const QString tituloSistema = QStringLiteral("Información del Sistema");

// What a save or a change holds from its duplicate test to its write: a
// transaction under the member's named lock, or nothing. The transaction ends
// before the lock is released.
class Escritura
{
public:
    explicit Escritura(const QString &bloqueo)
    {
        if (bloqueo.isEmpty())
            return;
        m_bloqueo.emplace(Modulo_Abrir::Conexion, bloqueo);
        m_transaccion.emplace(Modulo_Abrir::Conexion);
    }
    void confirmar()
    {
        if (m_transaccion)
            m_transaccion->commit();
        soltar();
    }
    void soltar()
    {
        m_transaccion.reset();
        m_bloqueo.reset();
    }

private:
    std::optional<BloqueoNombrado> m_bloqueo;
    std::optional<Transaccion> m_transaccion;
};

struct DefBoton
{
    Formulario_Maestro::Accion accion;
    const char *tip;
    QStyle::StandardPixmap icono;
};

const DefBoton definiciones[] = {
    {Formulario_Maestro::Nuevo_, "Nuevo Registro", QStyle::SP_FileIcon},
    {Formulario_Maestro::Guardar_, "Guardar", QStyle::SP_DialogSaveButton},
    {Formulario_Maestro::Modificar_, "Modificar", QStyle::SP_FileDialogDetailedView},
    {Formulario_Maestro::Buscar_, "Buscar ", QStyle::SP_FileDialogContentsView},
    {Formulario_Maestro::Eliminar_, "Eliminar un Registro", QStyle::SP_TrashIcon},
    {Formulario_Maestro::Cancelar_, "Cancelar Guardar", QStyle::SP_DialogCancelButton},
    {Formulario_Maestro::Volver_, "Volver al menu", QStyle::SP_DialogCloseButton},
};

} // namespace

Formulario_Maestro::Formulario_Maestro(Barra barra, QWidget *parent)
    : Guarded(parent), m_tipoBarra(barra)
{
    EntradaFoco::seguir();
    Cajas::filtrarCaracteres(this);
    m_barra = new QToolBar(this);
    m_barra->setObjectName(QStringLiteral("Toolbar1"));
    int index = 0;
    for (const DefBoton &d : definiciones) {
        if (barra == Barra::SeisBotones && d.accion == Modificar_)
            continue;
        auto *b = new QToolButton(m_barra);
        b->setObjectName(QStringLiteral("Toolbar1_%1").arg(++index));
        b->setToolTip(QString::fromUtf8(d.tip));
        b->setIcon(style()->standardIcon(d.icono));
        b->setAutoRaise(true);
        m_barra->addWidget(b);
        m_botones[d.accion] = b;
        const Accion a = d.accion;
        connect(b, &QToolButton::clicked, this, [this, a] { pulsar(a); });
    }

    m_navegacion = new QWidget(this);
    auto *nav = new QHBoxLayout(m_navegacion);
    nav->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char *name, *tip;
        QStyle::StandardPixmap icono;
        Paso paso;
    } pasos[] = {
        {"boton_first", "Primer Registro", QStyle::SP_MediaSkipBackward, Paso::Primero},
        {"boton_previous", "Registro Previo", QStyle::SP_MediaSeekBackward, Paso::Previo},
        {"boton_next", "Registro Próximo", QStyle::SP_MediaSeekForward, Paso::Proximo},
        {"boton_last", "Registro Último", QStyle::SP_MediaSkipForward, Paso::Ultimo},
    };
    for (const auto &p : pasos) {
        auto *b = new QToolButton(m_navegacion);
        b->setObjectName(QString::fromLatin1(p.name));
        b->setToolTip(QString::fromUtf8(p.tip));
        b->setIcon(style()->standardIcon(p.icono));
        nav->addWidget(b);
        const Paso paso = p.paso;
        connect(b, &QToolButton::clicked, this, [this, paso] { navegar(paso); });
    }
    nav->addStretch();

    fijarBotones(Momento::Apertura);
}

// ---- building ---------------------------------------------------------------

void Formulario_Maestro::armarCaja(QWidget *w)
{
    w->setObjectName(QStringLiteral("Text_Datos_%1").arg(m_cajas.size()));
    m_cajas << w;
    w->installEventFilter(this);
    pintar(w, colorNormal);
    w->setEnabled(false);
}

QLineEdit *Formulario_Maestro::agregarLinea(int maxLength)
{
    auto *e = new QLineEdit(this);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    else
        Cajas::sinColumna(e); // a number, or a box limited to its column afterwards
    armarCaja(e);
    return e;
}

void Formulario_Maestro::limitarCajas(const QString &tabla, const QStringList &columnas)
{
    for (int i = 0; i < columnas.size() && i < cajas(); ++i)
        if (!columnas[i].isEmpty())
            Cajas::limitarAColumna(caja(i), tabla, columnas[i]);
}

void Formulario_Maestro::saltarCaja()
{
    m_cajas << nullptr;
}

QPlainTextEdit *Formulario_Maestro::agregarTexto(int maxLength, bool scrollBar)
{
    auto *e = new QPlainTextEdit(this);
    e->setTabChangesFocus(true);
    e->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Cajas::limitarLongitud(e, maxLength);
    armarCaja(e);
    return e;
}

void Formulario_Maestro::agregarCombo(QComboBox *combo)
{
    m_combos << combo;
    combo->installEventFilter(this);
    pintar(combo, colorNormal);
    combo->setEnabled(false);
}

QString Formulario_Maestro::texto(int index) const
{
    QWidget *w = caja(index);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return e->toPlainText();
    return QString();
}

void Formulario_Maestro::ponerTexto(int index, const QString &text)
{
    QWidget *w = caja(index);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        e->setPlainText(text);
}

QString Formulario_Maestro::textoCampo(const QVariant &v)
{
    return RecordsetModel::cellText(v);
}

void Formulario_Maestro::pintar(QWidget *w, const QColor &c)
{
    // Only the open look is painted: a locked box keeps the style's own.
    QPalette p = w->palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, c);
        if (qobject_cast<QComboBox *>(w))
            p.setColor(g, QPalette::Button, c);
    }
    w->setPalette(p);
}

QString Formulario_Maestro::patronPrefijo(const QString &typed)
{
    return Cajas::patronEmpieza(typed);
}

// ---- button states ----------------------------------------------------------

Formulario_Maestro::Tabla Formulario_Maestro::tablaBotones(Momento m) const
{
    using E = Estado;
    // Nuevo, Guardar, Modificar, Buscar, Eliminar, Cancelar, Volver.
    switch (m) {
    case Momento::Apertura:
        return {E::Igual, E::Off, E::Off, E::On, E::Off, E::Off, E::Igual};
    case Momento::Nuevo:
        return {E::Igual, E::On, E::Off, E::Off, E::Off, E::On, E::Igual};
    case Momento::Guardado:
        return {E::Igual, E::Off, E::Igual, E::On, E::Igual, E::Off, E::Igual};
    case Momento::Libres:
        return {E::Igual, E::Off, E::On, E::Igual, E::On, E::Igual, E::Igual};
    case Momento::Modificado:
        return {E::Igual, E::Igual, E::Off, E::Igual, E::Off, E::Igual, E::Igual};
    case Momento::Eliminado:
        return {E::Igual, E::Igual, E::Off, E::Igual, E::Off, E::Igual, E::Igual};
    case Momento::Cancelado:
        return {E::Igual, E::Off, E::Igual, E::On, E::Igual, E::Off, E::Igual};
    }
    return {};
}

void Formulario_Maestro::fijarBotones(Momento m)
{
    const Tabla t = tablaBotones(m);
    for (int a = 0; a < 7; ++a)
        if (m_botones[a] && t[a] != Estado::Igual)
            m_botones[a]->setEnabled(t[a] == Estado::On);
    apagarSinRegistro();
}

void Formulario_Maestro::apagarSinRegistro()
{
    // Changing and deleting need a record in the boxes.
    if (!m_hayMostrado)
        for (Accion a : {Modificar_, Eliminar_})
            if (m_botones[a])
                m_botones[a]->setEnabled(false);
}

void Formulario_Maestro::pulsar(Accion a)
{
    switch (a) {
    case Nuevo_:
        Nuevo();
        break;
    case Guardar_:
        Guardar();
        break;
    case Modificar_:
        Modificar();
        break;
    case Buscar_:
        Buscar();
        break;
    case Eliminar_:
        Eliminar();
        break;
    case Cancelar_:
        Cancelar();
        break;
    case Volver_:
        if (WindowRegistry::find(objectName()) == this)
            WindowRegistry::unload(objectName());
        else
            close();
        break;
    }
}

// ---- the public methods -----------------------------------------------------

void Formulario_Maestro::Nuevo()
{
    fijarBotones(Momento::Nuevo);
    Desbloqueo();
    Limpiar();
    if (QWidget *w = caja(0))
        w->setFocus(Qt::OtherFocusReason);
}

void Formulario_Maestro::Guardar()
{
    RecordsetPtr rs = recordsetAlta();
    std::optional<Escritura> escritura;
    try {
        escritura.emplace(bloqueoEscritura());
        if (claveRepetida(claveGuardar(), false)) {
            escritura->soltar();
            MsgBox(mensajeDuplicado(), vbCritical, QStringLiteral("Información"));
            return;
        }
        buscarReferencias();
        if (const QList<QWidget *> vacios = requeridosVacios(); !vacios.isEmpty()) {
            escritura->soltar();
            avisarRequeridos(vacios);
            return;
        }
        rs->addNew();
        agregarFila(*rs);
        rs->update();
        escritura->confirmar();
    } catch (const DbError &e) {
        rs->cancelUpdate();
        escritura.reset();
        fallo(e);
        return;
    }
    terminarEscritura(QStringLiteral("Los datos fueron almacenados satisfactoriamente"),
                      &Formulario_Maestro::despuesDeGuardar, Momento::Guardado);
}

bool Formulario_Maestro::claveRepetida(const QString &clave, bool alModificar)
{
    RecordsetPtr rs = recordset();
    if (!rs->isOpen() || rs->recordCount() == 0)
        return false;
    const QStringList cols = columnasIdentidad();
    // The recordset stays on an equal row; otherwise back to the first.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (textoCampo(rs->field(columnaClave())) != clave)
            continue;
        if (alModificar) {
            bool mismo = true;
            for (int i = 0; i < cols.size() && mismo; ++i)
                mismo = textoCampo(rs->field(cols[i])) == textoCampo(m_identidad.value(i));
            if (mismo)
                continue;
        }
        return true;
    }
    rs->moveFirst();
    return false;
}

bool Formulario_Maestro::claveRepetidaEnServidor(const QString &tabla, const QString &clave,
                                                 bool alModificar) const
{
    const QString id = columnasIdentidad().value(0), col = columnaClave();
    // The tables of record windows live on the server.
    RecordsetPtr q = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    q->open(QStringLiteral("select %1, %2 from %3 where %2 = ?").arg(id, col, tabla), {clave});
    const QVariant propio = alModificar ? m_identidad.value(0) : QVariant();
    for (; !q->eof(); q->moveNext()) {
        if (textoCampo(q->field(col)) != clave)
            continue;
        if (!propio.isNull() && textoCampo(q->field(id)) == textoCampo(propio))
            continue;
        return true;
    }
    return false;
}

bool Formulario_Maestro::sinReferencias(const QString &sqlContar, const QString &mensaje)
{
    try {
        // The tables of record windows live on the server.
        RecordsetPtr q = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        q->open(sqlContar, {m_identidad.value(0)});
        if (q->field(0).toLongLong() == 0)
            return true;
        MsgBox(mensaje, vbCritical, tituloSistema);
    } catch (const DbError &e) {
        fallo(e);
    }
    return false;
}

bool Formulario_Maestro::requeridosLlenos()
{
    const QList<QWidget *> vacios = requeridosVacios();
    if (vacios.isEmpty())
        return true;
    avisarRequeridos(vacios);
    return false;
}

void Formulario_Maestro::avisarRequeridos(const QList<QWidget *> &vacios)
{
    MsgBox(QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte"), vbCritical,
           QStringLiteral("Informacion del Sistema"));
    for (QWidget *w : vacios)
        if (w) // a null entry is refused without a box to paint (a text of blanks)
            pintar(w, colorRequerido);
}

void Formulario_Maestro::terminarEscritura(const QString &mensaje,
                                           void (Formulario_Maestro::*despues)(), Momento momento)
{
    MsgBox(mensaje, vbInformation, tituloSistema);
    try {
        (this->*despues)();
    } catch (const DbError &e) {
        fallo(e);
    }
    Limpiar();
    Bloquear_Text();
    fijarBotones(momento);
}

void Formulario_Maestro::Limpiar()
{
    for (QWidget *w : m_cajas) {
        if (!w)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
            e->clear();
    }
    for (QComboBox *c : m_combos) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->clearEditText();
    }
    m_hayMostrado = false;
    m_mostradoPorClave = false;
    m_identidad.clear();
    apagarSinRegistro();
}

void Formulario_Maestro::Botones_Libres()
{
    fijarBotones(Momento::Libres);
}

void Formulario_Maestro::Desbloqueo()
{
    for (QWidget *w : m_cajas)
        if (w)
            w->setEnabled(true);
    for (QComboBox *c : m_combos)
        c->setEnabled(true);
}

void Formulario_Maestro::Bloquear_Text()
{
    for (QWidget *w : m_cajas)
        if (w)
            w->setEnabled(false);
    for (QComboBox *c : m_combos)
        c->setEnabled(false);
}

void Formulario_Maestro::Buscar()
{
    const QString respuesta = InputBox(preguntaBuscar(), tituloBuscar());
    if (const QString tabla = tablaBusqueda(); !tabla.isEmpty()) {
        try {
            // The rows that hold the key as the server holds them now; the
            // first the search takes as the key (the column's collation may
            // ignore case and trailing blanks) is the one shown.
            const QVariant valor = valorBuscado(respuesta);
            RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
            if (!valor.isNull())
                r->open(QStringLiteral("select * from %1 where %2 = ? order by %3")
                            .arg(tabla, columnaClave(), columnasIdentidad().value(0)),
                        {valor});
            for (; r->isOpen() && !r->eof(); r->moveNext()) {
                if (claveCoincide(r->field(columnaClave()), respuesta)) {
                    Botones_Libres();
                    Desbloqueo();
                    mostrarRegistro(*r, false);
                    return;
                }
            }
            // An empty table: asked, nothing more.
            r->open(QStringLiteral("select 1 from %1 limit 1").arg(tabla));
            if (!r->eof())
                MsgBox(mensajeNoEncontrado(), vbInformation, tituloNoEncontrado());
        } catch (const DbError &e) {
            fallo(e);
        }
        return;
    }
    try {
        RecordsetPtr rs = recordset();
        if (!rs->isOpen() || rs->recordCount() == 0)
            return;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (claveCoincide(rs->field(columnaClave()), respuesta)) {
                Botones_Libres();
                Desbloqueo();
                Mostrar();
                return;
            }
        }
        rs->moveFirst();
        MsgBox(mensajeNoEncontrado(), vbInformation, tituloNoEncontrado());
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Formulario_Maestro::Mostrar()
{
    mostrarRegistro(*recordset());
}

void Formulario_Maestro::mostrarRegistro(const Recordset &rs, bool deLaCopia)
{
    QVariantList identidad;
    for (const QString &c : columnasIdentidad())
        identidad << rs.field(c); // raises with no current row, before anything is cleared
    Limpiar();
    m_hayMostrado = true;
    m_identidad = identidad;
    m_mostradoPorClave = !deLaCopia;
    Botones_Libres();
    mostrarFila(rs);
}

bool Formulario_Maestro::localizarMostrado(Recordset &rs) const
{
    if (!m_hayMostrado || !rs.isOpen())
        return false;
    const QStringList cols = columnasIdentidad();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        bool igual = true;
        for (int i = 0; i < cols.size() && igual; ++i) {
            const QVariant a = rs.field(cols[i]), b = m_identidad.value(i);
            igual = a.isNull() == b.isNull() && textoCampo(a) == textoCampo(b);
        }
        if (igual)
            return true;
    }
    return false;
}

RecordsetPtr Formulario_Maestro::filaMostrada() const
{
    RecordsetPtr rs = recordset();
    return localizarMostrado(*rs) ? rs : nullptr;
}

void Formulario_Maestro::modificarMostrado()
{
    RecordsetPtr rs = filaMostrada();
    if (!rs)
        throw DbError::filaNoEncontrada();
    try {
        escribirFila(*rs);
        rs->update();
    } catch (...) {
        rs->cancelUpdate();
        throw;
    }
}

void Formulario_Maestro::eliminarMostrado()
{
    RecordsetPtr rs = filaMostrada();
    if (!rs)
        throw DbError::filaNoEncontrada();
    rs->deleteCurrent();
}

void Formulario_Maestro::Modificar()
{
    if (!m_hayMostrado)
        return;
    std::optional<Escritura> escritura;
    try {
        escritura.emplace(bloqueoEscritura());
        if (revisarDuplicadoAlModificar() && claveRepetida(claveGuardar(), true)) {
            escritura->soltar();
            MsgBox(mensajeDuplicado(), vbCritical, QStringLiteral("Información"));
            return;
        }
        buscarReferencias();
        if (revisarAlModificar()) {
            if (const QList<QWidget *> vacios = requeridosVacios(); !vacios.isEmpty()) {
                escritura->soltar();
                avisarRequeridos(vacios);
                return;
            }
        }
        modificarMostrado();
        escritura->confirmar();
    } catch (const DbError &e) {
        escritura.reset();
        fallo(e);
        return;
    }
    terminarEscritura(QStringLiteral("Los datos fueron Modificados satisfactoriamente"),
                      &Formulario_Maestro::despuesDeModificar, Momento::Modificado);
}

void Formulario_Maestro::Eliminar()
{
    if (!m_hayMostrado || !puedeEliminar())
        return;
    if (MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
               vbYesNo + vbQuestion, QStringLiteral("confirmar")) != vbYes)
        return;
    try {
        eliminarMostrado();
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    MsgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"), vbInformation,
           tituloSistema);
    Bloquear_Text();
    Limpiar();
    try {
        despuesDeEliminar();
    } catch (const DbError &e) {
        fallo(e);
    }
    fijarBotones(Momento::Eliminado);
}

void Formulario_Maestro::Cancelar()
{
    fijarBotones(Momento::Cancelado);
    Limpiar();
    Bloquear_Text();
}

bool Formulario_Maestro::elegirCodigo(const QVariant &codigo, const QString &noExiste)
{
    try {
        RecordsetPtr rs = recordset();
        if (!rs->isOpen() || rs->recordCount() == 0)
            return false;
        const QString columna = columnasIdentidad().value(0);
        bool ok = false;
        const qlonglong buscado = codigo.toLongLong(&ok);
        if (ok) {
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                const QVariant v = rs->field(columna);
                if (!v.isNull() && v.toLongLong() == buscado) {
                    Botones_Libres();
                    Desbloqueo();
                    Mostrar();
                    return true;
                }
            }
        }
        rs->moveFirst();
        MsgBox(noExiste, vbInformation);
    } catch (const DbError &e) {
        fallo(e);
    }
    return false;
}

void Formulario_Maestro::fallo(const DbError &e)
{
    mostrarError(e);
}

// ---- navigation -------------------------------------------------------------

void Formulario_Maestro::navegar(Paso paso)
{
    // A failure ends the step and changes nothing.
    try {
        RecordsetPtr rs = recordset();
        // A row shown by key: the next and the previous are those of the
        // shown row in the shared recordset.
        if (m_mostradoPorClave && (paso == Paso::Proximo || paso == Paso::Previo) &&
            !localizarMostrado(*rs) && rs->recordCount() > 0)
            rs->moveFirst();
        switch (paso) {
        case Paso::Primero:
            rs->moveFirst();
            break;
        case Paso::Ultimo:
            rs->moveLast();
            break;
        case Paso::Proximo:
            rs->moveNext();
            if (rs->eof())
                rs->moveLast();
            break;
        case Paso::Previo:
            rs->movePrevious();
            if (rs->bof())
                rs->moveFirst();
            break;
        }
        if (rs->bof() || rs->eof())
            return;
        Desbloqueo();
        Mostrar();
    } catch (const DbError &e) {
        falloAlMover(e);
    }
}

void Formulario_Maestro::falloAlMover(const DbError &e)
{
    // An empty or closed table has no row to go to: the step ends without a
    // word. Anything else is said.
    if (e.number() != 3021 && e.number() != 3704)
        fallo(e);
}

// ---- focus colours and the entry chain --------------------------------------
// The chain is kept here rather than in FocusChain: in a record window the
// last box keeps its Enter (a box of several lines starts a new line with it),
// and the combos take the colours without being links of the chain.

void Formulario_Maestro::enfocar(int index)
{
    FocusChain::focusAndSelect(caja(index));
}

int Formulario_Maestro::vecina(int index, int paso) const
{
    for (int j = index + paso; j >= 0 && j < cajas(); j += paso)
        if (m_cajas[j])
            return j;
    return -1;
}

bool Formulario_Maestro::eventFilter(QObject *watched, QEvent *event)
try {
    auto *w = qobject_cast<QWidget *>(watched);
    const bool esCaja = w && m_cajas.contains(w);
    const bool esCombo = w && m_combos.contains(qobject_cast<QComboBox *>(w));
    if (!esCaja && !esCombo)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn:
        pintar(w, colorFoco);
        // Only the focus entering the box, not coming back to it: a refill would lose the
        // pick or the typed text.
        if (EntradaFoco::entra(w, event))
            alEnfocar(w);
        break;
    case QEvent::FocusOut:
        if (EntradaFoco::sale(event))
            pintar(w, colorNormal);
        break;
    case QEvent::KeyPress:
        if (esCaja) {
            const auto *k = static_cast<QKeyEvent *>(event);
            const int i = int(m_cajas.indexOf(w));
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (!alPulsarEnter(i))
                    return true;
                if (const int j = vecina(i, 1); j >= 0) {
                    enfocar(j);
                    return true;
                }
                if (QWidget *siguiente = trasUltimaCaja()) {
                    FocusChain::focusAndSelect(siguiente);
                    return true;
                }
            }
            // The last box keeps Enter: a single line ignores it, several lines start a new one.
            if (k->key() == Qt::Key_Backspace && texto(i).isEmpty()) {
                if (const int j = vecina(i, -1); j >= 0) {
                    enfocar(j);
                    return true;
                }
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
