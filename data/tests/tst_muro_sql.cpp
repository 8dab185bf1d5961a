// The wall around SQL as the build keeps it (cmake/MuroSql.cmake): the check
// each target outside data/ runs over its sources, with the build's own
// pattern, stops at every spelling of a Qt SQL header and at a QSql name, and
// lets through what only looks like one.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TstMuroSql : public QObject
{
    Q_OBJECT

    struct Hecho
    {
        int codigo = -1;
        QString salida;
        bool sello = false;
    };

    // Runs the check over one file holding `linea` after a line of its own.
    Hecho revisar(const QString &linea)
    {
        QTemporaryDir dir;
        const QString fuente = dir.filePath(QStringLiteral("Ventana.cpp"));
        const QString sello = dir.filePath(QStringLiteral("ventana.ok"));
        QFile f(fuente);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("#include \"Recordset.h\"\n" + linea.toUtf8() + "\n");
        f.close();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("sh"), {QStringLiteral(DOVRANA_SOURCE_DIR "/cmake/muro-sql.sh"),
                                       QStringLiteral(DOVRANA_MURO_SQL_PATRON), sello, fuente});
        if (!p.waitForFinished(30000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAll()), QFile::exists(sello)};
    }

private slots:
    void aLineIsRefusedOrLetThrough_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<bool>("rechazada");
        QTest::newRow("header by class") << "#include <QSqlQuery>" << true;
        QTest::newRow("header by module folder") << "#include <QtSql/QSqlQuery>" << true;
        QTest::newRow("the whole module") << "#include <QtSql>" << true;
        QTest::newRow("header by file name") << "#include <qsqlquery.h>" << true;
        QTest::newRow("quoted, with blanks") << "#  include \"QSqlDatabase\"" << true;
        QTest::newRow("data's own SQL header") << "#include \"RecordsetSql.h\"" << true;
        QTest::newRow("a forward declaration") << "class QSqlDatabase;" << true;
        QTest::newRow("a type used") << "    QSqlError e = q.lastError();" << true;
        QTest::newRow("a name in a comment") << "// reads it with a QSqlQuery" << true;
        QTest::newRow("a recordset") << "Recordset rs(Modulo_Abrir::Conexion);" << false;
        QTest::newRow("a name ending in it") << "int MiQSqlFila = 0;" << false;
        QTest::newRow("a word beginning so") << "// QSqlite, QtSqlite" << false;
        QTest::newRow("statement text") << "const QString sql;" << false;
    }

    void aLineIsRefusedOrLetThrough()
    {
        QFETCH(QString, linea);
        QFETCH(bool, rechazada);
        const Hecho h = revisar(linea);
        QVERIFY2(h.codigo == (rechazada ? 1 : 0), qPrintable(h.salida));
        // The stamp is what lets the target compile.
        QCOMPARE(h.sello, !rechazada);
        if (rechazada)
            QVERIFY2(h.salida.contains(QStringLiteral("Ventana.cpp:2:") + linea),
                     qPrintable(h.salida));
    }

    void aFileNotReadStopsTheBuild()
    {
        QTemporaryDir dir;
        const QString sello = dir.filePath(QStringLiteral("ventana.ok"));
        const int codigo = QProcess::execute(
            QStringLiteral("sh"), {QStringLiteral(DOVRANA_SOURCE_DIR "/cmake/muro-sql.sh"),
                                   QStringLiteral(DOVRANA_MURO_SQL_PATRON), sello,
                                   dir.filePath(QStringLiteral("NoEsta.cpp"))});
        QCOMPARE(codigo, 2);
        QVERIFY(!QFile::exists(sello));
    }
};

QTEST_GUILESS_MAIN(TstMuroSql)
#include "tst_muro_sql.moc"
