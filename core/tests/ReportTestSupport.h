#pragma once

#include "Modulo_Abrir.h"
#include "Report.h"
#include "ReportDocument.h"
#include "ReportViewer.h"
#include "ReportViewerWindow.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// What the report tests share: the program's two connections on the test
// databases, the report templates of Reportes/, and a report's text as it
// comes out of the PDF the viewer exports.
namespace ReportTestSupport {

inline void connectProgram()
{
    TestDatabases::setUp();
    const WorkstationSettings s = WorkstationSettings::load();
    Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, s.server);
    Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion_Local, s.local);
}

inline void useSourceTemplates()
{
    qputenv("DOVRANA_REPORTS_DIR", DOVRANA_SOURCE_DIR "/Reportes");
}

// The text of a PDF (or of one of its pages, 1-based), blanks collapsed.
inline QString pdfText(const QString &path, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << "-layout" << path << "-";
    QProcess p;
    p.start("pdftotext", args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

inline ReportViewerWindow *viewerWindow(const QString &name)
{
    return qobject_cast<ReportViewerWindow *>(WindowRegistry::find(name));
}

// Presses the viewer's export button and answers its save dialog.
inline void exportTo(ReportViewerWindow *w, ScriptedBoxes &boxes, const QString &path)
{
    boxes.answer(path);
    auto *b = w->findChild<QToolButton *>("exportar");
    QVERIFY(b);
    QVERIFY(b->isEnabled());
    b->click();
}

inline void closeAll()
{
    WindowRegistry::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A folder of templates of the test's own under `dir`, with one file in it.
inline QString folderWith(const QTemporaryDir &dir, const QString &file, const QString &text)
{
    static int n = 0;
    const QString folder = dir.filePath(QString("plantillas%1").arg(++n));
    QDir().mkpath(folder);
    QFile f(folder + '/' + file);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
    return folder;
}

} // namespace ReportTestSupport
