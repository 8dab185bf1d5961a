#include "Form_NotaCredito.h"

#include "AceptacionNotaCredito.h"
#include "Boton_Imagen.h"
#include "Busqueda_Procedimiento.h"
#include "Cajas.h"
#include "ClienteNotaCredito.h"
#include "ConfirmacionDocumento.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Dinero.h"
#include "FocusChain.h"
#include "LecturasDocumento.h"
#include "LecturasNotaCredito.h"
#include "Linea_Documento.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "Modulo_SoloNumeros.h"
#include "ReportViewerWindow.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <optional>

using Marcos::colocar;
using Marcos::mostrar;

namespace {

const QString nombreVentana = QStringLiteral("Form_NotaCredito");

Formulario_Documento::Configuracion configuracion()
{
    Formulario_Documento::Configuracion c;
    c.nombre = nombreVentana;
    c.titulo = QStringLiteral("NOTA DE CREDITO");
    c.etiquetaNumero = QStringLiteral("N° Nota Credito");
    c.tooltipBorrar = QStringLiteral("ELiminar Factura");
    c.tablasCarga = {QStringLiteral("nu_factura"), QStringLiteral("precios"),
                     QStringLiteral("categoria")};
    // The customer and the products are read by key as they stand now; the
    // sales book's shared copy by its next reader.
    c.tablasAlUsar = {QStringLiteral("libro_ventas")};
    c.gridEnCarga = true;
    c.cajasCliente = false; // the address takes several lines here
    Formulario_Documento::lineasDeVenta(c);
    c.precioVacioRechazado = true;
    c.buffer = Formulario_Documento::bufferPropio(nombreVentana);
    return c;
}

} // namespace

Form_NotaCredito::Form_NotaCredito(QWidget *parent)
    : Formulario_Documento(configuracion(), parent), m_buffer(m_config.buffer)
{
    construir();
    cargar();
    retomarAceptada();
}

void Form_NotaCredito::retomarAceptada()
{
    // Lines stamped by an acceptance under a number whose returns the server
    // holds are a note already accepted: it is not accepted again.
    qint64 n = 0;
    try {
        n = m_buffer.aceptada();
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (n < 1)
        return;
    m_aceptada = true;
    documento().ponerNumero(n);
    cerrarAceptada();
}

void Form_NotaCredito::cerrarAceptada()
{
    // The window of an accepted note: it takes no more lines.
    boton_aceptar->setEnabled(false);
    Bloquear();
    for (QWidget *w : std::initializer_list<QWidget *>{
             boton_cobrar, boton_vista_previa, Frame4->Text2, Frame4->Combo2, Command1, Text_codigo,
             Command3, Text_cantidad, Text_descuento, Boton_Procesar})
        w->setEnabled(false);
}

void Form_NotaCredito::construir()
{
    QWidget *f = Frame_principal;
    Command3 =
        crearBoton(f, QStringLiteral("Command3"), QStringLiteral("Buscar Procedimientos"), 286, 50);
    Command3->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    Command3->setEnabled(false);
    boton_cobrar->setEnabled(false);

    // The customer frame: key letter, the customer, the credited invoice.
    Combo_CI = crearLista(
        Frame5, QStringLiteral("Combo_CI"),
        {QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("J")}, 112,
        28, 54);
    // The letter as typed: "v" is not "V".
    Combo_CI->setEditable(true);
    Combo_CI->setCompleter(nullptr);
    // The customer and the credited invoice, in entry order. The address box
    // is taller and takes line breaks (Enter starts a new line there; Tab
    // goes on to the telephone); the printer's header joins its lines.
    const auto nombre = [](int i) { return QStringLiteral("Text_Datos_%1").arg(i); };
    crearEtiqueta(Frame5, QStringLiteral("Cédula ó RIF"), 10, 30, 100);
    Text_Cliente << crearLinea(Frame5, nombre(0), 170, 28, 330);
    crearEtiqueta(Frame5, QStringLiteral("Nombre"), 10, 60, 100);
    Text_Cliente << crearLinea(Frame5, nombre(1), 170, 58, 330);
    crearEtiqueta(Frame5, QStringLiteral("Dirección"), 10, 90, 100);
    Text_Direccion = new QPlainTextEdit(Frame5);
    Text_Direccion->setObjectName(nombre(2));
    Text_Direccion->setGeometry(170, 88, 330, 54);
    Text_Direccion->setTabChangesFocus(true);
    Text_Direccion->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Text_Cliente << Text_Direccion;
    crearEtiqueta(Frame5, QStringLiteral("Teléfonos"), 10, 150, 100);
    Text_Cliente << crearLinea(Frame5, nombre(3), 170, 148, 330);
    crearEtiqueta(Frame5, QStringLiteral("Nº de Factura"), 10, 180, 100);
    Text_Cliente << crearLinea(Frame5, nombre(4), 170, 178, 150);
    Cajas::sinColumna(Text_Cliente.last()); // the credited invoice's number
    for (QWidget *e : Text_Cliente)
        e->setEnabled(false);
    m_cliente = new ClienteNotaCredito(Combo_CI, Text_Cliente, &fallo, this);
    // The note's customer is what the boxes hold, his key after its letter.
    seguirCliente({Combo_CI, Text_Cliente[0], Text_Cliente[1], Text_Cliente[2], Text_Cliente[3]},
                  [this]() -> Documento::Cliente {
                      return {Cajas::claveCliente(Combo_CI->currentText(), m_cliente->texto(0)),
                              m_cliente->texto(1), m_cliente->texto(2), m_cliente->texto(3)};
                  });
    Modulo_SoloNumeros::filtrar(*m_cliente->cajaLinea(0));
    // The customer is stamped on the note's lines: each box takes what they
    // hold, the key box its number after a one-letter key and the dash.
    Combo_CI->lineEdit()->setMaxLength(1);
    Cajas::limitarCliente(
        Text_Cliente[0], Text_Cliente[1], Text_Cliente[2], Text_Cliente[3], 2,
        {Cajas::columnasLineas(Modulo_Abrir::Conexion_Local, QStringLiteral("temp_venta"))});
    crearEtiqueta(Frame5, QStringLiteral("MONTO"), 10, 214, 100);
    Tex_mt = crearLinea(Frame5, QStringLiteral("Tex_mt"), 170, 212, 150);
    Tex_mt->setReadOnly(true);
    Check1 = new QCheckBox(QStringLiteral("Agrupar Materiales y Medicinas"), Frame5);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(10, 250, 280, 22);
    auto *image1 = crearBoton(Frame5, QStringLiteral("Image1"), QString(), 510, 24, 32, 32);
    image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    boton_aceptar = crearBotonTexto(Frame5, QStringLiteral("boton_aceptar"),
                                    QStringLiteral("ACEPTAR"), 480, 260, 100);
    boton_aceptar->setEnabled(false);
    auto *command6 = crearBotonTexto(Frame5, QStringLiteral("Command6"), QStringLiteral("X"),
                                     Frame5->width() - 34, 8, 24, 22);
    connect(command6, &QPushButton::clicked, Frame5, &QWidget::hide);

    m_cliente->construirBusqueda(this, image1);

    Frame_Procedimientos =
        new Busqueda_Procedimiento(Busqueda_Procedimiento::deDocumento(true), this);
    Frame_Procedimientos->hide();

    connect(boton_nuevo, &Boton_Imagen::clicked, this, [this] { nuevaFactura(); });
    connect(Command1, &Boton_Imagen::clicked, this, [this] { descartar(); });
    connect(boton_cobrar, &Boton_Imagen::clicked, this, [this] { cobrar(); });
    connect(boton_aceptar, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(boton_imprimir, &Boton_Imagen::clicked, this, [this] { imprimir(); });
    connect(Command3, &Boton_Imagen::clicked, this, [this] { abrirProcedimientos(); });
    connect(Frame_Procedimientos, &Busqueda_Procedimiento::elegido, this,
            [this](qint64 n) { elegirProcedimiento(n); });
    connect(m_cliente, &ClienteNotaCredito::terminado, this,
            [this] { boton_aceptar->setFocus(Qt::OtherFocusReason); });
}

void Form_NotaCredito::nuevaFactura()
{
    qint64 numero = 0;
    try {
        LecturasDocumento::releerConfiguracion();
        numero = LecturasDocumento::ultimaNotaCredito();
    } catch (const DbError &e) {
        fallo(e);
    }
    documento().ponerNumero(numero + 1);
    m_aceptada = false;
    m_incierta.reset(); // left: the next fiscal job prints it if the server holds it
    m_facturaAcreditada = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{Frame4->Text2, Frame4->Combo2,
                                                       boton_vista_previa, Command3})
        w->setEnabled(true);
    for (int i = 0; i < Text_Cliente.size(); ++i) {
        m_cliente->poner(i, QString());
        Text_Cliente[i]->setEnabled(true);
    }
    Text_codigo->clear();
    Text_codigo->setEnabled(true);
    Text_descuento->setEnabled(true);
    Text_codigo->setFocus(Qt::OtherFocusReason);
    // The note reads its customer and products by key; the shared copies are
    // re-read by whoever reads them next.
    for (const char *t : {"libro_ventas", "categoria"})
        Modulo_Abrir::abrirAlUsar(QLatin1String(t));
    Llenar_datagrip();
    presetNivel();
    try {
        m_config.buffer.vaciar();
    } catch (const DbError &e) {
        fallo(e);
    }
    vaciarNota();
}

void Form_NotaCredito::descartar()
{
    // Only the note's own lines: the sale's provider rows are the sale's.
    if (!borrarConsumoConfirmado())
        return;
    vaciarNota();
}

void Form_NotaCredito::vaciarNota()
{
    // The note starts over: it takes lines and a charge, not an acceptance.
    boton_cobrar->setEnabled(true);
    boton_aceptar->setEnabled(false);
    Llenar_datagrip();
    Limpiar();
    Command2->setEnabled(true);
    TOTALIZAR();
}

void Form_NotaCredito::alEmpezarProceso()
{
    Formulario_Documento::alEmpezarProceso();
    Command1->setEnabled(true);
}

void Form_NotaCredito::completarLinea(Linea_Documento &linea)
{
    linea.cedula = QVariant();
    clienteDeLinea(linea);
    linea.mascota = QStringLiteral("");
}

void Form_NotaCredito::Limpiar()
{
    Formulario_Documento::Limpiar();
    for (int i = 0; i < Text_Cliente.size(); ++i)
        m_cliente->poner(i, QString());
}

void Form_NotaCredito::Bloquear()
{
    Formulario_Documento::Bloquear();
    for (QWidget *e : Text_Cliente)
        e->setEnabled(false);
}

void Form_NotaCredito::despuesDeLinea()
{
    boton_aceptar->setEnabled(true);
}

void Form_NotaCredito::mostrarMonto()
{
    Tex_mt->setText(Conversiones::moneda(Dinero::aMonto(documento().totales().totalCentimos())));
}

void Form_NotaCredito::cobrar()
{
    // Taxed at the credited invoice's rate (today's for an invoice the system
    // does not hold) before the clerk sees what to return.
    if (!tasarNota(Conversiones::numeroDocumento(m_cliente->texto(4)).value_or(0), true))
        return;
    colocar(*Frame5, 2640, 840, 10575, 6855);
    mostrar(*Frame5);
    m_cliente->cajaLinea(0)->setFocus(Qt::OtherFocusReason);
    TOTALIZAR();
    m_cliente->cajaLinea(0)->selectAll();
    mostrarMonto();
}

void Form_NotaCredito::aceptar()
{
    if (m_aceptada)
        return; // an accepted note is closed until "Nueva Factura"
    const QString titulo = QStringLiteral("NOTA DE CREDITO");
    // Whatever fails before the note is stored says that it was not.
    std::optional<Mensajes::Tarea> tarea(std::in_place,
                                         QStringLiteral("La nota de crédito no fue guardada"));
    using ConfirmacionDocumento::Desenlace;
    // A note whose commit's answer was lost is asked about before anything
    // else reads the server: while it cannot be, nothing is said to have
    // failed, and it is stored again only once the server says it does not
    // hold it.
    if (m_incierta) {
        switch (ConfirmacionDocumento::averiguar(*m_incierta, m_inciertaFiscal)) {
        case Desenlace::Desconocido:
            Mensajes::MsgBox(ConfirmacionDocumento::textoDesconocido(*m_incierta),
                             Mensajes::vbExclamation, titulo);
            return;
        case Desenlace::NoGuardado:
            m_incierta.reset();
            break;
        case Desenlace::Guardado:
            // Kept until the window is in line with it: a failure before
            // that says the note is stored, and the next ACEPTAR asks again.
            tarea.emplace(QStringLiteral("La nota de crédito %1 quedó guardada y no debe "
                                         "aceptarse de nuevo; la estación no pudo anotarla")
                              .arg(m_incierta->numero));
            break;
        }
    }
    const std::optional<int> factura = facturaAcreditada();
    if (!factura)
        return;
    // Each line returned at the rate it was sold at: a rate other than the
    // invoice's (or, of an invoice the system does not hold, today's, changed
    // since the charge frame showed) is taxed again and shown, not stored.
    const std::optional<int> retasadas = tasarNota(*factura, true);
    if (!retasadas || *retasadas > 0) {
        if (retasadas)
            mostrarMonto();
        return;
    }
    AceptacionNotaCredito::Entrada entrada;
    BufferNotaCredito::Aceptada aceptada;
    try {
        BufferNotaCredito::Leidas leidas = m_buffer.leer();
        entrada.lineas = std::move(leidas.lineas);
        aceptada.filas = std::move(leidas.filas);
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, titulo);
        return;
    }
    if (entrada.lineas.isEmpty()) {
        sinLineas({});
        return;
    }

    // The amount and the totals of the lines as they stand now, also those
    // added after "Cobrar": what the labels show is what is stamped.
    BufferDocumento::Totales totales;
    try {
        totales = totalizar();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, titulo);
        return;
    }
    mostrarMonto();
    const Documento::Cliente &cliente = documento().cliente();
    if (sinCliente(cliente.clave, m_cliente->cajaLinea(0)))
        return;
    entrada.clave = cliente.clave;
    entrada.nombre = cliente.nombre;
    entrada.direccion = cliente.direccion;
    entrada.telefono = cliente.telefono;
    entrada.factura = *factura;
    entrada.monto = Dinero::aMonto(totales.totalCentimos());
    entrada.agrupar = Check1->isChecked();
    aceptada.subtotal = totales.subtotal;
    aceptada.iva = totales.iva;
    AceptacionNotaCredito nota(entrada);
    int n = 0;
    bool fiscal = false;
    // Still held here only when the server said it holds the note.
    if (m_incierta) {
        n = m_incierta->numero;
        fiscal = m_inciertaFiscal;
        Mensajes::MsgBox(ConfirmacionDocumento::textoGuardadoTrasPerdida(*m_incierta),
                         Mensajes::vbInformation, titulo);
        m_incierta.reset();
    }
    if (n == 0) {
        std::optional<Resultado<AceptacionNotaCredito::Salida>> hecho;
        try {
            hecho.emplace(nota.aceptar());
        } catch (const DbError &e) {
            Mensajes::mostrarError(e, titulo);
            return;
        }
        if (hecho->rechazado()) {
            Mensajes::mostrarRechazo(hecho->rechazo(), Mensajes::vbCritical, titulo);
            return;
        }
        n = hecho->valor().numero;
        fiscal = hecho->valor().fiscal;
        if (hecho->valor().desenlace == Desenlace::Desconocido) {
            m_incierta = nota.identidad(n);
            m_inciertaFiscal = fiscal;
            Mensajes::MsgBox(ConfirmacionDocumento::textoDesconocido(*m_incierta),
                             Mensajes::vbExclamation, titulo);
            return;
        }
        if (hecho->valor().respuestaPerdida)
            Mensajes::MsgBox(ConfirmacionDocumento::textoGuardadoTrasPerdida(nota.identidad(n)),
                             Mensajes::vbInformation, titulo);
    }
    tarea.reset();
    // The note is stored on the server: a failure from here on is of this
    // workstation's copy of it, and the clerk hears that it was stored.
    const Mensajes::Tarea guardada(
        QStringLiteral("La nota de crédito %1 quedó guardada y no debe aceptarse de nuevo; la "
                       "estación no pudo anotarla")
            .arg(n));
    m_aceptada = true;
    m_facturaAcreditada = entrada.factura;
    documento().ponerNumero(n);
    aceptada.numero = n;
    aceptada.garantia = producto().garantia;
    aceptada.porIva = documento().tasaLineas();
    try {
        m_buffer.ponerAceptada(nota, aceptada);
    } catch (const DbError &err) {
        Mensajes::mostrarError(err, titulo);
    }
    try {
        Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, titulo); // the settings are read again at the next use
    }
    Command2->setEnabled(true);

    Llenar_datagrip();
    Frame5->hide();
    Limpiar();
    cerrarAceptada();

    if (fiscal)
        nota.imprimir(n, Mensajes::avisos());
    imprimir();
}

std::optional<int> Form_NotaCredito::tasarNota(qint64 factura, bool avisar)
{
    std::optional<double> tasa;
    try {
        if (factura >= 1)
            tasa = LecturasNotaCredito::tasaDeFactura(factura);
    } catch (const DbError &e) {
        fallo(e);
        return std::nullopt;
    }
    if (!tasa)
        return retasarMostrando();
    int n = 0;
    try {
        n = documento().retasarA(*tasa);
    } catch (const DbError &e) {
        fallo(e);
        return std::nullopt;
    }
    if (n == 0)
        return 0;
    TOTALIZAR();
    Llenar_datagrip();
    if (avisar)
        Mensajes::MsgBox(QStringLiteral("La factura %1 se vendió con IVA de %2 %: la nota de "
                                        "crédito se calculó a esa tasa")
                             .arg(factura)
                             .arg(Conversiones::general(*tasa)),
                         Mensajes::vbExclamation, windowTitle());
    return n;
}

std::optional<int> Form_NotaCredito::facturaAcreditada()
{
    // The number as a whole: "5abc", or a number beyond the column's, would
    // name another invoice on the printer and in the report. No number
    // names none.
    const QString texto = m_cliente->texto(4);
    if (texto.trimmed().isEmpty())
        return 0;
    const std::optional<int> n = Conversiones::numeroDocumento(texto);
    if (!n) {
        Mensajes::MsgBox(QStringLiteral("El número indicado no es válido"), Mensajes::vbCritical,
                         QStringLiteral("NOTA DE CREDITO"));
        FocusChain::focusAndSelect(Text_Cliente[4]);
    }
    return n;
}

void Form_NotaCredito::imprimir()
{
    auto *visor =
        qobject_cast<ReportViewerWindow *>(WindowRegistry::load(QStringLiteral("Form_factura")));
    if (!visor)
        return;
    QString texto;
    // An accepted note's boxes are empty: its credited invoice was kept.
    int numero = int(m_facturaAcreditada);
    if (!m_aceptada) {
        const std::optional<int> factura = facturaAcreditada();
        if (!factura)
            return;
        numero = *factura;
    }
    visor->PasarParametros(texto, numero);
    WindowRegistry::show(QStringLiteral("Form_factura"));
}

void Form_NotaCredito::abrirProcedimientos()
{
    // The panel reads its list, and a pick its lines, from the server.
    colocar(*Frame_Procedimientos, 3360, 3480, 8295, 6135);
    mostrar(*Frame_Procedimientos);
    Frame_Procedimientos->Text_NProcedimiento->setFocus(Qt::OtherFocusReason);
    Frame_Procedimientos->mostrarTodos();
}

void Form_NotaCredito::elegirProcedimiento(qint64 numero)
{
    Frame_Procedimientos->hide();
    if (expandirProcedimiento(numero) > 0)
        boton_aceptar->setEnabled(true);
}
