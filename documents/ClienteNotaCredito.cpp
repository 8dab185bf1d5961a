/*
 * Runs the customer boxes of a credit note, addressed throughout by their position in m_cajas. An
 * event filter on each box hands its key presses to tecla, which moves the focus, looks up a typed
 * key or emits terminado. The search frame works beside it: each change of the searched word
 * refills the grid's model through buscar, and a clicked row goes through elegir into the same
 * boxes. construirBusqueda has to run before either, since it creates the widgets they use and
 * makes their connections.
 */
#include "ClienteNotaCredito.h"

#include "Boton_Imagen.h"
#include "BusquedaClientes.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "CajasCliente.h"
#include "FocusChain.h"
#include "Formulario_Documento.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Teclas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>

namespace {

// Where the search frame opens in the window, in twips.
void colocarBusqueda(QGroupBox &b)
{
    Marcos::colocar(b, 240, 360, 10095, 6435);
}

} // namespace

ClienteNotaCredito::ClienteNotaCredito(QComboBox *letra, const QList<QWidget *> &cajas, Fallo fallo,
                                       QObject *parent)
    : Guarded(parent), m_letra(letra), m_cajas(cajas), m_fallo(fallo)
{
    for (QWidget *e : m_cajas) {
        if (auto *p = qobject_cast<QPlainTextEdit *>(e))
            m_direccion = p;
        e->installEventFilter(this);
    }
}

void ClienteNotaCredito::construirBusqueda(QWidget *ventana, Boton_Imagen *abrir)
{
    m_busqueda = new QGroupBox(QStringLiteral("BUSQUEDA"), ventana);
    m_busqueda->setObjectName(QStringLiteral("Frame_BusquedaCliente"));
    m_busqueda->setGeometry(0, 0, 100, 100);
    Marcos::cubrir(*m_busqueda);
    m_busqueda->hide();
    // Placed before its children are made, because the grid and the back button are measured from
    // the frame: at 100 by 100 the grid would come out 80 wide and 0 high.
    colocarBusqueda(*m_busqueda);
    QWidget *b = m_busqueda;
    m_buscarPor = new QComboBox(b);
    m_buscarPor->setObjectName(QStringLiteral("BuscarPor"));
    m_buscarPor->addItems(
        {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")});
    m_buscarPor->setGeometry(100, 24, 140, 24);
    m_buscarPor->setEditable(true);
    // Without this Qt would complete a partly typed entry inline, and buscar would see text that
    // was not typed.
    m_buscarPor->setCompleter(nullptr);
    m_palabra = new QLineEdit(b);
    m_palabra->setObjectName(QStringLiteral("Palabra"));
    Cajas::sinColumna(m_buscarPor); // what the search is by, and the word searched for
    Cajas::sinColumna(m_palabra);
    m_palabra->setGeometry(260, 24, 200, 24);
    m_modelo = new ModeloGrid(this);
    m_reja = Busquedas::nuevaReja(b, QStringLiteral("RejaConsulta"), m_modelo,
                                  QRect(10, 56, b->width() - 20, b->height() - 100));
    auto *atras = new Boton_Imagen(b, Boton_Imagen::Relieve::Ninguno);
    atras->setObjectName(QStringLiteral("Atras"));
    atras->setGeometry(10, b->height() - 40, 32, 32);
    atras->setIconSize(Formulario_Documento::tamanoImagen);
    atras->setIcon(b->style()->standardIcon(QStyle::SP_ArrowBack));
    connect(atras, &Boton_Imagen::clicked, b, &QWidget::hide);
    connect(abrir, &Boton_Imagen::clicked, this, [this] {
        colocarBusqueda(*m_busqueda);
        Marcos::mostrar(*m_busqueda);
        m_buscarPor->setFocus(Qt::OtherFocusReason);
    });
    // Only an edit of the word searches; another choice in BuscarPor takes effect at the next
    // edit.
    connect(m_palabra, &QLineEdit::textChanged, this, [this] { buscar(); });
    connect(m_reja, &QTableView::clicked, this, [this](const QModelIndex &i) { elegir(i); });
}

QLineEdit *ClienteNotaCredito::cajaLinea(int i) const
{
    // Null for the address, which is no QLineEdit, and for an index outside the list, so texto and
    // poner deal with the address first.
    return qobject_cast<QLineEdit *>(m_cajas.value(i));
}

QString ClienteNotaCredito::texto(int i) const
{
    if (m_cajas.value(i) == m_direccion)
        return m_direccion->toPlainText();
    return cajaLinea(i)->text();
}

void ClienteNotaCredito::poner(int i, const QString &texto)
{
    if (m_cajas.value(i) == m_direccion) // an older row's CR LF is one line break
        m_direccion->setPlainText(
            QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else
        cajaLinea(i)->setText(texto);
}

// Returns true when the key is used up here, false to let the box handle it as usual.
bool ClienteNotaCredito::tecla(int i, QKeyEvent *k)
{
    if (k->key() == Qt::Key_Backspace) {
        // A box with text keeps Backspace for deleting; only an empty one steps back. The test for
        // 0 also keeps i - 1 inside the list.
        if (i == 0 || !texto(i).isEmpty())
            return false;
        FocusChain::focusAndSelect(m_cajas[i - 1]);
        return true;
    }
    if (!Teclas::esEnter(k) || m_cajas[i] == m_direccion)
        return false; // Enter in the address is a line break
    if (i == 4) {
        emit terminado();
        return true;
    }
    // Boxes 1 and 3 get here, going on to 2 and 4; the address has already returned.
    if (i > 0) {
        FocusChain::focusAndSelect(m_cajas[i + 1]);
        return true;
    }
    // The owner the note will be stored under: the key by the one rule.
    const QString clave = Cajas::claveCliente(m_letra->currentText(), texto(0));
    if (const auto p = Mensajes::leerOAvisar([&] { return BusquedaClientes::buscar(clave); })) {
        // A looked-up customer gets a dash between name and surname, one picked from the grid a
        // space. The focus then stays on the key, while an unknown key leaves the other boxes as
        // they are and moves on to the name.
        poner(1, p->nombre + QLatin1Char('-') + p->apellido);
        poner(2, p->direccion);
        poner(3, p->telefono);
        FocusChain::focusAndSelect(m_cajas[0]);
    } else {
        FocusChain::focusAndSelect(m_cajas[1]);
    }
    return true;
}

void ClienteNotaCredito::buscar()
{
    const QString por = m_buscarPor->currentText();
    const QString t = m_palabra->text();
    QString donde;
    QString patron;
    if (por == QStringLiteral("Cédula")) {
        donde = QStringLiteral("cedulapk");
        patron = Cajas::patronContiene(t);
    } else if (por == QStringLiteral("Nombre") || por == QStringLiteral("Apellido")) {
        donde =
            por == QStringLiteral("Nombre") ? QStringLiteral("nombre") : QStringLiteral("apellido");
        patron = Cajas::patronEmpieza(t);
    } else {
        // BuscarPor can be typed in, so its text may match no choice: the grid then keeps its
        // rows, and typed text is never used as a column name.
        return;
    }
    try {
        BusquedaClientes::abrir(*m_modelo, donde, patron);
    } catch (const DbError &e) {
        m_fallo(e);
    }
}

void ClienteNotaCredito::elegir(const QModelIndex &index)
{
    const std::optional<CajasCliente::Fila> f = CajasCliente::elegido(*m_modelo, index);
    if (!f)
        return;
    const QString &clave = (*f)[0];
    m_letra->setCurrentText(clave.left(1));
    // The key is letter, dash, number: "V-123" puts "V" in the letter box and "123" here, position
    // 2 being the first after the dash. The credited invoice in box 4 is left alone.
    poner(0, clave.mid(2));
    poner(1, (*f)[1] + QLatin1Char(' ') + (*f)[2]);
    poner(2, (*f)[3]);
    poner(3, (*f)[4]);
    m_busqueda->hide();
}

// The try covers the whole body, so a DbError from a key's handling is shown here and the event
// goes no further. An event for which pintarFoco returns true skips tecla but still reaches the
// base filter.
bool ClienteNotaCredito::eventFilter(QObject *watched, QEvent *event)
try {
    const int i =
        watched->isWidgetType() ? int(m_cajas.indexOf(static_cast<QWidget *>(watched))) : -1;
    if (i >= 0 && !CajasCliente::pintarFoco(m_cajas[i], event) &&
        event->type() == QEvent::KeyPress && tecla(i, static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
