// A workstation of the release before this one stopped while it printed
// fiscal invoices: its table temp_impresion_fiscal still holds the commands
// of two stored invoices, the first of which the printer did print, the
// second not. The printer's files are those that release's printer wrote
// when it closed the first invoice (esquema-impresion-fiscal/impresora): a
// memory that keeps no record of its last document. The upgrade (the
// command scripts/run runs) carries both as pending, and one fiscal job then
// leaves each in the fiscal memory exactly once; a second upgrade carries
// nothing again.
#include "BaseAnterior.h"
#include "ComandosFiscales.h"
#include "Fiscal.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
#include "ScriptedBoxes.h"
#include "TestMain.h"
#include "VirtualFiscalPrinter.h"
#include "mdFPCtrl.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Modulo_Abrir;

namespace {

const QString anterior = QStringLiteral(DOVRANA_SOURCE_DIR "/app/tests/esquema-impresion-fiscal/");

// An invoice of one taxed item at `base` (12 % on the printer): its commands
// as that release kept them.
QStringList comandos(double base)
{
    return {"i01Nombre: Ana Pérez",
            "i02Cedula: V-1",
            "i03Direccion: ",
            "i04Telefono: ",
            "i05Modo de Pago: Efectivo",
            *ComandosFiscales::item(true, base, 1, "VACUNA RABIA"),
            "101"};
}

// The older release's printer files put where this version's printer keeps
// its own (the data folder's "dovrana").
bool copiarImpresoraAnterior()
{
    const QString desde = anterior + QStringLiteral("impresora");
    const QString hacia = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/dovrana");
    QDirIterator it(desde, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString archivo = it.next();
        const QString destino = hacia + archivo.mid(desde.size());
        if (!QDir().mkpath(QFileInfo(destino).absolutePath()) || !QFile::copy(archivo, destino) ||
            !QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return false;
    }
    return QFile::exists(hacia + QStringLiteral("/fiscal/memory.journal"));
}

} // namespace

class TstActualizacionImpresion : public QObject
{
    Q_OBJECT
    BaseAnterior m_base;

    void exec(const QString &sql, const QVariantList &valores = {}) { m_base.exec(sql, valores); }
    QStringList filas(const QString &sql) { return m_base.filas(sql); }
    // The program's upgrade, as scripts/run runs it.
    void actualizar()
    {
        const BaseAnterior::Salida a = m_base.actualizar();
        QVERIFY2(a.ok, qPrintable(a.fallo));
    }
    // The invoices of the printer's day, as "1 1400" (its number, its total).
    static QStringList enMemoria()
    {
        QStringList out;
        for (const QJsonValue &d :
             VirtualFiscalPrinter::storedMemory()["day"].toObject()["documents"].toArray())
            if (d.toObject()["kind"] == QLatin1String("invoice"))
                out << QStringLiteral("%1 %2")
                           .arg(d.toObject()["number"].toInteger())
                           .arg(d.toObject()["total"].toInteger());
        return out;
    }

private slots:
    void initTestCase()
    {
        // The printer's own memory is in the home folder's data.
        QVERIFY2(m_base.iniciar(anterior, QStringLiteral("anterior")), qPrintable(m_base.fallo()));

        // Invoices 1 (14,00) and 2 (28,00) stored; both kept by the old
        // version for printing; the printer closed invoice 1 before it stopped.
        exec("update configuracion set fiscal = 1");
        exec("update nu_factura set numero = 2");
        for (const auto &[n, base] : {std::pair{1, 12.5}, std::pair{2, 25.0}}) {
            exec("insert into facturas (nu_factura, fecha, cedula, id_usuario, modo_pago, "
                 "subtotal, iva, total) values (?, curdate(), 'V-1', 1, 'Efectivo', ?, ?, ?)",
                 {n, base, base * 0.12, base * 1.12});
            exec("insert into temp_impresion_fiscal (nu_factura, id_usuario, cedula, total, "
                 "comandos) values (?, 1, 'V-1', ?, ?)",
                 {n, base * 1.12,
                  QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(comandos(base)))
                                        .toJson(QJsonDocument::Compact))});
        }
        QVERIFY(copiarImpresoraAnterior());
        mdFPCtrl::instalar(nullptr); // the shipped virtual printer
        QCOMPARE(enMemoria(), QStringList{"1 1400"});

        QVERIFY(m_base.servirALaEstacion());
        actualizar();
        Conectar_Servidor();
        Conectar_Local();
        sesion().Nivel_Usuario = QStringLiteral("Admin");
        sesion().Id_Usuario = 1;
    }
    void cleanupTestCase()
    {
        cerrarTodo();
        m_base.terminar();
    }

    void keptInvoicesReachThePrinterOnce()
    {
        // Carried in their order, the printer to be asked about each.
        QCOMPARE(filas("select tipo, numero, previo from temp_impresion_pendiente order by "
                       "id_impresion"),
                 QStringList({"factura|1|versión anterior", "factura|2|versión anterior"}));

        // One fiscal job: invoice 1 is the printer's last document and is not
        // sent again; invoice 2 is printed, the clerk told.
        ScriptedBoxes boxes;
        boxes.answerYes();
        MenuFiscal::Reporte_X();
        QStringList textos;
        for (const auto &c : boxes.boxes())
            textos << c.prompt;
        QCOMPARE(textos, QStringList({" ¿Esta usted seguro de imprimir un reporte X ?",
                                      "La factura 2 no llegó a imprimirse; se imprime ahora"}));
        QCOMPARE(enMemoria(), QStringList({"1 1400", "2 2800"}));
        QCOMPARE(filas("select count(*) from temp_impresion_pendiente"), QStringList{"0"});

        // The upgrade run again (every start runs it) carries nothing: the
        // old rows, left in their table, are not printed a second time.
        actualizar();
        QCOMPARE(filas("select count(*) from temp_impresion_pendiente"), QStringList{"0"});
        QCOMPARE(filas("select count(*) from temp_impresion_fiscal"), QStringList{"2"});
        boxes.clear();
        boxes.answerYes();
        MenuFiscal::Reporte_X();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(enMemoria(), QStringList({"1 1400", "2 2800"}));
    }
};

DOVRANA_TEST_MAIN(TstActualizacionImpresion)
#include "tst_actualizacion_impresion.moc"
