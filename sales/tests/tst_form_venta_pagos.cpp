// The sales window's charge frame and what it stores of the payments: each
// means typed as the clerk does, the change and "ACEPTAR", and the payment
// rows the accepted sale leaves for every road of cash, cheques and cards.
#include "Conversiones.h"
#include "Core.h"
#include "FormVentaPrueba.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "TestDatabases.h"

#include <QComboBox>
#include <QDate>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using Conversiones::moneda;
using namespace VentaPrueba;

// The tests drive the real window with key presses and clicks, then read the outcome in up to
// three places: the window's boxes and grid, the workstation's own payment rows through
// filasPagos(), and the server's tables. Those that stop before "ACEPTAR" see one row per payment
// typed; those that go through it see the cash entries settled into a single net row. Each slot
// ending in _data fills the table of cases for the slot of the same name, and every case starts
// with a sale prepared anew.
class TstFormVentaPagos : public QObject
{
    Q_OBJECT
    std::shared_ptr<FiscalQueMira> m_fiscal;

private slots:
    void initTestCase() { iniciarVentanas(); }
    // Qt Test runs init() and cleanup() around every data row, not just around each slot, so no
    // case sees the payments or the window of the one before.
    void init() { m_fiscal = prepararVenta(); }
    void cleanup()
    {
        // The sale is ended while m_fiscal still holds its share of the fiscal object; only then
        // is that share let go.
        terminarVenta();
        m_fiscal.reset();
    }

    // An empty tipo marks a refused amount, and then monto is not looked at. The left column is
    // what must remain in the amount box: nothing after a payment is taken, the same text after a
    // refusal.
    void paymentEntry_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tipo"); // empty: no row
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("left"); // the amount box afterwards
        QTest::newRow("comma") << "Efectivo"
                               << "12,50"
                               << "EF" << 12.5 << "";
        QTest::newRow("point") << "Efectivo"
                               << "12.50"
                               << "EF" << 12.5 << "";
        QTest::newRow("leading blank") << "Efectivo"
                                       << " 12,5"
                                       << "EF" << 12.5 << "";
        // An amount under one is valid, so the lower limit is above zero and not one. Compare
        // "debit zero", where 0 itself is refused.
        QTest::newRow("below one") << "Efectivo"
                                   << "0,75"
                                   << "EF" << 0.75 << "";
        // Refused with the box's message, the text left to be corrected.
        QTest::newRow("negative") << "Efectivo"
                                  << "-5"
                                  << "" << 0.0 << "-5";
        QTest::newRow("letters") << "Efectivo"
                                 << "abc"
                                 << "" << 0.0 << "abc";
        // More than two decimals are refused and not rounded: 12,505 becomes neither 12,50 nor
        // 12,51.
        QTest::newRow("three decimals") << "Efectivo"
                                        << "12,505"
                                        << "" << 0.0 << "12,505";
        QTest::newRow("debit") << "Tarjeta de Debito"
                               << "50"
                               << "TD" << 50.0 << "";
        QTest::newRow("debit zero") << "Tarjeta de Debito"
                                    << "0"
                                    << "" << 0.0 << "0";
        // The amount is typed in the cash box while "Cheque" is the means chosen. That box stores
        // cash (EF) for it; of the means tried here only the debit card changes the type stored,
        // to TD.
        QTest::newRow("cheque chosen") << "Cheque"
                                       << "37,5"
                                       << "EF" << 37.5 << "";
    }
    // Types one amount and presses Enter in the cash box, then follows one of two paths by tipo: a
    // refusal with one message and no row, or a row whose every field is checked. The focus
    // returns to the amount box either way, so that check comes before the split.
    void paymentEntry()
    {
        QFETCH(QString, modo);
        QFETCH(QString, typed);
        QFETCH(QString, tipo);
        ScriptedBoxes boxes;
        QWidget *w = abrirCobro();
        Gui::type(box(w, "Text_Datos_0"), "123");
        auto *modos = ctl<QComboBox>(w, "Combo_modo_de_pago");
        QVERIFY(Gui::pick(modos, modo));
        Gui::type(box(w, "Text_efectivo"), typed);
        enterOn(w, "Text_efectivo");
        const auto pagos = filasPagos();
        QVERIFY(box(w, "Text_efectivo")->hasFocus());
        // QTEST compares with the current data row's column of that name, so "left" needs no
        // QFETCH.
        QTEST(box(w, "Text_efectivo")->text(), "left");
        if (tipo.isEmpty()) {
            QCOMPARE(pagos.size(), 0);
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString("El monto indicado no es válido"));
            QCOMPARE(boxes.last().estilo, 16);
            // The refused text is left selected, so the next key typed replaces it whole.
            QCOMPARE(box(w, "Text_efectivo")->selectedText(), typed);
            return;
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(pagos.size(), 1);
        const QVariantMap p = pagos[0];
        QCOMPARE(p["tipo"].toString(), tipo);
        QTEST(p["monto"].toDouble(), "monto");
        // A payment without a document of its own stores the number "0", where a credit card
        // stores NULL, as chequeAndCardPayments() shows.
        QCOMPARE(p["numero"].toString(), QString("0"));
        QCOMPARE(p["banco"].toString(), QString(""));
        // toString() gives an empty string for NULL too, so the line before cannot tell them
        // apart; this one proves the bank is stored as an empty string.
        QVERIFY(!p["banco"].isNull());
        QCOMPARE(p["tipo_tarjeta"].toString(), QString(""));
        // The key was typed as 123 and the row carries it completed with its letter and dash.
        QCOMPARE(p["cedula"].toString(), QString("V-123"));
        QCOMPARE(p["nu_factura"].toInt(), 57);
        QCOMPARE(p["fecha"].toDate(), QDate::currentDate());
        // After a payment the means goes back to cash, also when it was a debit card or a cheque
        // that had been chosen.
        QCOMPARE(modos->currentText(), QString("Efectivo"));
        // The box of what was paid counts a debit card as well as cash: the "debit" case shows 50
        // there.
        QCOMPARE(box(w, "Text_EfectivoFinal")->text(), moneda(p["monto"].toDouble()));
    }

    // "Nueva Factura" over a sale paid by cheque, with a card begun and left:
    // the cheque and card boxes are empty and no card kind is chosen, and the
    // next sale, paid in cash, carries no cheque of the one dropped.
    void newSaleForgetsTheChequeAndTheCard()
    {
        aceptacionFixture(0);
        ScriptedBoxes boxes;
        QWidget *w = abrirCobro("VR");
        escribirCliente(w);
        pagarConCheque(w, "10");
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo_modo_de_pago"), "Tarjeta de Credito"));
        Gui::type(box(w, "Text_datos_3_0"), "B3");
        enterOn(w, "Text_datos_3_0");
        typeHere(w, "Text_datos_3_1", "4");
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo1"), "Visa"));
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo_modo_de_pago"), "Efectivo"));
        // Boton_TC was not pressed, so the one row is the cheque; the card exists only in its
        // boxes.
        QCOMPARE(filasPagos().size(), 1);

        clickOn(w, "boton_nuevo");
        QCOMPARE(boxes.count(), 0);
        for (const char *c : {"Text_datos_2_0", "Text_datos_2_1", "Text_datos_2_2",
                              "Text_datos_3_0", "Text_datos_3_1"})
            QVERIFY2(box(w, c)->text().isEmpty(), c);
        // An index of -1 means that no entry is chosen, which differs from standing on the first
        // card kind of the list.
        QCOMPARE(ctl<QComboBox>(w, "Combo1")->currentIndex(), -1);
        QCOMPARE(ctl<QComboBox>(w, "Combo_modo_de_pago")->currentText(), QString("Efectivo"));
        QVERIFY(filasPagos().isEmpty());

        entrarLinea(w, "VR", "1");
        procesar(w);
        clickOn(w, "boton_cobrar");
        // The customer is written again for the second sale, before its payment and "ACEPTAR".
        escribirCliente(w);
        pagar(w, "100");
        clickOn(w, "boton_aceptar");
        // The text of the box is asked for only when there is one; with none the message is empty.
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : ""));
        // group_concat joins the types of all the invoice's rows, so a leftover cheque or card
        // would show as a second type beside EF.
        QCOMPARE(TestDatabases::scalar("select group_concat(tipo) from pagos where nu_factura=57")
                     .toString(),
                 QString("EF"));
        const QList<QVariantMap> vendida = filas("temp_venta", "Form_venta");
        QCOMPARE(vendida.size(), 1);
        QCOMPARE(vendida[0]["nu_factura"].toInt(), 57);
        // The sale's own record has a cheque number and a bank besides those of the payment rows.
        // With no cheque they are "0" and empty.
        QCOMPARE(vendida[0]["numero_cheque"].toString(), QString("0"));
        QCOMPARE(vendida[0]["banco"].toString(), QString(""));
    }

    // Enters two cheques and two cards against a total of 112 and follows the sum: 100 + 0,50 + 5
    // + 30 = 135,50. The last card is taken because only 105,50 had been paid before it; once the
    // total is covered, the next one is refused.
    void chequeAndCardPayments()
    {
        QWidget *w = abrirCobro();
        auto *modos = ctl<QComboBox>(w, "Combo_modo_de_pago");
        auto *frame2 = ctl(w, "Frame2");
        auto *frame3 = ctl(w, "Frame3");
        // Enters a cheque from choosing the means to its button, moving by Enter through number,
        // bank and amount. The focus checks are part of the test, since the clerk goes through the
        // frame without the mouse.
        const auto cheque = [&](const QString &n, const QString &b, const QString &m) {
            QVERIFY(Gui::pick(modos, "Cheque"));
            // QTRY_VERIFY lets events run and looks again until the frame shows or time runs out,
            // as the frame need not be there at once. isVisibleTo(w) judges the frame relative to
            // the window.
            QTRY_VERIFY(frame2->isVisibleTo(w));
            QVERIFY(!frame3->isVisibleTo(w));
            Gui::type(box(w, "Text_datos_2_0"), n);
            enterOn(w, "Text_datos_2_0");
            typeHere(w, "Text_datos_2_1", b);
            enterOn(w, "Text_datos_2_1");
            QVERIFY(box(w, "Text_datos_2_2")->hasFocus());
            // The amount box may already hold a text: after the first cheque it keeps that amount
            // formatted. Selecting it all makes the new digits replace it and not join it.
            box(w, "Text_datos_2_2")->selectAll();
            QTest::keyClicks(box(w, "Text_datos_2_2"), m);
            enterOn(w, "Text_datos_2_2");
            QVERIFY(ctl(w, "Boton_ProcesarCheque")->hasFocus());
            clickOn(w, "Boton_ProcesarCheque");
        };
        cheque("000123", "B1", "100");
        auto pagos = filasPagos();
        QCOMPARE(pagos.size(), 1);
        QCOMPARE(pagos[0]["tipo"].toString(), QString("CH"));
        // The cheque number is kept as text, with its leading zeros: 000123 does not become 123.
        QCOMPARE(pagos[0]["numero"].toString(), QString("000123"));
        QCOMPARE(pagos[0]["banco"].toString(), QString("B1"));
        QCOMPARE(pagos[0]["monto"].toDouble(), 100.0);
        // Number and bank are emptied after a cheque, but the amount stays in its box in the
        // currency format. The second cheque is then typed over it.
        QCOMPARE(box(w, "Text_datos_2_2")->text(), moneda(100));
        QCOMPARE(box(w, "Text_datos_2_0")->text(), QString());
        QCOMPARE(box(w, "Text_datos_2_1")->text(), QString());
        QVERIFY(!frame2->isVisibleTo(w));
        // The button is disabled again after use, so a second press cannot enter the same cheque
        // twice.
        QVERIFY(!ctl(w, "Boton_ProcesarCheque")->isEnabled());
        QVERIFY(box(w, "Text_efectivo")->hasFocus());
        QCOMPARE(modos->currentText(), QString("Efectivo"));
        cheque("7", "B2", "0,50");
        pagos = filasPagos();
        QCOMPARE(pagos.size(), 2);
        QCOMPARE(pagos[1]["numero"].toString(), QString("7"));
        QCOMPARE(pagos[1]["monto"].toDouble(), 0.5);

        // Enters a card by bank and amount. An empty tipo leaves Combo1 as it stands, which is how
        // the first card comes to have no kind.
        const auto tarjeta = [&](const QString &tipo, const QString &monto) {
            QVERIFY(Gui::pick(modos, "Tarjeta de Credito"));
            QTRY_VERIFY(frame3->isVisibleTo(w));
            Gui::type(box(w, "Text_datos_3_0"), "B3");
            enterOn(w, "Text_datos_3_0");
            typeHere(w, "Text_datos_3_1", monto);
            enterOn(w, "Text_datos_3_1");
            QVERIFY(ctl(w, "Boton_TC")->hasFocus());
            if (!tipo.isEmpty())
                QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo1"), tipo));
            clickOn(w, "Boton_TC");
        };
        // A card with no kind chosen is accepted, and its kind is stored as an empty string and
        // not as NULL.
        tarjeta(QString(), "5");
        tarjeta("Otra", "30");
        pagos = filasPagos();
        QCOMPARE(pagos.size(), 4);
        // Rows 0 and 1 are the cheques, so the cards are rows 2 and 3 in the order they were
        // entered.
        for (int i : {2, 3}) {
            QCOMPARE(pagos[i]["tipo"].toString(), QString("TC"));
            // A card row has a bank but no number, and here that is NULL, unlike the "0" of cash.
            QVERIFY(pagos[i]["numero"].isNull());
            QCOMPARE(pagos[i]["banco"].toString(), QString("B3"));
        }
        QCOMPARE(pagos[2]["monto"].toDouble(), 5.0);
        QCOMPARE(pagos[3]["monto"].toDouble(), 30.0);
        QCOMPARE(pagos[2]["tipo_tarjeta"].toString(), QString(""));
        QVERIFY(!pagos[2]["tipo_tarjeta"].isNull());
        QCOMPARE(pagos[3]["tipo_tarjeta"].toString(), QString("Otra"));
        QVERIFY(!frame3->isVisibleTo(w));
        // 135,50 paid over 112: "ACEPTAR" takes the focus.
        QVERIFY(ctl(w, "boton_aceptar")->hasFocus());
        QCOMPARE(box(w, "Text_vuelto")->text(), moneda(23.5));
        // Covered: a further card is too much.
        {
            // These boxes live for this block only, so the count is of the messages raised by the
            // further card.
            ScriptedBoxes boxes;
            tarjeta("Visa", "10");
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString("El pago excede el monto de la factura"));
            // Still the two cheques and two cards: the refused card leaves no row. The focus goes
            // back to the amount, where it can be corrected.
            QCOMPARE(filasPagos().size(), 4);
            QVERIFY(box(w, "Text_datos_3_1")->hasFocus());
            clickOn(w, "Command6");
            clickOn(w, "boton_cobrar");
        }
        // "Tarjeta de Debito" opens no frame; "Efectivo" closes them.
        QVERIFY(Gui::pick(modos, "Cheque"));
        QVERIFY(Gui::pick(modos, "Tarjeta de Debito"));
        // The cheque frame was open before the debit card was chosen and stays so; choosing cash
        // is what hides it.
        QVERIFY(frame2->isVisibleTo(w));
        QVERIFY(Gui::pick(modos, "Efectivo"));
        QVERIFY(!frame2->isVisibleTo(w));
    }

    // Paid against a total of 100: 60 + 40 leaves a change of zero, which is shown formatted, 60 +
    // 39 leaves the change box empty because the sale is still short, and 150 gives 50.
    void changeAndAcceptButton_data()
    {
        QTest::addColumn<QStringList>("pagos");
        QTest::addColumn<QString>("vuelto"); // empty: short
        QTest::newRow("exact") << QStringList{"60", "40"} << moneda(0);
        QTest::newRow("short") << QStringList{"60", "39"} << "";
        QTest::newRow("over") << QStringList{"150"} << moneda(50);
    }
    // An empty vuelto decides four things at once: the change box, whether "ACEPTAR" is enabled,
    // and which of the button and the amount box has the focus.
    void changeAndAcceptButton()
    {
        QFETCH(QStringList, pagos);
        QFETCH(QString, vuelto);
        QWidget *w = abrirCobro("E1"); // an exempt line: total 100
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(100));
        QVERIFY(!ctl(w, "boton_aceptar")->isEnabled());
        for (const QString &p : pagos) {
            Gui::type(box(w, "Text_efectivo"), p);
            enterOn(w, "Text_efectivo");
        }
        QCOMPARE(box(w, "Text_vuelto")->text(), vuelto);
        QCOMPARE(ctl(w, "boton_aceptar")->isEnabled(), !vuelto.isEmpty());
        QCOMPARE(ctl(w, "boton_aceptar")->hasFocus(), !vuelto.isEmpty());
        QCOMPARE(box(w, "Text_efectivo")->hasFocus(), vuelto.isEmpty());
        // Only the amount and the type show, whatever the table's order.
        auto *g = ctl<QTableView>(w, "DataGrid3");
        QStringList shown;
        // The model has more columns than the clerk sees, so a column counts as shown only when it
        // is neither hidden nor of zero width.
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c) && g->columnWidth(c) > 0)
                shown << g->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, (QStringList{" MONTO ", " TIPO "}));
        // Before acceptance each entry keeps its own row, two for "60" and "40". Cash is joined
        // into one row only when the sale is accepted, as storedPayments() shows.
        QCOMPARE(g->model()->rowCount(), pagos.size());
        // In the currency format.
        int monto = -1;
        // The column is found by its heading, so the check does not depend on the order of the
        // table. If no heading matched, monto would stay at -1 and the invalid index would give an
        // empty text and fail the comparison.
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->model()->headerData(c, Qt::Horizontal).toString() == " MONTO ")
                monto = c;
        QCOMPARE(g->model()->index(0, monto).data().toString(), moneda(pagos[0].toDouble()));
        clickOn(w, "boton_nuevo");
        // A new sale empties the grid and both boxes, and the change goes back to empty and not to
        // a formatted zero.
        QCOMPARE(ctl<QTableView>(w, "DataGrid3")->model()->rowCount(), 0);
        QCOMPARE(box(w, "Text_EfectivoFinal")->text(), QString());
        QCOMPARE(box(w, "Text_vuelto")->text(), QString());
    }

    // Each case is paid against a total of 110. The cash row stored is 110 less the cheques and
    // cards, while the change shown is everything handed over less 110: for EF:100 and TC:30 that
    // is a row of 80 and a change of 20. The expected rows read type|amount|number|card kind, in
    // the order stored. Cash typed by the clerk keeps the place of its first entry, and cash that
    // exists only as change comes last.
    void storedPayments_data()
    {
        QTest::addColumn<QStringList>("pagos"); // EF, TD, CH or TC:amount
        QTest::addColumn<QStringList>("guardados");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<double>("vuelto"); // the change shown before "ACEPTAR"
        const QString tc = "Tarjeta de Credito";
        QTest::newRow("cash then card")
            << QStringList{"EF:100", "TC:30"} << QStringList{"EF|80|0|", "TC|30||Visa"}
            << "Efectivo + Tarjeta de Credito" << 20.0;
        // The order of entry shows in both results: the rows and the text of modo_pago follow the
        // means as they were typed.
        QTest::newRow("card then cash")
            << QStringList{"TC:30", "EF:100"} << QStringList{"TC|30||Visa", "EF|80|0|"}
            << "Tarjeta de Credito + Efectivo" << 20.0;
        QTest::newRow("two cash entries")
            << QStringList{"EF:50", "EF:60"} << QStringList{"EF|110|0|"} << "Efectivo" << 0.0;
        // 200 is typed but 110 is stored: the 90 handed back does not count as paid.
        QTest::newRow("cash over the total")
            << QStringList{"EF:200"} << QStringList{"EF|110|0|"} << "Efectivo" << 90.0;
        // Cash covering the total does not stop a card: the cash row is what
        // the other means leave, the change comes back from the cash.
        QTest::newRow("card after two cash entries")
            << QStringList{"EF:50", "EF:60", "TC:30"} << QStringList{"EF|80|0|", "TC|30||Visa"}
            << "Efectivo + Tarjeta de Credito" << 30.0;
        QTest::newRow("card after cash covering")
            << QStringList{"EF:110", "TC:10"} << QStringList{"EF|100|0|", "TC|10||Visa"}
            << "Efectivo + Tarjeta de Credito" << 10.0;
        // The cards covering the whole total: no cash row of 0 beside them.
        QTest::newRow("card between cash, cards cover")
            << QStringList{"TC:30", "EF:100", "TC:80"} << QStringList{"TC|30||Visa", "TC|80||Visa"}
            << tc + " + " + tc << 100.0;
        QTest::newRow("cards covering, a further card refused")
            << QStringList{"TC:60", "TC:50", "!TC:10"} << QStringList{"TC|60||Visa", "TC|50||Visa"}
            << tc + " + " + tc << 0.0;
        // The second card is accepted because 60 does not yet cover 110. The cards then reach 120
        // and the row of -10 brings the sum back to 110.
        QTest::newRow("two cards past the total")
            << QStringList{"TC:60", "TC:60"}
            << QStringList{"TC|60||Visa", "TC|60||Visa", "EF|-10|0|"} << tc + " + " + tc << 10.0;
        // The change given in cash: a negative cash row.
        QTest::newRow("card above the total with cash")
            << QStringList{"EF:20", "TC:150"} << QStringList{"EF|-40|0|", "TC|150||Visa"}
            << "Tarjeta de Credito" << 60.0;
        QTest::newRow("card alone above the total")
            << QStringList{"TC:150"} << QStringList{"TC|150||Visa", "EF|-40|0|"}
            << "Tarjeta de Credito" << 40.0;
        QTest::newRow("cheque, card and cash") << QStringList{"CH:20", "TC:30", "EF:100"}
                                               << QStringList{"CH|20|9|", "TC|30||Visa", "EF|60|0|"}
                                               << "Cheque + Tarjeta de Credito + Efectivo" << 40.0;
        // The card takes the payments to 160, 50 past the total, so the cheque of 5 that follows
        // is refused. Only what was paid before counts, not the size of the new payment.
        QTest::newRow("cheque and card") << QStringList{"CH:60", "TC:100", "!CH:5"}
                                         << QStringList{"CH|60|9|", "TC|100||Visa", "EF|-50|0|"}
                                         << "Cheque + Tarjeta de Credito" << 50.0;
        // A debit card is a card: refused once the cheques and cards cover
        // the total, never paid back in cash for what nobody owed.
        QTest::newRow("card then debit")
            << QStringList{"TC:110", "!TD:50"} << QStringList{"TC|110||Visa"}
            << "Tarjeta de Credito" << 0.0;
        // The stored means reads "Tarjeta Debito", without the "de" that the combo's entry has.
        QTest::newRow("debit then cheque")
            << QStringList{"TD:60", "CH:50", "!CH:5", "!TD:5"}
            << QStringList{"TD|60|0|", "CH|50|9|"} << "Tarjeta Debito + Cheque" << 0.0;
        // 100 by debit does not cover 110, so cash completes it: 10 of the 20 are stored and 10 go
        // back.
        QTest::newRow("debit then cash")
            << QStringList{"TD:100", "EF:20"} << QStringList{"TD|100|0|", "EF|10|0|"}
            << "Tarjeta Debito + Efectivo" << 10.0;
        QTest::newRow("cheque over the total")
            << QStringList{"CH:150", "!TD:1"} << QStringList{"CH|150|9|", "EF|-40|0|"} << "Cheque"
            << 40.0;
        QTest::newRow("negative card")
            << QStringList{"?TC:-100", "EF:110"} << QStringList{"EF|110|0|"} << "Efectivo" << 0.0;
        // The two-decimal rule holds in the cheque frame as in the cash box, and 0,001 is refused
        // too. The valid cash afterwards shows that a refusal does not stop the sale from being
        // paid.
        QTest::newRow("three decimals") << QStringList{"?CH:10,505", "?EF:0,001", "EF:110"}
                                        << QStringList{"EF|110|0|"} << "Efectivo" << 0.0;
    }
    // Pays in the order of the case and collects the message each marked payment must raise. It
    // then checks the change, accepts, and compares the stored rows, the means on the invoice and
    // on the sale's record, and the workstation's own rows.
    void storedPayments()
    {
        QFETCH(QStringList, pagos);
        aceptacionFixture(0);
        ScriptedBoxes boxes;
        QWidget *w = abrirCobro("C110");
        escribirCliente(w);
        QStringList refusals;
        // The payment is copied because its mark is cut off below before it is read.
        for (QString p : pagos) {
            // "!": refused as too much; "?": refused as no valid amount.
            if (p.startsWith('!'))
                refusals << "El pago excede el monto de la factura";
            else if (p.startsWith('?'))
                refusals << "El monto indicado no es válido";
            if (p.startsWith('!') || p.startsWith('?'))
                p = p.mid(1);
            // The first two letters choose the means, and mid(3) skips them and the colon: "TC:30"
            // gives "30".
            if (p.startsWith("TC"))
                pagarConTarjeta(w, p.mid(3), "Visa");
            else if (p.startsWith("TD"))
                pagarConDebito(w, p.mid(3));
            else if (p.startsWith("CH"))
                pagarConCheque(w, p.mid(3));
            else
                pagar(w, p.mid(3));
        }
        QStringList shown;
        for (const auto &b : boxes.boxes())
            shown << b.prompt;
        // Comparing the whole lists catches a missing message, one too many and one out of order.
        // An unmarked payment must raise none.
        QCOMPARE(shown, refusals);
        QFETCH(double, vuelto);
        QCOMPARE(box(w, "Text_vuelto")->text(), moneda(vuelto));
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        clickOn(w, "boton_aceptar");
        // Accepting adds no message to those already counted, so the sale went through at the
        // first press.
        QCOMPARE(boxes.count(), refusals.size());
        // Whatever was paid, the stored rows add up to the invoice.
        QCOMPARE(TestDatabases::scalar("select sum(monto) + 0e0 from pagos").toDouble(), 110.0);
        QSqlQuery q(TestDatabases::server());
        // concat_ws leaves out NULL arguments with their separator, so coalesce keeps a card's
        // missing number as an empty place: "TC|30||Visa". Adding 0e0 turns the amount into a
        // floating number, which prints as 80 without padded decimals.
        QVERIFY(q.exec("select concat_ws('|', tipo, monto + 0e0, coalesce(numero, ''), "
                       "tipo_tarjeta) from pagos"));
        QStringList guardados;
        while (q.next())
            guardados << q.value(0).toString();
        QTEST(guardados, "guardados");
        QTEST(TestDatabases::scalar("select modo_pago from facturas").toString(), "modo");
        QTEST(filas("temp_venta", "Form_venta")[0]["modo_pago"].toString(), "modo");
        // The workstation's payments are those stored.
        QCOMPARE(filasPagos().size(), guardados.size());
    }

    // However the key is typed into the sale's number box, the owner V-555
    // is found and the invoice is his; an empty box stores nothing.
    void oneKeyHoweverTyped_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<QString>("clave"); // empty: refused
        QTest::newRow("the number") << "555"
                                    << "V-555";
        QTest::newRow("typed whole") << "V-555"
                                     << "V-555";
        QTest::newRow("lower case") << "v-555"
                                    << "V-555";
        QTest::newRow("a blank for the dash") << "V 555"
                                              << "V-555";
        // Blanks are dropped wherever they stand, also between digits, besides the change of case.
        QTest::newRow("blanks everywhere") << " v-5 55 "
                                           << "V-555";
        QTest::newRow("empty") << ""
                               << "";
    }
    // Writes the key as typed, pays the exact total and accepts. With a key, the owner must be
    // found at once and the same form of it must reach the invoice and its payments; without one,
    // the sale must stop before any row is written.
    void oneKeyHoweverTyped()
    {
        QFETCH(QString, tecleada);
        QFETCH(QString, clave);
        aceptacionFixture(0);
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('V-555', 'Rosa', 'Lara')");
        ScriptedBoxes boxes;
        QWidget *w = abrirCobro("C110");
        Gui::type(box(w, "Text_Datos_0"), tecleada);
        enterOn(w, "Text_Datos_0");
        if (!clave.isEmpty())
            QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Rosa-Lara")); // found
        pagar(w, "110");
        clickOn(w, "boton_aceptar");
        // Still the one owner inserted above: no spelling of the key registers a second customer,
        // and the empty key registers none.
        QCOMPARE(TestDatabases::scalar("select count(*) from propietarios").toInt(), 1);
        if (clave.isEmpty()) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString("Debe ingresar la cédula o RIF del cliente"));
            // The refusal takes the clerk to the box that is missing its text.
            QVERIFY(box(w, "Text_Datos_0")->hasFocus());
            QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 0);
            QCOMPARE(TestDatabases::scalar("select count(*) from pagos").toInt(), 0);
            return;
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(TestDatabases::scalar("select cedula from facturas").toString(), clave);
        QCOMPARE(TestDatabases::scalar("select distinct cedula from pagos").toString(), clave);
    }

    // The button was enabled rightly when 110 covered 110; the line added afterwards raises the
    // total and leaves the payment as it was. Acceptance must therefore compare the payments with
    // the total again and not rely on the button's state.
    void paymentsShortOfLinesAddedLater()
    {
        aceptacionFixture(1);
        ScriptedBoxes boxes;
        QWidget *w = abrirCobro("C110");
        escribirCliente(w);
        pagar(w, "110");
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        entrarLinea(w, "VR", "1");
        procesar(w);
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("Los pagos no cubren el total de la factura"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Verificación de la Información"));
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 0);
        QCOMPARE(TestDatabases::scalar("select count(*) from pagos").toInt(), 0);
        // The fiscal object's summary is empty as well, so the refusal comes before anything is
        // noted there.
        QCOMPARE(m_fiscal->summary(), QStringList());
    }

    // The rate changes after the payments were entered: "ACEPTAR" taxes the
    // sale again, and the frame shows the new amount to pay, the payments
    // and the change against it before anything is stored.
    void changeShownAgainWhenTaxedAtAcceptance_data()
    {
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("vuelto"); // empty: short of the new total
        QTest::newRow("change smaller") << "30" << moneda(5.5);
        QTest::newRow("paid exactly at the old rate") << "24" << QString();
    }
    // The first "ACEPTAR" only recalculates and warns; the second one stores. Between them the
    // clerk sees the new figures and, when the payment has become short, adds what is missing.
    void changeShownAgainWhenTaxedAtAcceptance()
    {
        QFETCH(QString, pago);
        QFETCH(QString, vuelto);
        aceptacionFixture(0);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "VR", "1");
        procesar(w);
        entrarLinea(w, "M1", "1");
        procesar(w);
        clickOn(w, "boton_cobrar");
        escribirCliente(w);
        pagar(w, pago);
        QCOMPARE(box(w, "Text_vuelto")->text(), moneda(pago.toDouble() - 24));
        // Written straight to the table after the sale was totalled, so the window still shows the
        // old rate when "ACEPTAR" is pressed.
        TestDatabases::exec("update iva set por_iva=16"); // another workstation
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("El IVA cambió a 16 %: el documento se calculó de nuevo"));
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 0);
        QCOMPARE(label(w, "Label_total"), moneda(24.5));
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(24.5));
        QCOMPARE(box(w, "Text_EfectivoFinal")->text(), moneda(pago.toDouble()));
        // The payment already entered is kept through the new calculation; it is not asked for
        // again.
        QCOMPARE(ctl<QTableView>(w, "DataGrid3")->model()->rowCount(), 1);
        QCOMPARE(box(w, "Text_vuelto")->text(), vuelto);
        QCOMPARE(ctl(w, "boton_aceptar")->isEnabled(), !vuelto.isEmpty());
        if (vuelto.isEmpty()) {
            teclearCliente(w);
            // 24 + 0,50 = 24,50: the new total is met exactly, and the change is a formatted zero
            // and no longer empty.
            pagar(w, "0,50");
            QCOMPARE(box(w, "Text_vuelto")->text(), moneda(0));
        }
        clickOn(w, "boton_aceptar");
        // No second warning: the rate has not changed since the sale was calculated again, so this
        // press stores it.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(TestDatabases::scalar("select count(*) from pagos").toInt(), 1);
        // Both cases end in the same row. The 30 is stored less its change of 5,50, and the 24 and
        // 0,50 are joined into one cash row.
        QCOMPARE(
            TestDatabases::scalar("select concat_ws('|', tipo, monto + 0e0) from pagos").toString(),
            QString("EF|24.5"));
        QCOMPARE(TestDatabases::scalar("select total + 0e0 from facturas").toDouble(), 24.5);
    }
};

// QTEST_MAIN sets up an application with a GUI, which the window and its key presses need. The moc
// output is included after it because the class with Q_OBJECT is declared in a .cpp.
QTEST_MAIN(TstFormVentaPagos)
#include "tst_form_venta_pagos.moc"
