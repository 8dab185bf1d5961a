/*
 * Checks the grooming tab of the consultation window, whose Imprimir button writes six check boxes
 * and eight texts to the local table rpt_peluqueria and opens a report on them. The table works as
 * a single-row sheet: a print overwrites its first row, or adds one when the table is empty.
 * sheetRows() reads the result back, and one test also reads the exported PDF.
 */
#include "ConsultaPrueba.h"
#include "EstadoConsulta.h"
#include "ScriptedBoxes.h"
#include "VisorPrueba.h"

#include <QCheckBox>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Prueba;
using namespace ConsultaPrueba;

namespace {

// Positions 0 to 5 hold p1 to p6 and 6 to 13 hold t1 to t8, so index 6 is t1. Null values come out
// as empty strings.
QList<QStringList> sheetRows()
{
    QSqlQuery q(TestDatabases::local());
    QList<QStringList> out;
    if (!q.exec(
            "select p1, p2, p3, p4, p5, p6, t1, t2, t3, t4, t5, t6, t7, t8 from rpt_peluqueria"))
        return out;
    while (q.next()) {
        QStringList r;
        // The limit must match the number of columns in the select above.
        for (int i = 0; i < 14; ++i)
            r << q.value(i).toString();
        out << r;
    }
    return out;
}

// A click on the box's square (a short caption leaves the middle of the control empty).
void tick(QWidget *w, const QString &name)
{
    auto *c = ctl<QCheckBox>(w, name);
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
}

} // namespace

class TstConsultaPeluqueria : public QObject
{
    Q_OBJECT

    QWidget *abrir()
    {
        // The animal is passed through the session, so it is set before the window opens.
        sesion().Id_Mascota = 5;
        QWidget *w = open("Consulta");
        showTab(w, "Peluquería");
        return w;
    }

private slots:
    void initTestCase() { VisorPrueba::registrar(); }
    void init()
    {
        TestDatabases::reset(tablas + QStringList{"rpt_peluqueria"});
        animales();
        EstadoConsulta::limpiar();
    }
    void cleanup()
    {
        ReportTestSupport::closeAll();
        closeAll();
    }

    // Prints three times from the same window, with the sheet changed in between, and expects the
    // latest state in the one row.
    void printsOverwriteTheOneRow()
    {
        login("Medico");
        VisorPrueba::drSoto();
        QWidget *w = abrir();
        tick(w, "Check1");
        tick(w, "Check6");
        typeIn(w, "Text6", "corto");
        typeIn(w, "Text7", "alto");
        clickOn(w, "Imprimir");
        QVERIFY(ReportTestSupport::viewerWindow("RPT_Peluqueria"));
        ScriptedBoxes boxes;
        QTemporaryDir dir;
        const QString pdf = ReportTestSupport::pdfText(
            VisorPrueba::exportar("RPT_Peluqueria", boxes, dir, "peluqueria.pdf"));
        for (const char *t :
             {"Baño y corte SI", "Corte de uñas SI", "Baño Medicado NO", "corto", "alto"})
            QVERIFY2(pdf.contains(QString::fromUtf8(t)),
                     qPrintable(QString::fromUtf8(t) + " in " + pdf));

        typeIn(w, "Text7", "bajo");
        clickOn(w, "Imprimir");
        // Check1 and Check6 land in p1 and p6, Text6 and Text7 in t1 and t2. "alto" from the first
        // print is gone.
        QCOMPARE(sheetRows(), (QList<QStringList>{{"SI", "NO", "NO", "NO", "NO", "SI", "corto",
                                                   "bajo", "", "", "", "", "", ""}}));

        // A greyed box is "NO"; texts are kept whole, blanks included.
        auto *c3 = ctl<QCheckBox>(w, "Check3");
        c3->setTristate(true);
        c3->setCheckState(Qt::PartiallyChecked);
        typeIn(w, "Text8", "  largo  ");
        typeIn(w, "Text13", "Muy nervioso");
        clickOn(w, "Imprimir");
        const QStringList r = sheetRows().value(0);
        // Index 2 is p3, from Check3; index 8 is t3, from Text8; index 13 is t8, from Text13.
        QCOMPARE(r[2], QString("NO"));
        QCOMPARE(r[8], QString("  largo  "));
        QCOMPARE(r[13], QString("Muy nervioso"));

        // A save clears the observations only.
        showTab(w, "General");
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(text(w, "Text13"), QString());
        QCOMPARE(text(w, "Text6"), QString("corto"));
        QVERIFY(ctl<QCheckBox>(w, "Check1")->isChecked());
    }

    // With two rows present, the print replaces the whole first row, so "primera" gives way to the
    // empty Text6, and the second row keeps its values.
    void onlyTheFirstRowChanges()
    {
        TestDatabases::exec("delete from rpt_peluqueria", false);
        TestDatabases::exec(
            "insert into rpt_peluqueria (p1, t1) values ('NO', 'primera'), ('NO', 'segunda')",
            false);
        login("Medico");
        QWidget *w = abrir();
        tick(w, "Check2");
        clickOn(w, "Imprimir");
        const QList<QStringList> rows = sheetRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][1], QString("SI"));
        QCOMPARE(rows[0][6], QString());
        QCOMPARE(rows[1][1], QString("NO"));
        QCOMPARE(rows[1][6], QString("segunda"));
    }

    void anEmptyTableGetsItsRow()
    {
        TestDatabases::exec("delete from rpt_peluqueria", false);
        login("Medico");
        QWidget *w = abrir();
        tick(w, "Check4");
        clickOn(w, "Imprimir");
        // The first click adds the missing row; the second must overwrite it, not add another.
        clickOn(w, "Imprimir");
        QCOMPARE(sheetRows(), (QList<QStringList>{{"NO", "NO", "NO", "SI", "NO", "NO", "", "", "",
                                                   "", "", "", "", ""}}));
    }
};

QTEST_MAIN(TstConsultaPeluqueria)
#include "tst_consulta_peluqueria.moc"
