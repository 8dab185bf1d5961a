#pragma once

#include "FiscalLibrary.h"

#include <QString>
#include <memory>

// The fiscal library's operations as the system calls them: the system's
// text goes to the library in the workstation's code page for each call, and
// each result is read as a Boolean (non-zero is success). The library is the
// installed implementation: the virtual fiscal printer unless another one
// was installed (the tests install a recording one).
namespace mdFPCtrl {

// Replaces the installed library; nullptr puts the virtual printer back.
void instalar(std::shared_ptr<FiscalLibrary> library);
FiscalLibrary &biblioteca();

bool OpenFpctrl(const QString &port);
bool CloseFpctrl();
bool SendCmd(qint32 &status, qint32 &error, const QString &command);
bool UploadReportCmd(qint32 &status, qint32 &error, const QString &command, const QString &file);
// `answer` is the printer's answer read back from the code page; empty when
// the call failed.
bool UploadStatusCmd(qint32 &status, qint32 &error, const QString &command, QString &answer);

// Whether the port stands open as far as this workstation's calls tell: the
// last open succeeded and nothing closed it since.
bool portOpen();

} // namespace mdFPCtrl
