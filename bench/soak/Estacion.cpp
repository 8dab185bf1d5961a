#include "Estacion.h"

#include "Clinica.h"
#include "Conversiones.h"
#include "Coordinacion.h"
#include "Core.h"
#include "DbError.h"
#include "Documents.h"
#include "ImpresoraDeLaEstacion.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "NotaDeLaEstacion.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "SearchWindows.h"
#include "Tecleo.h"
#include "VentaInventada.h"
#include "WindowRegistry.h"
#include "mdFPCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <cstdio>

using namespace Coordinacion;
using namespace Tecleo;

namespace {

void entrarLinea(QWidget *w, const VentaInventada::Linea &l)
{
    lineaTecleada(w, l.codigo, l.milesimas, l.descuento);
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

// How many invoices of this workstation's user the server holds past `antes`:
// one acceptance stores one at most, whatever became of its COMMIT's answer.
int propiasDesde(int antes)
{
    RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    r->open(
        QStringLiteral("select count(*) as n from facturas where id_usuario=? and nu_factura>?"),
        {sesion().Id_Usuario, antes});
    return r->field(QStringLiteral("n")).toInt();
}

} // namespace

bool Estacion::desconocido(int k, ScriptedBoxes &cajas)
{
    for (const Mensajes::Caja &c : cajas.boxes())
        if (c.prompt.startsWith(QLatin1String("No se sabe si "))) {
            decir(QStringLiteral("UNKNOWN %1").arg(k));
            return esperarOrden() == QLatin1String("AGAIN");
        }
    return false;
}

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
        VentaInventada v = VentaInventada::inventar(o, k);
        cajas.clear();
        if (v.nota) {
            const int r = NotaDeLaEstacion::hacer(o, k, v, *impresora, cajas);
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
                QList<VentaInventada::Linea> propias;
                for (const VentaInventada::Linea &l : v.lineas)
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
        for (const VentaInventada::Linea &l : v.lineas) {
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
        // Told that it is not known whether the invoice was stored: ACEPTAR
        // again once the server answers, as the box asks.
        if (desconocido(k, cajas))
            clickOn(w, QStringLiteral("boton_aceptar"));
        for (const Mensajes::Caja &c : cajas.boxes())
            decir(QStringLiteral("BOX %1 %2").arg(k).arg(c.prompt.simplified()));
        // Stored when the server holds a new invoice of this workstation's
        // user, whatever the window showed or did not show: a click on an
        // "ACEPTAR" that had nothing to accept stored nothing.
        impresora->punto.clear();
        const int ultima = ultimaPropia(QStringLiteral("facturas"));
        const int n = ultima > antes ? ultima : 0;
        decir(QStringLiteral("DONE %1 %2 %3 %4 %5 V-%6 %7")
                  .arg(k)
                  .arg(n)
                  .arg(ms, 0, 'f', 2)
                  .arg(lineas)
                  .arg(total)
                  .arg(v.cliente)
                  .arg(propiasDesde(antes)));
    }
    WindowRegistry::unloadAll();
    settle();
    Modulo_Abrir::cerrarTodo();
    return 0;
}
