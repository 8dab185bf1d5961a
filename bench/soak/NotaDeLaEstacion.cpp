/*
 * Plays one credit note on a workstation through its window: picks an earlier invoice, types a
 * return of some of its lines and accepts it when the coordinator says so. The choice is made from
 * the database before the window opens, so nothing is typed when no invoice suits. The talk with
 * the coordinator has a fixed order: READY, the wait for GO, the acceptance, then NOTE. The
 * printer's breaking point is set only around the acceptance, so typing the note cannot trigger
 * it.
 */
#include "NotaDeLaEstacion.h"

#include "Clinica.h"
#include "Conversiones.h"
#include "Coordinacion.h"
#include "ImpresoraDeLaEstacion.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "Tecleo.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>

using namespace Coordinacion;
using namespace Tecleo;

namespace {

// One line of a credit note: code, Enter, quantity, Enter, discount, Enter,
// Enter on "Procesar" (a note's service takes no provider).
void lineaDeNota(QWidget *w, const QString &codigo, int milesimas, qint64 descuento)
{
    lineaTecleada(w, codigo, milesimas, descuento);
    auto *b = ctl<QAbstractButton>(w, QStringLiteral("Boton_Procesar"));
    // keyClick sends Enter to the button whether or not it has the focus, so without this check a
    // line whose keys went astray would still be processed.
    if (!b->hasFocus())
        throw DbError(-1,
                      QStringLiteral("Boton_Procesar of the note has no focus after ") + codigo);
    QTest::keyClick(b, Qt::Key_Return);
    settle();
}

} // namespace

// Returns 1 once a note was tried and reported, stored or not, 0 when no recent invoice has a line
// to return, and -1 when the order is anything but GO.
int NotaDeLaEstacion::hacer(const Estacion::Opciones &o, int k, const VentaInventada &v,
                            ImpresoraDeLaEstacion &impresora, ScriptedBoxes &cajas)
{
    // Seeded from the sale, so the same data gives the same note. The draws come from g in
    // sequence: one added or moved changes those after it.
    std::mt19937 g(v.azarNota);
    const auto al = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    struct Devuelta
    {
        QString codigo;
        int milesimas = 0;
        qint64 descuento = 0;
    };
    RecordsetPtr f = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    // The latest eight invoices of this user that have no note yet, so an invoice with a stored
    // note is not picked again.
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
            // The smallest quantity worth a cent is 1000 / neto thousandths, rounded up: at 30
            // cents, 1029 / 30 = 34, and 0.034 of 30 cents is 1.02 cents. The inner min keeps it
            // within the quantity sold.
            milesimas = std::max(milesimas, std::min<int>(vendida, int((1000 + neto - 1) / neto)));
            // The discount is the catalogue price less the price sold at, in cents: 12.50 sold at
            // 11.25 gives 125.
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
    // hasFocus() in lineaDeNota can hold only for a widget of the active window.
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
    // Cleared so that the boxes read after the acceptance are its own and not those of the typing.
    cajas.clear();

    decir(QStringLiteral("READY %1 %2 note").arg(k).arg(conexionServidor()));
    // The coordinator can hold GO back while it applies a fault to another workstation.
    if (esperarOrden() != QLatin1String("GO"))
        return -1;
    const QString fiscal = o.fiscales.value(k);
    // The value note-item sets the point item; one without the prefix leaves it empty, and the
    // printer then cuts nothing.
    impresora.punto = fiscal.startsWith(QLatin1String("note-")) ? fiscal.mid(5) : QString();
    impresora.venta = k;
    QElapsedTimer t;
    t.start();
    clickOn(w, QStringLiteral("boton_aceptar"));
    const double ms = t.nsecsElapsed() / 1e6;
    // The time is already taken, so a second press does not count in the milliseconds reported.
    if (Estacion::desconocido(k, cajas))
        clickOn(w, QStringLiteral("boton_aceptar"));
    impresora.punto.clear();
    for (const Mensajes::Caja &c : cajas.boxes())
        decir(QStringLiteral("BOX %1 %2").arg(k).arg(c.prompt.simplified()));
    // Stored when the server holds a note on that invoice.
    RecordsetPtr n = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    // The aggregates give one row even when there is no note, so the fields can be read straight
    // away. Number 0 means none was stored, which Soak::respuesta takes as an interrupted note;
    // the count tells one note from several.
    n->open(QStringLiteral("select coalesce(max(nu_notacredito), 0), count(*) from notas_credito "
                           "where nu_factura=?"),
            {factura});
    decir(QStringLiteral("NOTE %1 %2 %3 %4 %5 %6 %7")
              .arg(k)
              .arg(n->field(0).toInt())
              .arg(ms, 0, 'f', 2)
              .arg(factura)
              .arg(monto)
              .arg(devueltas.size())
              .arg(n->field(1).toInt()));
    return 1;
}
