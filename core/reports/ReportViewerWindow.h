#pragma once

#include "Guarded.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class Report;
class ReportViewer;

// The one shape of every report-viewer window: it opens its template from
// Reportes, gives it "Parametro1" and "Parametro2", and shows it in the viewer
// control `crViewer`, which fills the window. The members differ only in
// name, caption, template (or the choice of one) and one further command.
class ReportViewerWindow : public Guarded<QWidget>
{
    Q_OBJECT
public:
    struct Member
    {
        QString name;
        QString caption;
        std::function<QString()> templateFile; // the file name under Reportes
        bool fitPageWidth = false;             // the further viewer command
    };

    explicit ReportViewerWindow(Member member, QWidget *parent = nullptr);
    ~ReportViewerWindow() override;

    // Keeps the values for "Parametro1" and "Parametro2"; they take effect
    // when the window next shows the report.
    void PasarParametros(QString &texto, int &numero);
    // The same for values of any type, each bound as what it is (a date as
    // a date): for a report whose parameters are not a text and a number.
    void pasarValores(const QVariant &parametro1, const QVariant &parametro2);

    const Member &member() const { return m_member; }
    ReportViewer *crViewer() const { return m_viewer; }
    // The template the window opened last (full path).
    QString templatePath() const { return m_path; }

    // Opens the template afresh, reads the data and shows it. Failures are
    // shown to the user; the window then stays open and empty.
    void cargar();

    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void volverAlAbridor();
    Member m_member;
    ReportViewer *m_viewer = nullptr;
    std::shared_ptr<Report> m_report;
    QString m_path;
    QVariant m_parametro1 = QString();
    QVariant m_parametro2 = 0;
    bool m_loaded = false;
    bool m_parametersPassed = false;
    bool m_loading = false;
    bool m_settling = false;
    // Where the clerk was when the report was asked for: the focus goes back
    // there when the viewer closes, not to whichever window stands next.
    QPointer<QWidget> m_abridor;
};
