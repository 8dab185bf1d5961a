/*
 * Fills the four customer boxes of a quotation frame, either from a key looked up on Enter or from
 * a row clicked in a search grid. Key presses and focus changes of the boxes arrive through
 * eventFilter(), which paints the box or hands the key to tecla(); the grid's path runs from
 * abrirBusqueda() through buscar() to elegir(). Both paths write the boxes first and then emit
 * their own signal, so a receiver reads finished values. The Papel given at construction decides
 * the wording, focus and name format of each step.
 */
#include "ClienteCotizacion.h"

#include "Boton_Imagen.h"
#include "BusquedaClientes.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "CajasCliente.h"
#include "FabricaControles.h"
#include "FocusChain.h"
#include "Formulario_Documento.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "Teclas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

namespace {

// These stand before the two roles because objects of one source file are initialized in order,
// and the roles copy them.
const ClienteCotizacion::Criterio porCedula{QStringLiteral("Cédula"), QStringLiteral("cedulapk")};
const ClienteCotizacion::Criterio porNombre{QStringLiteral("Nombre"), QStringLiteral("nombre")};

} // namespace

// The charge frame's search offers two fields and finds a name by any text
// of the list; a lookup writes the owner's whole name and leaves the clerk
// where he was.
const ClienteCotizacion::Papel ClienteCotizacion::cobro{.marco = "Frame_BusquedaCliente",
                                                        .buscarPor = "BuscarPor",
                                                        .palabra = "Palabra",
                                                        .reja = "RejaConsulta",
                                                        .atras = "Atras",
                                                        .anchoPalabra = 160,
                                                        .lugar = {240, 600, 7935, 4515},
                                                        .criterios = {porCedula, porNombre},
                                                        .columnaOtra = QStringLiteral("nombre"),
                                                        .listaLibre = false,
                                                        .enfocaPalabra = false,
                                                        .buscaDesdeCadaCaja = true,
                                                        .unionAlBuscar = QStringLiteral("-"),
                                                        .unionAlElegir = QString(),
                                                        .quedaAlEncontrar = true};

// The save frame's search knows three fields and no other; only the key box
// looks the owner up, and its first name alone.
const ClienteCotizacion::Papel ClienteCotizacion::guardado{
    .marco = "Frame_BusquedaCliente2",
    .buscarPor = "BuscarPor2",
    .palabra = "Palabra2",
    .reja = "RejaConsulta2",
    .atras = "Image4",
    .anchoPalabra = 150,
    .lugar = {360, 600, 7695, 5355},
    .criterios = {porCedula, porNombre, {QStringLiteral("Apellido"), QStringLiteral("apellido")}},
    .columnaOtra = QString(),
    .listaLibre = true,
    .enfocaPalabra = true,
    .buscaDesdeCadaCaja = false,
    .unionAlBuscar = QString(),
    .unionAlElegir = QStringLiteral(" "),
    .quedaAlEncontrar = false};

// The role is kept by reference, so it must outlive this object, as the static cobro and guardado
// do. The boxes are addressed by position throughout: 0 key, 1 name, 2 address, 3 telephones;
// lookups and picks write by those indexes and need all four.
ClienteCotizacion::ClienteCotizacion(const Papel &papel, const QList<QLineEdit *> &cajas,
                                     QWidget *frame, Boton_Imagen *abrir, Fallo fallo,
                                     QObject *parent)
    : Guarded(parent), m_papel(papel), m_cajas(cajas), m_fallo(fallo)
{
    for (QLineEdit *e : m_cajas)
        e->installEventFilter(this);
    // The key typed whole; the customer goes to the owners' table when new
    // and to every line of the quotation.
    if (m_cajas.size() >= 4)
        Cajas::limitarCliente(
            m_cajas[0], m_cajas[1], m_cajas[2], m_cajas[3], 0,
            {Cajas::columnasPropietario(),
             Cajas::columnasLineas(Modulo_Abrir::Conexion, QStringLiteral("cotizaciones"))});
    construirBusqueda(frame);
    connect(abrir, &Boton_Imagen::clicked, this, [this] { abrirBusqueda(); });
}

// Builds the frame hidden and connects its signals last, so that nothing set while building starts
// a search.
void ClienteCotizacion::construirBusqueda(QWidget *frame)
{
    using namespace FabricaControles;
    const auto [left, top, width, height] = m_papel.lugar;
    m_busqueda = marco(frame, QLatin1String(m_papel.marco), QStringLiteral("BUSQUEDA"),
                       EnTwips{left, top, width, height});
    m_busqueda->hide();
    QWidget *b = m_busqueda;
    etiqueta(b, {}, QStringLiteral("Buscar por"), QRect(10, 26, 90, 18));
    QStringList criterios;
    for (const Criterio &c : m_papel.criterios)
        criterios << c.texto;
    // The items are the criteria's own texts, which buscar() compares with the current text to
    // find the column.
    m_buscarPor = lista(b, QLatin1String(m_papel.buscarPor), criterios, QRect(100, 24, 140, 24));
    if (m_papel.listaLibre) {
        // Any text, kept as typed: a beginning of a field is not completed
        // into it.
        m_buscarPor->setEditable(true);
        m_buscarPor->setCompleter(nullptr);
    }
    etiqueta(b, {}, QStringLiteral(" Palabra clave"), QRect(250, 26, 100, 18));
    m_palabra = caja(b, QLatin1String(m_papel.palabra), QRect(350, 24, m_papel.anchoPalabra, 24));
    Cajas::sinColumna(m_buscarPor); // what the search is by, and the word searched for
    Cajas::sinColumna(m_palabra);
    m_modelo = new ModeloGrid(this);
    m_reja = Busquedas::nuevaReja(b, QLatin1String(m_papel.reja), m_modelo,
                                  QRect(10, 56, b->width() - 20, b->height() - 100));
    auto *atras = botonImagen(
        b, QLatin1String(m_papel.atras), QString(), Boton_Imagen::Relieve::Ninguno, QString(),
        QRect(10, b->height() - 40, 32, 32), true, Formulario_Documento::tamanoImagen);
    atras->setIcon(b->style()->standardIcon(QStyle::SP_ArrowBack));

    connect(atras, &Boton_Imagen::clicked, m_busqueda, &QWidget::hide);
    // Each change of the word searches again; choosing another field takes effect with the next
    // change of the word.
    connect(m_palabra, &QLineEdit::textChanged, this, [this] { buscar(); });
    connect(m_reja, &QTableView::clicked, this, [this](const QModelIndex &i) { elegir(i); });
}

// The frame is placed again at each opening. The word and the rows of the previous search are not
// cleared here.
void ClienteCotizacion::abrirBusqueda()
{
    const auto [left, top, width, height] = m_papel.lugar;
    Marcos::colocar(*m_busqueda, left, top, width, height);
    Marcos::mostrar(*m_busqueda);
    if (m_papel.enfocaPalabra)
        FocusChain::focusAndSelect(m_palabra);
    else
        m_buscarPor->setFocus(Qt::OtherFocusReason);
}

// True means the key is used up and the box never sees it; false leaves it to the box's normal
// editing.
bool ClienteCotizacion::tecla(int i, QKeyEvent *k)
{
    QLineEdit *caja = m_cajas[i];
    if (k->key() == Qt::Key_Backspace) {
        // Backspace steps back only from an empty box after the first; elsewhere it deletes text
        // as usual.
        if (i == 0 || !caja->text().isEmpty())
            return false;
        FocusChain::focusAndSelect(m_cajas[i - 1]);
        return true;
    }
    if (!Teclas::esEnter(k))
        return false;
    // In the save frame, Enter goes from box 1 to 2 and from 2 to 3; in box 3 it is consumed and
    // the focus stays.
    if (i > 0 && !m_papel.buscaDesdeCadaCaja) {
        if (i < 3)
            FocusChain::focusAndSelect(m_cajas[i + 1]);
        return true;
    }
    // The owner the document will be stored under: the key by the one rule.
    const QString clave = Cajas::claveCliente(m_cajas[0]->text());
    // The key always comes from box 0, whichever box received Enter. With an owner, boxes 1 to 3
    // are overwritten and box 0 keeps what was typed; without one, the boxes keep their text and
    // the focus moves on, from 0 to 1 for instance, staying put in box 3.
    if (const auto p = Mensajes::leerOAvisar([&] { return BusquedaClientes::buscar(clave); })) {
        // For first name "Ana" and surname "Gil", the charge frame shows "Ana-Gil" and the save
        // frame "Ana".
        m_cajas[1]->setText(m_papel.unionAlBuscar.isEmpty()
                                ? p->nombre
                                : p->nombre + m_papel.unionAlBuscar + p->apellido);
        m_cajas[2]->setText(p->direccion);
        m_cajas[3]->setText(p->telefono);
        if (m_papel.quedaAlEncontrar)
            FocusChain::focusAndSelect(caja);
        emit encontrado();
    } else if (i < 3) {
        FocusChain::focusAndSelect(m_cajas[i + 1]);
    }
    return true;
}

void ClienteCotizacion::buscar()
{
    const QString por = m_buscarPor->currentText();
    // Starts from the fallback column, which a matching criterion replaces. In the save frame
    // "Apellido" searches apellido, while a half-typed "Ape" matches nothing and leaves the column
    // empty.
    QString columna = m_papel.columnaOtra;
    for (const Criterio &c : m_papel.criterios)
        if (por == c.texto)
            columna = c.columna;
    if (columna.isEmpty())
        return; // a field the search does not know: the grid stays
    // Runs from a text signal, outside the try of eventFilter(), so a database error is caught
    // here and told through the window's function.
    try {
        BusquedaClientes::abrir(*m_modelo, columna, Cajas::patronContiene(m_palabra->text()));
    } catch (const DbError &e) {
        m_fallo(e);
    }
}

// A row without an owner changes nothing and leaves the search open.
void ClienteCotizacion::elegir(const QModelIndex &index)
{
    const std::optional<CajasCliente::Fila> f = CajasCliente::elegido(*m_modelo, index);
    if (!f)
        return;
    const auto celda = [&](int c) { return (*f)[c]; };
    m_cajas[0]->setText(celda(0));
    // The joining text differs from the lookup's: "Ana" and "Gil" become "Ana Gil" in the save
    // frame and "Ana" in the charge frame.
    m_cajas[1]->setText(
        m_papel.unionAlElegir.isEmpty() ? celda(1) : celda(1) + m_papel.unionAlElegir + celda(2));
    m_cajas[2]->setText(celda(3));
    m_cajas[3]->setText(celda(4));
    // Hidden before the signal, so that a receiver moving the focus finds the search already
    // closed.
    m_busqueda->hide();
    emit elegido();
}

// The try covers the whole body: a database error raised while handling a key is shown, and the
// event counts as handled.
bool ClienteCotizacion::eventFilter(QObject *watched, QEvent *event)
try {
    const int i = m_cajas.indexOf(qobject_cast<QLineEdit *>(watched));
    if (i < 0)
        return QObject::eventFilter(watched, event);
    // A focus event is painted and skips tecla(), yet still goes on to the base filter, so the box
    // keeps its own focus handling. Only a key that tecla() used is stopped.
    if (!CajasCliente::pintarFoco(m_cajas[i], event) && event->type() == QEvent::KeyPress &&
        tecla(i, static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
