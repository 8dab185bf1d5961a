/*
 * Checks what the consultation window prints through its buttons Image8 (the prescription) and
 * Image9 (the visit with its reminders). A click stages rows in the local table consulta_rep,
 * which staged() reads back, and opens a report viewer whose exported PDF is read as text. init()
 * seeds animal 5 with history 40, three reminders, two users and two earlier visits, and the
 * numbers and names expected by the tests rest on those rows. The filled columns are compared as a
 * whole set, built from the lists below, so an extra column fails a test just as a missing one
 * does.
 */
#include "ConsultaPrueba.h"
#include "EstadoConsulta.h"
#include "ScriptedBoxes.h"
#include "VisorPrueba.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace Prueba;
using namespace ConsultaPrueba;

namespace {

// Returns the whole staging table, one map per row keyed by column name. A query that fails gives
// an empty list, which the size checks in the tests then report.
QList<QVariantMap> staged()
{
    QSqlQuery q(TestDatabases::local());
    QList<QVariantMap> out;
    if (!q.exec("select * from consulta_rep"))
        return out;
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < q.record().count(); ++i)
            m[q.record().fieldName(i)] = q.value(i);
        out << m;
    }
    return out;
}

// The columns of a staged row that hold a value.
QStringList written(const QVariantMap &row)
{
    // Null and empty differ here: an empty string counts as written. The PARVOVIRUS reminder has
    // an empty description, and its column is still expected among the written ones.
    QStringList out;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (!it.value().isNull())
            out << it.key();
    // Comparing string lists depends on order, so this side and the expected side, through
    // sorted(), are brought to the same one.
    out.sort();
    return out;
}

// Takes its list by value, so the caller's list keeps its order.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// Filled in both kinds of print, and the only columns Image9 fills when no reminder is pending.
const QStringList header = {"idhistoria", "nroconsulta", "fecha",         "hora",  "nombre_v",
                            "chip_v",     "sexo_v",      "cedula_v",      "raz_v", "espe_v",
                            "nombre_c",   "tlf_c",       "nombre_usuario"};
// Filled by Image8 with or without reminders, but by Image9 only when there is a pending reminder
// to print.
const QStringList clinical = {"tipoConsulta", "sintomas",     "diagnostico",
                              "tratamiento",  "diagnostico2", "indicaciones"};
// The printed veterinarian's profession and registration numbers; of the two prints only Image8
// fills them.
const QStringList vet = {"profesion", "dato1", "dato2"};
// Left null, not empty, when the animal has no pending reminder.
const QStringList reminder = {"nombre_recordatorio", "descripcion_recordatorio",
                              "fecha_recordatorio",  "status_recordatorio",
                              "nrorecordatorio",     "fecha2_recordatorio"};
// Filled by Image8 only, even when the text boxes behind them are empty.
const QStringList prescription = {"recipe", "direccion", "recomendacion"};

// The PDF's text as laid out, lines kept.
QStringList pdfLines(const QString &path)
{
    // The final "-" sends the text to standard output, and -layout turns positions on the page
    // into leading blanks, which indentOf() measures.
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    // False when the tool cannot be started or takes over 30 seconds. The empty list then makes
    // indentOf() return -1, and the caller's check fails.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n');
}

// Gives the column where the first line beginning with the text starts, leading blanks not counted
// as part of the text, or -1 when there is no such line.
int indentOf(const QStringList &lines, const QString &start)
{
    for (const QString &l : lines) {
        const QString t = l.trimmed();
        // Only blanks were trimmed from the front, so the first place where the first character
        // occurs is the indent: "   EN BLISTER" gives 3.
        if (t.startsWith(start))
            return int(l.indexOf(t.left(1)));
    }
    return -1;
}

} // namespace

class TstConsultaImpresion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VisorPrueba::registrar(); }
    // Runs before each test and each data row, so a test may change or delete these rows without
    // affecting the next one.
    void init()
    {
        TestDatabases::reset(tablas + QStringList{"consulta_rep", "usuarios"});
        animales();
        // History 40 ties animal 5 to the reminders and visits inserted below.
        TestDatabases::exec(
            "insert into historias (idhistoria, fecha, idmascota) values (40, '2024-01-02', 5)");
        // Two reminders are pending, with the status in different letter case, and the third is
        // already applied. The prints must take 11 and 12 and leave out 13.
        TestDatabases::exec(
            "insert into recordatorios (idrecordatorio, nombre, descripcion, fecha, fecha2, "
            "status, "
            "idhistoria, nrorecordatorio) values "
            "(11, 'ANTIRRABICA', 'Refuerzo anual', '2025-01-10', '2026-01-10', 'Por aplicar', 40, "
            "1), "
            "(12, 'PARVOVIRUS', '', '2025-02-01', '2025-03-03', 'POR APLICAR', 40, 2), "
            "(13, 'MOQUILLO', '', '2024-02-01', '2024-03-03', 'aplicado', 40, 3)");
        // Both users have their own profession and numbers, so a print that takes them from the
        // wrong user shows up.
        TestDatabases::exec(
            "insert into usuarios (id_usuario, login, clave, nombre_usuario, profesion, nivel, "
            "dato1, "
            "dato2) values (2, 'soto', 'x', 'Dr. Soto', 'Médico Veterinario', 'Medico', 'CMV-111', "
            "'MSAS-222'), (3, 'ruiz', 'x', 'Dra. Ruiz', 'Médica Veterinaria', 'Medico', 'CMV-333', "
            "'MSAS-444')");
        // Two stored visits, numbered 1 and 2. The veterinarian of the second has no row in
        // usuarios, which is the "no such user" case further down.
        TestDatabases::exec(
            "insert into consultas (idconsulta, nroconsulta, idhistoria, idmascota, fecha, hora, "
            "veterinario, tipoconsulta) values (41, 1, 40, 5, '2024-03-05', '09:15:00', 'Dra. "
            "Ruiz', "
            "'Consulta'), (42, 2, 40, 5, '2024-06-01', '11:00:00', 'Dr. Nadie', 'Consulta')");
        EstadoConsulta::limpiar();
        login("Medico");
        VisorPrueba::drSoto();
    }
    // Qt Test calls this after a failed test too, so viewers and windows left open by an early
    // return do not reach the next test.
    void cleanup()
    {
        ReportTestSupport::closeAll();
        closeAll();
    }

    // Image9 stages one row per pending reminder and repeats the visit's own data in each: two
    // pending reminders give two rows.
    void consultationSheetWithThePendingReminders()
    {
        QWidget *w = abrirConsulta(5);
        showTab(w, "General");
        typeText(ctl<QPlainTextEdit>(w, "Sintomas"), "Tos");
        // Filled on purpose: the column check below expects recipe to stay null in these rows all
        // the same.
        typeText(ctl<QPlainTextEdit>(w, "Text_recipe"), "Jarabe");
        showTab(w, "Recordatorios");
        clickOn(w, "Image9");
        const QList<QVariantMap> rows = staged();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]["nombre_recordatorio"].toString(), QString("ANTIRRABICA"));
        QCOMPARE(rows[1]["nombre_recordatorio"].toString(), QString("PARVOVIRUS"));
        for (const QVariantMap &r : rows) {
            // The exact set also shows that the vet and prescription columns are left null by this
            // print.
            QCOMPARE(written(r), sorted(header + clinical + reminder));
            QCOMPARE(r["idhistoria"].toInt(), 40);
            // The stored visits are numbered 1 and 2, so the one being written, not saved yet, is
            // number 3.
            QCOMPARE(r["nroconsulta"].toInt(), 3);
            QCOMPARE(r["sintomas"].toString(), QString("Tos"));
            QCOMPARE(r["nombre_v"].toString(), QString("Max"));
            QCOMPARE(r["cedula_v"].toString(), QString("V-123"));
            QCOMPARE(r["nombre_c"].toString(), QString("Ana Pérez"));
            QCOMPARE(r["nombre_usuario"].toString(), QString("Dr. Soto"));
            QCOMPARE(r["tipoConsulta"].toString(), QString("Consulta"));
        }
        // Dates are staged as text with the day first: 2025-01-10 becomes "10/01/2025".
        QCOMPARE(rows[0]["fecha_recordatorio"].toString(), QString("10/01/2025"));
        QCOMPARE(rows[0]["fecha2_recordatorio"].toString(), QString("10/01/2026"));
        QCOMPARE(rows[0]["descripcion_recordatorio"].toString(), QString("Refuerzo anual"));
        QCOMPARE(rows[0]["status_recordatorio"].toString(), QString("Por aplicar"));
        QCOMPARE(rows[0]["nrorecordatorio"].toInt(), 1);
        // The pending test ignores letter case, but the status is staged as it is stored.
        QCOMPARE(rows[1]["status_recordatorio"].toString(), QString("POR APLICAR"));
        auto *viewer = ReportTestSupport::viewerWindow("RPT_Recordatorios_frm");
        QVERIFY(viewer && viewer->isVisible());

        ScriptedBoxes boxes;
        QTemporaryDir dir;
        const QString pdf = ReportTestSupport::pdfText(
            VisorPrueba::exportar("RPT_Recordatorios_frm", boxes, dir, "hoja.pdf"));
        for (const char *t : {"CONSULTA Y RECORDATORIOS", "Max", "Ana Pérez", "Dr. Soto", "Tos",
                              "ANTIRRABICA", "PARVOVIRUS", "10/01/2026"})
            QVERIFY2(pdf.contains(QString::fromUtf8(t)), t);
        // The applied reminder must be missing from the paper as well as from the staged rows.
        QVERIFY(!pdf.contains("MOQUILLO"));
    }

    // Image8 stages a single row although two reminders are pending, and that row carries the
    // first of them.
    void prescriptionWithTheFirstReminder()
    {
        QWidget *w = abrirConsulta(5);
        showTab(w, "General");
        typeText(ctl<QPlainTextEdit>(w, "Text_recipe"), "Jarabe");
        clickOn(w, "Image8");
        const QList<QVariantMap> rows = staged();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(written(rows[0]), sorted(header + clinical + vet + reminder + prescription));
        QCOMPARE(rows[0]["nombre_recordatorio"].toString(), QString("ANTIRRABICA"));
        QCOMPARE(rows[0]["direccion"].toString(), QString("Av. Bolívar 12"));
        QCOMPARE(rows[0]["recipe"].toString(), QString("Jarabe"));
        // toString() gives the same result for null and empty; it is the column check above that
        // shows the value is empty rather than null.
        QCOMPARE(rows[0]["recomendacion"].toString(), QString());
        QCOMPARE(rows[0]["profesion"].toString(), QString("Médico Veterinario"));
        QCOMPARE(rows[0]["dato1"].toString(), QString("CMV-111"));
        // This session flag goes with the choice of template: false with recipe.rpt, true with
        // recipe2.rpt.
        QVERIFY(!sesion().Con_Recomendacion);
        auto *viewer = ReportTestSupport::viewerWindow("RPT_Consulta_frm");
        QVERIFY(viewer && viewer->isVisible());
        QVERIFY(viewer->templatePath().endsWith("/recipe.rpt"));
        viewer->close();
        // Carries out any deletion that closing has put off, so the next lookup under the same
        // window name cannot find the old viewer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // One blank in the recommendations chooses the template with them.
        typeText(ctl<QPlainTextEdit>(w, "Text_recomendaciones"), " ");
        clickOn(w, "Image8");
        QVERIFY(sesion().Con_Recomendacion);
        viewer = ReportTestSupport::viewerWindow("RPT_Consulta_frm");
        QVERIFY(viewer && viewer->templatePath().endsWith("/recipe2.rpt"));
        QCOMPARE(staged().size(), 1); // two prints: only the second's rows
    }

    // With nothing pending, each print still stages one row. Image8 loses just the reminder
    // columns, while Image9 falls back to the header and leaves even the clinical texts null.
    void rowsWithoutReminders()
    {
        TestDatabases::exec("update recordatorios set status='aplicado'");
        QWidget *w = abrirConsulta(5);
        showTab(w, "General");
        clickOn(w, "Image8");
        QList<QVariantMap> rows = staged();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(written(rows[0]), sorted(header + clinical + vet + prescription));
        showTab(w, "Recordatorios");
        clickOn(w, "Image9");
        rows = staged();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(written(rows[0]), sorted(header));
    }

    void printRightAfterASavePrintsTheStoredVisit()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        showTab(w, "General");
        typeText(ctl<QPlainTextEdit>(w, "Sintomas"), "Tos");
        // The answer is set before the click, because the question comes up while the click is
        // being handled.
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.last().prompt, QString("Nueva consulta agregada"));
        clickOn(w, "Image8");
        const QList<QVariantMap> rows = staged();
        QCOMPARE(rows.size(), 1);
        // The stored visit stays on screen, and is what is printed.
        QCOMPARE(rows[0]["idhistoria"].toInt(), text(w, "TextNum").toInt());
        // Text that is not a number converts to 0, so two empty values would pass the comparison
        // above. This check rules that out, and the one for nroconsulta does the same.
        QVERIFY(rows[0]["idhistoria"].toInt() > 0);
        QCOMPARE(rows[0]["nroconsulta"].toInt(), text(w, "textConsulta").toInt());
        QVERIFY(rows[0]["nroconsulta"].toInt() > 0);
        QCOMPARE(rows[0]["sintomas"].toString(), QString("Tos"));
        QCOMPARE(rows[0]["cedula_v"].toString(), QString("V-123"));
    }

    // Dr. Soto is logged in, but each step shows a visit of another veterinarian, whose name and
    // numbers must be the ones staged.
    void theVeterinarianShownIsTheOnePrinted_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("another user")
            << "btnAtras"
            << "Dra. Ruiz" << QStringList{"Médica Veterinaria", "CMV-333", "MSAS-444"};
        // The name comes from the visit itself and is still printed; with no matching user the
        // three numbers are empty.
        QTest::newRow("no such user") << "btnAdelante"
                                      << "Dr. Nadie" << QStringList{"", "", ""};
    }
    void theVeterinarianShownIsTheOnePrinted()
    {
        QFETCH(QString, step);
        QFETCH(QString, name);
        QFETCH(QStringList, numbers);
        QWidget *w = abrirConsulta(5);
        clickOn(w, step);
        // Checked before printing, so a step to the wrong visit is not mistaken for a wrong print.
        QCOMPARE(text(w, "Text_vete"), name);
        showTab(w, "General");
        clickOn(w, "Image8");
        const QList<QVariantMap> rows = staged();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["nombre_usuario"].toString(), name);
        // The outer parentheses keep the commas inside the braces from being read as separators of
        // macro arguments.
        QCOMPARE((QStringList{rows[0]["profesion"].toString(), rows[0]["dato1"].toString(),
                              rows[0]["dato2"].toString()}),
                 numbers);
    }

    // Follows a prescription from the keyboard to the PDF: its texts, its indentation, and a
    // second print while the first viewer is still open.
    void prescriptionOnPaper()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        showTab(w, "General");
        typeText(ctl<QPlainTextEdit>(w, "Text_recipe"), "AMOXICILINA 500");
        // Two returns, then a tab and a blank, give the shape the medication panel writes: the
        // name, an empty line and an indented presentation.
        QTest::keyClick(ctl(w, "Text_recipe"), Qt::Key_Return);
        QTest::keyClick(ctl(w, "Text_recipe"), Qt::Key_Return);
        QTest::keyClicks(ctl(w, "Text_recipe"), "\t EN BLISTER DE 2 TABLETAS");
        clickOn(w, "Image8");
        QTemporaryDir dir;
        const QString file = VisorPrueba::exportar("RPT_Consulta_frm", boxes, dir, "recipe.pdf");
        const QString pdf = ReportTestSupport::pdfText(file);
        for (const char *t :
             {"RÉCIPE MÉDICO", "Dr. Soto", "Médico Veterinario", "CMV-111", "MSAS-222", "Max",
              "Ana Pérez", "Av. Bolívar 12", "Cédula V-123", "Historia 40", "ANTIRRABICA"})
            QVERIFY2(pdf.contains(QString::fromUtf8(t)),
                     qPrintable(QString::fromUtf8(t) + " in " + pdf));
        const QStringList lines = pdfLines(file);
        const int name = indentOf(lines, "AMOXICILINA 500");
        const int entry = indentOf(lines, "EN BLISTER DE 2 TABLETAS");
        // Only the relative indent matters, not its size. A missing entry gives -1, which cannot
        // exceed a name found at 0 or more, so this covers both lines.
        QVERIFY2(name >= 0 && entry > name, qPrintable(lines.join('\n')));

        // Printed again for another animal while the viewer is open: that animal.
        pickInList(w, "TextPaciente", "Maximo");
        clickOn(w, "Image8");
        const QString again = ReportTestSupport::pdfText(
            VisorPrueba::exportar("RPT_Consulta_frm", boxes, dir, "otra.pdf"));
        QVERIFY2(again.contains("Maximo"), qPrintable(again));
    }

    // The next dose the owner is told is the reminder's due date, not the day the vaccine was
    // given; both templates, read back against the staged row.
    void prescriptionTellsTheDueDate_data()
    {
        // In each row the two offsets add up to 21 days, so the day given and the due date never
        // coincide and a mix-up shows.
        QTest::addColumn<int>("appliedDaysAgo");
        QTest::addColumn<int>("dueInDays");
        QTest::addColumn<bool>("withRecommendations");
        QTest::newRow("given today, due in 21 days") << 0 << 21 << false;
        QTest::newRow("given 21 days ago, due today") << 21 << 0 << false;
        QTest::newRow("with recommendations, due in 21 days") << 0 << 21 << true;
        QTest::newRow("with recommendations, due today") << 21 << 0 << true;
    }
    void prescriptionTellsTheDueDate()
    {
        QFETCH(int, appliedDaysAgo);
        QFETCH(int, dueInDays);
        QFETCH(bool, withRecommendations);
        // Read once, so the inserted dates and the expected ones agree even if midnight passes
        // during the test.
        const QDate today = QDate::currentDate();
        // Removes the reminders seeded by init(), leaving number 701 as the only one that can be
        // printed.
        TestDatabases::exec("delete from recordatorios");
        QSqlQuery q(TestDatabases::server());
        q.prepare("insert into recordatorios (idrecordatorio, nombre, descripcion, fecha, fecha2, "
                  "status, idhistoria, nrorecordatorio) values "
                  "(701, 'RABIA', '', ?, ?, 'Por aplicar', 40, 1)");
        q.addBindValue(today.addDays(-appliedDaysAgo));
        q.addBindValue(today.addDays(dueInDays));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));

        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        showTab(w, "General");
        // Any text here selects the template with recommendations, so the data rows cover both
        // templates.
        if (withRecommendations)
            typeText(ctl<QPlainTextEdit>(w, "Text_recomendaciones"), "Reposo");
        clickOn(w, "Image8");
        const QList<QVariantMap> rows = staged();
        QCOMPARE(rows.size(), 1);
        const QString due = rows[0]["fecha2_recordatorio"].toString();
        QCOMPARE(due, today.addDays(dueInDays).toString("dd/MM/yyyy"));
        // Makes sure that finding the due date in the PDF cannot be a match on the date of
        // application.
        QVERIFY(rows[0]["fecha_recordatorio"].toString() != due);

        QTemporaryDir dir;
        const QString pdf = ReportTestSupport::pdfText(
            VisorPrueba::exportar("RPT_Consulta_frm", boxes, dir, "recipe.pdf"));
        const QString line = QString::fromUtf8("Próxima vacuna: RABIA el ") + due;
        // Line breaks and runs of blanks are reduced to single blanks first, so the sentence is
        // found even where the layout wraps it.
        QVERIFY2(pdf.simplified().contains(line), qPrintable(pdf));
    }

    void aFailingPrintOpensNoViewer()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        showTab(w, "General");
        // The staging table belongs to the local database, hence the false argument. With it
        // renamed, both prints fail while preparing their rows.
        TestDatabases::exec("rename table consulta_rep to consulta_rep_aparte", false);
        clickOn(w, "Image8");
        showTab(w, "Recordatorios");
        clickOn(w, "Image9");
        // Put back before the checks: a failed check leaves the function at once and would keep
        // the table renamed for the tests that follow.
        TestDatabases::exec("rename table consulta_rep_aparte to consulta_rep", false);
        // One message for each of the two clicks.
        QCOMPARE(boxes.count(), 2);
        for (const Mensajes::Caja &c : boxes.boxes()) {
            QVERIFY2(c.prompt.startsWith(
                         "No se pudo preparar la impresión: la base de datos no tiene la tabla "),
                     qPrintable(c.prompt));
            QCOMPARE(c.estilo, 16);
            QCOMPARE(c.titulo, QString("Dovrana"));
        }
        QVERIFY(!WindowRegistry::find("RPT_Consulta_frm"));
        QVERIFY(!WindowRegistry::find("RPT_Recordatorios_frm"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TstConsultaImpresion)
#include "tst_consulta_impresion.moc"
