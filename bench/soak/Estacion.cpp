#include "Estacion.h"

#include "Clinica.h"
#include "Conversiones.h"
#include "Core.h"
#include "DbError.h"
#include "Documents.h"
#include "FiscalLibrary.h"
#include "Gui.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "SearchWindows.h"
#include "VirtualFiscalPrinter.h"
#include "WindowRegistry.h"
#include "mdFPCtrl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

namespace {

// The workstation's printer as the soak's faults find it: the shipped
// virtual printer, behind a cable the workstation's own death cuts at a
// chosen point of a sale's fiscal document (SIGKILL, as a power cut or a
// crash would: between the commit and the first command, once the printer
// took the first item, once it closed the document), or a printer that
// cannot write (its folder full or unwritable) for a few sales.
class ImpresoraDeLaEstacion : public FiscalLibrary
{
public:
    QString punto;        // "commit", "item", "closing" for the sale or note in hand
    int venta = 0;        // the sale in hand
    int rechazaHasta = 0; // the printer refuses items before this sale

    qint32 OpenFpctrl(const QByteArray &port) override { return m_p.OpenFpctrl(port); }
    qint32 CloseFpctrl() override { return m_p.CloseFpctrl(); }
    qint32 SendCmd(qint32 &status, qint32 &error, const QByteArray &c) override
    {
        const bool item = !c.isEmpty() && QByteArray(" !\"#d").contains(c.at(0));
        if (venta < rechazaHasta && item) {
            status = PrinterWords::DocumentOpen;
            error = PrinterWords::CannotWrite;
            return 0;
        }
        const qint32 r = m_p.SendCmd(status, error, c);
        if ((punto == QLatin1String("item") && item && r) ||
            (punto == QLatin1String("closing") && (c == "101" || c.startsWith('f')) && r))
            ::raise(SIGKILL);
        return r;
    }
    qint32 UploadReportCmd(qint32 &status, qint32 &error, const QByteArray &c,
                           const QByteArray &file) override
    {
        return m_p.UploadReportCmd(status, error, c, file);
    }
    qint32 UploadStatusCmd(qint32 &status, qint32 &error, const QByteArray &c,
                           QByteArray &answer) override
    {
        // The last document is read right after the commit, before anything of
        // the invoice is sent.
        if (punto == QLatin1String("commit") && c == "S1")
            ::raise(SIGKILL);
        return m_p.UploadStatusCmd(status, error, c, answer);
    }

private:
    VirtualFiscalPrinter m_p;
};

// A control the sale needs; its absence ends the workstation.
template <typename T = QWidget> T *ctl(QWidget *w, const QString &name)
{
    T *c = Gui::find<T>(w, name);
    if (!c)
        throw DbError(-1, QStringLiteral("no control ") + name);
    return c;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void clickOn(QWidget *w, const QString &name)
{
    QWidget *c = ctl(w, name);
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    settle();
}

void enterOn(QWidget *w, const QString &name)
{
    QTest::keyClick(ctl(w, name), Qt::Key_Return);
    settle();
}

// Types where the focus is, as the clerk goes on from the previous Enter.
void typeHere(QWidget *w, const QString &name, const QString &text)
{
    QLineEdit *e = ctl<QLineEdit>(w, name);
    if (!e->hasFocus())
        throw DbError(-1, name + QStringLiteral(" has no focus"));
    e->selectAll();
    QTest::keyClicks(e, text);
}

void clickCell(QWidget *w, const QString &grid, int row, int column)
{
    auto *g = ctl<QTableView>(w, grid);
    const QModelIndex i = g->model()->index(row, column);
    if (!i.isValid())
        throw DbError(-1, QStringLiteral("no row in ") + grid);
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    settle();
}

void pick(QWidget *w, const QString &combo, const QString &text)
{
    if (!Gui::pick(ctl<QComboBox>(w, combo), text))
        throw DbError(-1, text + QStringLiteral(" is not in ") + combo);
    settle();
}

// An amount as the clerk types it: decimal comma.
QString tecleado(qint64 centimos)
{
    return QStringLiteral("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

struct Linea
{
    const Clinica::Producto *producto = nullptr;
    QString codigo;
    int milesimas = 1000; // the quantity, typed with three decimals where it has them
    qint64 descuento = 0; // cents
};

QString cantidadTecleada(int milesimas)
{
    if (milesimas % 1000 == 0)
        return QString::number(milesimas / 1000);
    return QStringLiteral("%1,%2")
        .arg(milesimas / 1000)
        .arg(milesimas % 1000, 3, 10, QLatin1Char('0'));
}

struct Venta
{
    QList<Linea> lineas;
    bool agrupar = false;
    bool clienteNuevo = false;
    int cliente = 0; // the number typed after "V-"
    int medio = 0;   // 0 cash, 1 card and cash, 2 cheque and cash, 3 card and cheque and cash
    bool pendiente = false; // saved as a pending invoice, not charged
    bool tomar = false;     // takes a pending invoice back (its lines only)
    bool nota = false;      // a credit note on one of this workstation's invoices instead
    quint32 azarNota = 0;   // which invoice, which of its lines and how much of each
};

Venta inventar(const Estacion::Opciones &o, int k)
{
    std::mt19937 g(o.semilla * 7919u + quint32(o.estacion) * 104729u + quint32(k));
    const auto al = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    const auto &ps = Clinica::productos();
    Venta v;
    const int n = al(1, 6);
    for (int i = 0; i < n; ++i) {
        const auto &p = ps[size_t(al(0, int(ps.size()) - 1))];
        // Stocked products by weight or fraction now and then, services whole;
        // a discount of a few cents on one line in four.
        const int q = p.tipo == 2 ? 1000 : (al(0, 1) == 0 ? al(1, 4) * 1000 : al(1, 4000));
        const qint64 precio = std::llround(p.precio * 100);
        // The discount leaves the line a cent at least: a line of 0,00 (0,332 x 0,01)
        // leaves a sale of 0,00, which no payment can pay.
        const qint64 maximo = precio - (1000 + q - 1) / q;
        const qint64 d =
            al(0, 3) == 0 ? std::max<qint64>(0, std::min<qint64>(al(1, 50), maximo)) : 0;
        v.lineas << Linea{&p, p.codigo, q, d};
    }
    if (o.conFalla.contains(k))
        v.lineas.insert(al(0, int(v.lineas.size())),
                        Linea{nullptr, Clinica::productoPropio(o.estacion), 1000, 0});
    v.agrupar = al(0, 1) == 1;
    v.clienteNuevo = al(0, 2) == 0;
    v.cliente = v.clienteNuevo ? 700000 + o.estacion * 10000 + k
                               : Clinica::primerCliente + al(0, Clinica::clientesExistentes - 1);
    v.medio = al(0, 3);
    const int azar = al(0, 99);
    v.pendiente = azar < o.pendientes && !o.conFalla.contains(k);
    v.tomar = !v.pendiente && azar >= 100 - o.pendientes;
    // Drawn after the sale's own draws, so that a seed's sales stay as they were.
    const int azarNota = al(0, 99);
    const QString fiscal = o.fiscales.value(k);
    v.nota = fiscal.startsWith(QLatin1String("note-")) ||
             (!v.pendiente && !v.tomar && !o.conFalla.contains(k) && azarNota < o.notas);
    v.azarNota = quint32(al(0, 1 << 30));
    return v;
}

QString esperarOrden()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return {};
    return QString::fromStdString(line).trimmed();
}

void decir(const QString &s)
{
    std::fputs(qPrintable(s + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int conexionServidor()
{
    RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    r->open(QStringLiteral("select connection_id() as id"));
    return r->field(QStringLiteral("id")).toInt();
}

void entrarLinea(QWidget *w, const Linea &l)
{
    QLineEdit *c = ctl<QLineEdit>(w, QStringLiteral("Text_codigo"));
    c->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(c, l.codigo);
    enterOn(w, QStringLiteral("Text_codigo"));
    typeHere(w, QStringLiteral("Text_cantidad"), cantidadTecleada(l.milesimas));
    enterOn(w, QStringLiteral("Text_cantidad"));
    typeHere(w, QStringLiteral("Text_descuento"), l.descuento ? tecleado(l.descuento) : QString());
    enterOn(w, QStringLiteral("Text_descuento"));
    if (l.producto && l.producto->tipo == 2) {
        // The provider who does the service.
        Gui::type(ctl<QLineEdit>(w, QStringLiteral("Text_Usuarios")),
                  Clinica::proveedores[l.codigo.back().unicode() % 2]);
        settle();
        clickCell(w, QStringLiteral("DataGrid_Usuarios"), 0, 0);
        clickOn(w, QStringLiteral("Boton_PS"));
    }
    auto *b = ctl<QAbstractButton>(w, QStringLiteral("Boton_Procesar"));
    if (!b->hasFocus())
        throw DbError(-1, QStringLiteral("Boton_Procesar has no focus after ") + l.codigo);
    QTest::keyClick(b, Qt::Key_Return);
    settle();
}

void pagarConTarjeta(QWidget *w, qint64 centimos)
{
    pick(w, QStringLiteral("Combo_modo_de_pago"), QStringLiteral("Tarjeta de Credito"));
    Gui::type(ctl<QLineEdit>(w, QStringLiteral("Text_datos_3_0")), QStringLiteral("Banco Uno"));
    enterOn(w, QStringLiteral("Text_datos_3_0"));
    typeHere(w, QStringLiteral("Text_datos_3_1"), tecleado(centimos));
    enterOn(w, QStringLiteral("Text_datos_3_1"));
    pick(w, QStringLiteral("Combo1"), QStringLiteral("Visa"));
    clickOn(w, QStringLiteral("Boton_TC"));
}

void pagarConCheque(QWidget *w, qint64 centimos, int numero)
{
    pick(w, QStringLiteral("Combo_modo_de_pago"), QStringLiteral("Cheque"));
    Gui::type(ctl<QLineEdit>(w, QStringLiteral("Text_datos_2_0")), QString::number(numero));
    enterOn(w, QStringLiteral("Text_datos_2_0"));
    typeHere(w, QStringLiteral("Text_datos_2_1"), QStringLiteral("Banco Dos"));
    enterOn(w, QStringLiteral("Text_datos_2_1"));
    typeHere(w, QStringLiteral("Text_datos_2_2"), tecleado(centimos));
    enterOn(w, QStringLiteral("Text_datos_2_2"));
    clickOn(w, QStringLiteral("Boton_ProcesarCheque"));
}

// The largest invoice (or pending invoice) number this workstation's user
// stored, as the server holds it: what a sale stored is read from there,
// never guessed from the window. A connection the server cut is opened again.
int ultimaPropia(const QString &tabla)
{
    for (int intento = 0;; ++intento) {
        try {
            RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
            r->open(QStringLiteral("select coalesce(max(nu_factura), 0) as n from %1 where "
                                   "id_usuario=?")
                        .arg(tabla),
                    {sesion().Id_Usuario});
            return r->field(QStringLiteral("n")).toInt();
        } catch (const DbError &) {
            if (intento >= 2)
                throw;
            Modulo_Abrir::Conectar_Servidor();
        }
    }
}

// One line of a credit note: code, Enter, quantity, Enter, discount, Enter,
// Enter on "Procesar" (a note's service takes no provider).
void lineaDeNota(QWidget *w, const QString &codigo, int milesimas, qint64 descuento)
{
    QLineEdit *c = ctl<QLineEdit>(w, QStringLiteral("Text_codigo"));
    c->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(c, codigo);
    enterOn(w, QStringLiteral("Text_codigo"));
    typeHere(w, QStringLiteral("Text_cantidad"), cantidadTecleada(milesimas));
    enterOn(w, QStringLiteral("Text_cantidad"));
    typeHere(w, QStringLiteral("Text_descuento"), descuento ? tecleado(descuento) : QString());
    enterOn(w, QStringLiteral("Text_descuento"));
    auto *b = ctl<QAbstractButton>(w, QStringLiteral("Boton_Procesar"));
    if (!b->hasFocus())
        throw DbError(-1,
                      QStringLiteral("Boton_Procesar of the note has no focus after ") + codigo);
    QTest::keyClick(b, Qt::Key_Return);
    settle();
}

// A credit note on one of this workstation's stored invoices that has none
// yet, through the credit-note window as the clerk makes one: one to three
// of its lines returned at the price they were sold at, each whole or in
// part, and so never more than the invoice. 1 when the note was made
// (stored or not: the server says), 0 when there is no invoice to credit,
// -1 when the coordinator is gone.
int notaDeCredito(const Estacion::Opciones &o, int k, const Venta &v,
                  ImpresoraDeLaEstacion &impresora, ScriptedBoxes &cajas)
{
    std::mt19937 g(v.azarNota);
    const auto al = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    struct Devuelta
    {
        QString codigo;
        int milesimas = 0;
        qint64 descuento = 0;
    };
    RecordsetPtr f = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    f->open(QStringLiteral("select f.nu_factura, f.cedula from facturas f where f.id_usuario=? "
                           "and not exists (select 1 from notas_credito n where "
                           "n.nu_factura=f.nu_factura) order by f.nu_factura desc limit 8"),
            {sesion().Id_Usuario});
    QList<QPair<int, QString>> facturas;
    for (; !f->eof(); f->moveNext())
        facturas << qMakePair(f->field(0).toInt(), f->field(1).toString());
    std::shuffle(facturas.begin(), facturas.end(), g);
    int factura = 0;
    QString cedula;
    QList<Devuelta> devueltas;
    for (const auto &[numero, clave] : std::as_const(facturas)) {
        RecordsetPtr l = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        l->open(QStringLiteral("select cod_producto, precio, cantidad from ventas where "
                               "nu_factura=? order by cod_producto, cantidad"),
                {numero});
        QList<Devuelta> posibles;
        for (; !l->eof(); l->moveNext()) {
            const auto &ps = Clinica::productos();
            const auto p = std::find_if(ps.cbegin(), ps.cend(), [&](const Clinica::Producto &x) {
                return x.codigo == l->field(0).toString();
            });
            if (p == ps.cend())
                continue; // a workstation's own label, or a grouped line
            const qint64 neto = std::llround(l->field(1).toDouble() * 100);
            const int vendida = int(std::llround(l->field(2).toDouble() * 1000));
            if (neto < 1 || vendida < 1)
                continue;
            // Whole, or a part that still comes to a cent.
            int milesimas = al(0, 1) == 0 ? vendida : al(1, vendida);
            milesimas = std::max(milesimas, std::min<int>(vendida, int((1000 + neto - 1) / neto)));
            posibles << Devuelta{p->codigo, milesimas, std::llround(p->precio * 100) - neto};
        }
        if (posibles.isEmpty())
            continue;
        std::shuffle(posibles.begin(), posibles.end(), g);
        devueltas = posibles.mid(0, al(1, int(std::min<qsizetype>(3, posibles.size()))));
        factura = numero;
        cedula = clave;
        break;
    }
    if (devueltas.isEmpty())
        return 0;

    auto *w = WindowRegistry::show(QStringLiteral("Form_NotaCredito"));
    if (!w)
        throw DbError(-1, QStringLiteral("Form_NotaCredito is not registered"));
    w->activateWindow();
    QApplication::setActiveWindow(w);
    clickOn(w, QStringLiteral("boton_nuevo"));
    for (const Devuelta &d : devueltas)
        lineaDeNota(w, d.codigo, d.milesimas, d.descuento);
    clickOn(w, QStringLiteral("boton_cobrar"));
    // The invoice's customer by the number of its key, found in the registry.
    Gui::type(ctl<QLineEdit>(w, QStringLiteral("Text_Datos_0")),
              cedula.section(QLatin1Char('-'), 1));
    enterOn(w, QStringLiteral("Text_Datos_0"));
    Gui::type(ctl<QLineEdit>(w, QStringLiteral("Text_Datos_4")), QString::number(factura));
    auto *agrupar = ctl<QCheckBox>(w, QStringLiteral("Check1"));
    if (agrupar->isChecked() != (al(0, 1) == 1))
        QTest::mouseClick(agrupar, Qt::LeftButton, {}, QPoint(8, agrupar->height() / 2));
    const qint64 monto = std::llround(
        Conversiones::numero(ctl<QLineEdit>(w, QStringLiteral("Tex_mt"))->text()).value_or(0) *
        100);
    for (const Mensajes::Caja &c : cajas.boxes())
        decir(QStringLiteral("BOX %1 entry: %2").arg(k).arg(c.prompt.simplified()));
    cajas.clear();

    decir(QStringLiteral("READY %1 %2 note").arg(k).arg(conexionServidor()));
    if (esperarOrden() != QLatin1String("GO"))
        return -1;
    const QString fiscal = o.fiscales.value(k);
    impresora.punto = fiscal.startsWith(QLatin1String("note-")) ? fiscal.mid(5) : QString();
    impresora.venta = k;
    QElapsedTimer t;
    t.start();
    clickOn(w, QStringLiteral("boton_aceptar"));
    const double ms = t.nsecsElapsed() / 1e6;
    impresora.punto.clear();
    for (const Mensajes::Caja &c : cajas.boxes())
        decir(QStringLiteral("BOX %1 %2").arg(k).arg(c.prompt.simplified()));
    // Stored when the server holds a note on that invoice.
    RecordsetPtr n = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    n->open(QStringLiteral("select coalesce(max(nu_notacredito), 0) from notas_credito where "
                           "nu_factura=?"),
            {factura});
    decir(QStringLiteral("NOTE %1 %2 %3 %4 %5 %6")
              .arg(k)
              .arg(n->field(0).toInt())
              .arg(ms, 0, 'f', 2)
              .arg(factura)
              .arg(monto)
              .arg(devueltas.size()));
    return 1;
}

} // namespace

int Estacion::ejecutar(const Opciones &o)
{
    ScriptedBoxes cajas;
    auto impresora = std::make_shared<ImpresoraDeLaEstacion>();
    mdFPCtrl::instalar(impresora);
    registerCoreWindows();
    registerSalesWindows();
    registerDocumentWindows();
    registerSearchWindows();
    Modulo_Abrir::Conectar_Servidor();
    Modulo_Abrir::Conectar_Local();
    Module_variable &s = sesion();
    s.Id_Usuario = Clinica::usuarioBase + o.estacion;
    s.Nombre_Usuario = QStringLiteral("Caja %1").arg(o.estacion);
    s.Nivel_Usuario = QStringLiteral("Admin");

    QWidget *w = WindowRegistry::show(QStringLiteral("Form_venta"));
    if (!w)
        throw DbError(-1, QStringLiteral("Form_venta is not registered"));
    w->activateWindow();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        std::fputs("the sales window did not become active\n", stderr);

    for (int k = o.desde; k < o.ventas; ++k) {
        Venta v = inventar(o, k);
        cajas.clear();
        if (v.nota) {
            const int r = notaDeCredito(o, k, v, *impresora, cajas);
            if (r < 0)
                return 0; // the coordinator is gone
            if (r > 0)
                continue;
            // No invoice to credit yet: a sale, as drawn.
        }
        w->activateWindow();
        QApplication::setActiveWindow(w);
        int tomada = 0;
        if (v.tomar) {
            decir(QStringLiteral("WANT %1").arg(k));
            const QString r = esperarOrden();
            if (r.startsWith(QLatin1String("TAKE ")))
                tomada = r.mid(5).toInt();
        }
        clickOn(w, QStringLiteral("boton_nuevo"));
        if (tomada > 0) {
            // From the pending list, by its number's row.
            clickOn(w, QStringLiteral("Boton_buscarctaporcobrar"));
            auto *g = ctl<QTableView>(w, QStringLiteral("DataGrid_facturas"));
            int fila = -1;
            for (int r = 0; r < g->model()->rowCount(); ++r)
                if (g->model()->index(r, 0).data().toString().trimmed() == QString::number(tomada))
                    fila = r;
            // Taken when its lines came into the sale: another workstation
            // may have charged it between the list and the pick.
            bool tomo = false;
            if (fila >= 0) {
                clickCell(w, QStringLiteral("DataGrid_facturas"), fila, 0);
                tomo = ctl<QTableView>(w, QStringLiteral("DataGrid1"))->model()->rowCount() > 0;
            }
            decir(QStringLiteral("TAKEN %1 %2 %3").arg(k).arg(tomada).arg(tomo ? 1 : 0));
            if (tomo) {
                // Its lines, and the line a fault of this sale waits on.
                QList<Linea> propias;
                for (const Linea &l : v.lineas)
                    if (!l.producto)
                        propias << l;
                v.lineas = propias;
            } else {
                tomada = 0;
                if (ctl(w, QStringLiteral("FrameFPCB"))->isVisible())
                    ctl(w, QStringLiteral("FrameFPCB"))->hide(); // the clerk closes the list
                clickOn(w, QStringLiteral("boton_nuevo"));
            }
        }
        for (const Linea &l : v.lineas) {
            if (l.producto && l.producto->tipo == 2)
                sesion().Id_Mascota = 1 + (v.cliente % Clinica::clientesExistentes);
            entrarLinea(w, l);
        }
        const int lineas = ctl<QTableView>(w, QStringLiteral("DataGrid1"))->model()->rowCount();
        if (v.pendiente) {
            // Saved for later under a known customer: the question answered Yes.
            const int cliente = Clinica::primerCliente + v.cliente % Clinica::clientesExistentes;
            clickOn(w, QStringLiteral("Boton_mover"));
            typeHere(w, QStringLiteral("Text_Datos_PorCobrar_0"),
                     QStringLiteral("V-%1").arg(cliente));
            enterOn(w, QStringLiteral("Text_Datos_PorCobrar_0"));
            const int antes = ultimaPropia(QStringLiteral("facturas_fpc"));
            // A save waits for the coordinator's word too: it lowers the
            // stock of its lines, so that a fault's lock would reach it.
            decir(QStringLiteral("READY %1 %2 pending").arg(k).arg(conexionServidor()));
            if (esperarOrden() != QLatin1String("GO"))
                return 0; // the coordinator is gone
            clickOn(w, QStringLiteral("botonctaporcobrar"));
            for (const Mensajes::Caja &c : cajas.boxes()) {
                if (c.prompt.contains(QLatin1String("Facturas por Cobrar")))
                    continue; // the question before the save
                decir(QStringLiteral("BOX %1 %2").arg(k).arg(c.prompt.simplified()));
            }
            // Saved when the server holds a new pending invoice of this user.
            const int numero = ultimaPropia(QStringLiteral("facturas_fpc"));
            decir(QStringLiteral("PENDING %1 %2 %3 V-%4")
                      .arg(k)
                      .arg(numero > antes ? numero : 0)
                      .arg(lineas)
                      .arg(cliente));
            continue;
        }
        clickOn(w, QStringLiteral("boton_cobrar"));
        auto *agrupar = ctl<QCheckBox>(w, QStringLiteral("Check1"));
        if (agrupar->isChecked() != v.agrupar)
            QTest::mouseClick(agrupar, Qt::LeftButton, {}, QPoint(8, agrupar->height() / 2));

        // The customer, known or new.
        Gui::type(ctl<QLineEdit>(w, QStringLiteral("Text_Datos_0")), QString::number(v.cliente));
        enterOn(w, QStringLiteral("Text_Datos_0"));
        if (v.clienteNuevo) {
            typeHere(w, QStringLiteral("Text_Datos_1"),
                     QStringLiteral("Cliente %1").arg(v.cliente));
            enterOn(w, QStringLiteral("Text_Datos_1"));
            typeHere(w, QStringLiteral("Text_Datos_2"), QStringLiteral("Calle %1").arg(o.estacion));
            enterOn(w, QStringLiteral("Text_Datos_2"));
            typeHere(w, QStringLiteral("Text_Datos_3"), QStringLiteral("555-%1").arg(v.cliente));
        }

        // The total shown, paid by the mix chosen; cash covers the rest.
        const qint64 total = std::llround(
            Conversiones::numero(ctl<QLineEdit>(w, QStringLiteral("Tex_mt"))->text()).value_or(0) *
            100);
        qint64 resto = total;
        if ((v.medio == 1 || v.medio == 3) && resto > 100) {
            const qint64 parte = resto / 2;
            pagarConTarjeta(w, parte);
            resto -= parte;
        }
        if ((v.medio == 2 || v.medio == 3) && resto > 100) {
            const qint64 parte = resto / 3;
            pagarConCheque(w, parte, 1000 + k);
            resto -= parte;
        }
        Gui::type(ctl<QLineEdit>(w, QStringLiteral("Text_efectivo")), tecleado(resto));
        enterOn(w, QStringLiteral("Text_efectivo"));
        // Boxes of the entry are the sale's own fault, not the acceptance's.
        for (const Mensajes::Caja &c : cajas.boxes())
            decir(QStringLiteral("BOX %1 entry: %2").arg(k).arg(c.prompt.simplified()));
        cajas.clear();

        const int antes = ultimaPropia(QStringLiteral("facturas"));
        decir(QStringLiteral("READY %1 %2").arg(k).arg(conexionServidor()));
        const QString orden = esperarOrden();
        if (orden != QLatin1String("GO"))
            return 0; // the coordinator is gone
        impresora->punto = o.fiscales.value(k);
        impresora->venta = k;
        if (impresora->punto == QLatin1String("refuse"))
            impresora->rechazaHasta = k + 3; // this sale and the next two
        QElapsedTimer t;
        t.start();
        clickOn(w, QStringLiteral("boton_aceptar"));
        const double ms = t.nsecsElapsed() / 1e6;
        for (const Mensajes::Caja &c : cajas.boxes())
            decir(QStringLiteral("BOX %1 %2").arg(k).arg(c.prompt.simplified()));
        // Stored when the server holds a new invoice of this workstation's
        // user, whatever the window showed or did not show: a click on an
        // "ACEPTAR" that had nothing to accept stored nothing.
        impresora->punto.clear();
        const int ultima = ultimaPropia(QStringLiteral("facturas"));
        const int n = ultima > antes ? ultima : 0;
        decir(QStringLiteral("DONE %1 %2 %3 %4 %5 V-%6")
                  .arg(k)
                  .arg(n)
                  .arg(ms, 0, 'f', 2)
                  .arg(lineas)
                  .arg(total)
                  .arg(v.cliente));
    }
    WindowRegistry::unloadAll();
    settle();
    Modulo_Abrir::cerrarTodo();
    return 0;
}
