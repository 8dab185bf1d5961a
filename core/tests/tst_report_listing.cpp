#include "Core.h"
#include "Module_variable.h"
#include "ReportTestSupport.h"

#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

using namespace ReportTestSupport;

// The listing tables that the engine lays out itself: every row once and in
// order, never cut across a page, under the column header that every page
// repeats; a long word wrapped inside its column; group headings and
// subtotals on the pages of their rows; an export stopped half-way.
class TstReportListing : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    static const QString &mascotasHeader()
    {
        static const QString h = "Nº Mascota Nacimiento Sexo Propietario Cédula Descripción";
        return h;
    }

    // `count` animals for the animal list, each of an owner of his own, the
    // one numbered `longAt` (when any) with a description of `longWord`.
    static void stageAnimals(int count, int longAt = 0, const QString &longWord = {})
    {
        TestDatabases::reset({"mascotas", "propietarios"});
        QStringList owners, rows;
        for (int i = 1; i <= count; ++i) {
            owners << QString("('V-%1', 'Ana', 'Pérez')").arg(i);
            rows << QString("(%1, 'Mascota%1', '2020-03-15', 'Macho', '%2', 'V-%1')")
                        .arg(i)
                        .arg(i == longAt ? longWord : QString("Manchas %1").arg(i));
        }
        if (!rows.isEmpty()) {
            TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values " +
                                owners.join(','));
            TestDatabases::exec("insert into mascotas (idmascota, nombre, fnacimiento, sexo, "
                                "descripcion, cedulafk) values " +
                                rows.join(','));
        }
    }

    ReportViewerWindow *showAndExport(const QString &window, const QString &pdf,
                                      ScriptedBoxes &boxes)
    {
        auto *w = viewerWindow(window);
        if (!w)
            w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show(window));
        if (w && boxes.count() == 0)
            exportTo(w, boxes, pdf);
        return w;
    }

    struct Word
    {
        int page;
        QString text;
        double xMin, xMax;
    };
    // The words of a PDF with their boxes, as pdftotext gives them.
    static QList<Word> pdfWords(const QString &path)
    {
        QProcess p;
        p.start("pdftotext", {"-bbox", path, "-"});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return {};
        QList<Word> out;
        QXmlStreamReader xml(p.readAllStandardOutput());
        int page = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("page"))
                ++page;
            else if (xml.name() == QLatin1String("word")) {
                const auto a = xml.attributes();
                const double xMin = a.value("xMin").toDouble(), xMax = a.value("xMax").toDouble();
                out.push_back({page, xml.readElementText(), xMin, xMax});
            }
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        connectProgram();
        useSourceTemplates();
        registerReportWindows();
    }
    void cleanup()
    {
        closeAll();
        sesion().Tipo_Reporte_Productos = 0;
        // The next test programs find the staging tables as they were.
        TestDatabases::reset({"rpt_facturas", "RPT_venta_productos", "categoria", "productos"});
    }

    // 300 animals over several pages: each row once, in order, whole on one
    // page, the header and the right page number on every page, the total
    // after the last row.
    void everyRowOnceInOrderUnderTheHeaderOfEveryPage()
    {
        stageAnimals(300);
        ScriptedBoxes boxes;
        const QString pdf = m_dir.filePath("mascotas.pdf");
        auto *w = showAndExport("RPT_Mascotas", pdf, boxes);
        QVERIFY(w);
        QCOMPARE(boxes.count(), 1);
        const int pages = w->crViewer()->pageCount();
        QVERIFY2(pages >= 8, qPrintable(QString::number(pages)));

        int next = 1;
        for (int p = 1; p <= pages; ++p) {
            const QString text = pdfText(pdf, p);
            QVERIFY2(text.contains(QString("Página %1 de %2").arg(p).arg(pages)), qPrintable(text));
            QCOMPARE(text.count(mascotasHeader()), 1);
            QVERIFY(text.contains("LISTADO DE MASCOTAS"));
            // This page's rows follow the last page's, each whole.
            const QRegularExpression row(
                "\\b(\\d+) Mascota\\1 15-03-2020 Macho Ana Pérez V-\\1 Manchas \\1\\b");
            int onPage = 0;
            for (auto m = row.globalMatch(text); m.hasNext();) {
                QCOMPARE(m.next().captured(1).toInt(), next);
                ++next;
                ++onPage;
            }
            QVERIFY2(onPage > 0, qPrintable(QString("page %1 has no row").arg(p)));
            QCOMPARE(text.contains("Total de mascotas: 300"), p == pages);
        }
        QCOMPARE(next, 301);
        QCOMPARE(pdfText(pdf).count(QRegularExpression("\\bMascota\\d+\\b")), 300);
    }

    // A description of 400 letters without a blank wraps inside its column:
    // its pieces stay between the column before it and the page's edge, and
    // read back in order they are the whole word.
    void aLongWordWrapsInsideItsColumn()
    {
        QString word;
        for (int i = 0; i < 400; ++i)
            word += QChar('a' + i % 26);
        stageAnimals(3, 2, word);
        ScriptedBoxes boxes;
        const QString pdf = m_dir.filePath("largo.pdf");
        QVERIFY(showAndExport("RPT_Mascotas", pdf, boxes));
        const QList<Word> words = pdfWords(pdf);
        QVERIFY(!words.isEmpty());
        double cedulaRight = 0;
        for (const Word &w : words)
            if (w.text == "V-2")
                cedulaRight = w.xMax;
        QVERIFY(cedulaRight > 0);
        QString pieces;
        int count = 0;
        const double pageRight =
            11 * 72 - 36; // landscape Letter less its half-inch margin, in points
        for (const Word &w : words) {
            if (!w.text.startsWith("abcd") &&
                !(count > 0 && pieces.size() < 400 && word.mid(pieces.size()).startsWith(w.text)))
                continue;
            QVERIFY2(w.xMin > cedulaRight, qPrintable(w.text));
            QVERIFY2(w.xMax <= pageRight,
                     qPrintable(QString("%1 ends at %2").arg(w.text).arg(w.xMax)));
            pieces += w.text;
            ++count;
        }
        QCOMPARE(pieces, word);
        QVERIFY2(count >= 4, qPrintable(QString::number(count)));
        // The rows after it are still there, whole.
        const QString text = pdfText(pdf);
        QVERIFY(text.contains("3 Mascota3 15-03-2020 Macho Ana Pérez V-3 Manchas 3"));
        QVERIFY(text.contains("Total de mascotas: 3"));
    }

    // An empty listing prints its column header and its totals.
    void anEmptyListingPrintsTheHeaderAndTheTotals_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("animals") << "RPT_Mascotas" << QStringList{"mascotas", "propietarios"}
                                 << QStringList{mascotasHeader(), "No hay mascotas en el listado.",
                                                "Total de mascotas: 0"};
        QTest::newRow("invoices") << "RPT_Facturas" << QStringList{"rpt_facturas"}
                                  << QStringList{"Factura Fecha Cliente Forma de pago Banco Monto",
                                                 "Total (0 pagos) Bs. 0,00"};
    }
    void anEmptyListingPrintsTheHeaderAndTheTotals()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, tables);
        QFETCH(QStringList, expected);
        TestDatabases::reset(tables);
        ScriptedBoxes boxes;
        const QString pdf = m_dir.filePath("vacio.pdf");
        auto *w = showAndExport(window, pdf, boxes);
        QVERIFY(w);
        QCOMPARE(w->crViewer()->pageCount(), 1);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains("Página 1 de 1"));
        for (const QString &e : expected)
            QVERIFY2(text.contains(e), qPrintable(QString("«%1» not in: %2").arg(e, text)));
    }

    // The stock list by group, with groups longer than a page and a group of
    // one row: each heading on the page of its group's first row, each
    // subtotal on the page of its last, in the order of the groups. With
    // these sizes the first group's subtotal would open the second page and
    // the third group's heading would close it.
    void groupHeadingsAndSubtotalsStayWithTheirRows()
    {
        TestDatabases::reset({"categoria", "productos"});
        const QList<QPair<QString, int>> groups = {
            {"Accesorios", 38}, {"Higiene", 36}, {"Medicinas", 1}, {"Zoo", 50}};
        auto code = [](const QString &group, int i) {
            return group.left(3).toUpper() + QString::number(i);
        };
        auto name = [](const QString &group, int i) {
            return QString("%1 producto %2").arg(group).arg(i, 3, 10, QChar('0'));
        };
        QStringList rows;
        int grupo = 0;
        for (const auto &[group, n] : groups) {
            ++grupo;
            TestDatabases::exec(QString("insert into categoria (cod_categoria, categoria) "
                                        "values (%1, '%2')")
                                    .arg(grupo)
                                    .arg(group));
            for (int i = 1; i <= n; ++i)
                rows << QString("('%1', '%2', 2.5, %3, %4)")
                            .arg(code(group, i), name(group, i))
                            .arg(i)
                            .arg(grupo);
        }
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, precio, "
                            "cantidad, cod_categoria) values " +
                            rows.join(','));
        sesion().Tipo_Reporte_Productos = 1;
        ScriptedBoxes boxes;
        const QString pdf = m_dir.filePath("grupos.pdf");
        auto *w = showAndExport("RPT_ProductosVendidos", pdf, boxes);
        QVERIFY(w);
        const int pages = w->crViewer()->pageCount();
        QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));

        QStringList perPage;
        for (int p = 1; p <= pages; ++p) {
            perPage << pdfText(pdf, p);
            QVERIFY2(perPage.last().contains("Código Producto Existencia Precio"),
                     qPrintable(QString::number(p)));
        }
        auto pageOf = [&](const QString &text) {
            int found = -1;
            for (int p = 0; p < pages; ++p)
                if (perPage[p].contains(text)) {
                    if (found >= 0)
                        return -2; // twice
                    found = p;
                }
            return found;
        };
        int lastPage = 0;
        for (const auto &[group, n] : groups) {
            // The heading, then the first row; the last row, then the subtotal.
            const int first =
                pageOf(QString("%1 %2 %3 1 Bs. 2,50").arg(group, code(group, 1), name(group, 1)));
            QVERIFY2(first >= 0,
                     qPrintable(group + ": heading and first row apart, or printed twice"));
            const int total = pageOf(QString("%1 %2 %3 Bs. 2,50 Existencia de %4 %5")
                                         .arg(code(group, n), name(group, n))
                                         .arg(n)
                                         .arg(group)
                                         .arg(n * (n + 1) / 2));
            QVERIFY2(total >= 0,
                     qPrintable(group + ": subtotal and last row apart, or printed twice"));
            QVERIFY(first >= lastPage && total >= first);
            lastPage = total;
        }
        QVERIFY(perPage.last().contains(QString("Productos: %1").arg(125)));
    }

    // Stopped half-way, an export leaves no file, not even a part of one;
    // let run, it writes the whole report.
    void cancelledExportLeavesNoFile()
    {
        stageAnimals(300);
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Mascotas"));
        QVERIFY(w);
        ReportViewer *v = w->crViewer();
        // The report read whole first (its last page), so that the progress is the export's.
        QTest::mouseClick(w->findChild<QToolButton *>("ultima"), Qt::LeftButton);
        QVERIFY(v->isWhole());
        v->setProgressDelay(0);
        QDir dir(m_dir.filePath("cancelar"));
        QVERIFY(dir.mkpath("."));
        const QString pdf = dir.filePath("m.pdf");

        QString label;
        bool clicked = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = w->findChild<QProgressDialog *>("progreso");
            QVERIFY(dialog && dialog->isVisible());
            label = dialog->labelText();
            QPushButton *cancel = dialog->findChild<QPushButton *>();
            QVERIFY(cancel);
            QTest::mouseClick(cancel, Qt::LeftButton);
            clicked = true;
        });
        exportTo(w, boxes, pdf);
        QVERIFY(clicked);
        QCOMPARE(label, QString("Exportando página 1 de %1").arg(v->pageCount()));
        QCOMPARE(boxes.count(), 1); // the save dialog; a stop is no error
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), QStringList());

        exportTo(w, boxes, pdf);
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), QStringList{"m.pdf"});
        QVERIFY(
            pdfText(pdf, v->pageCount()).contains(QString("Página %1 de %1").arg(v->pageCount())));
        QVERIFY(pdfText(pdf).contains("Total de mascotas: 300"));
    }
};

QTEST_MAIN(TstReportListing)
#include "tst_report_listing.moc"
