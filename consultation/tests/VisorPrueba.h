#pragma once

// The consultation tests that print: the windows and viewers registered over
// the templates of the Reportes folder, the logged-in veterinarian, and what a viewer
// prints, read back from the PDF it exports.

#include "../../core/tests/ReportTestSupport.h"
#include "Consultation.h"
#include "Core.h"
#include "Module_variable.h"

#include <QTemporaryDir>

namespace VisorPrueba {

inline void registrar()
{
    TestDatabases::setUp();
    ReportTestSupport::useSourceTemplates();
    registerConsultationWindows();
    registerReportWindows();
}

// Dr. Soto, logged in, with his profession and registration numbers.
inline void drSoto()
{
    sesion().Nombre_Usuario = "Dr. Soto";
    sesion().Profesion_Usuario = "Médico Veterinario";
    sesion().Dato1_Usuario = "CMV-111";
    sesion().Dato2_Usuario = "MSAS-222";
}

// Exports the open viewer of that name into the folder; the file's path, or
// nothing when the viewer is not open.
inline QString exportar(const QString &viewer, ScriptedBoxes &boxes, const QTemporaryDir &dir,
                        const QString &file)
{
    auto *w = ReportTestSupport::viewerWindow(viewer);
    if (!w)
        return QString();
    ReportTestSupport::exportTo(w, boxes, dir.filePath(file));
    return dir.filePath(file);
}

} // namespace VisorPrueba
