/*
 * Passes each call to the one fiscal library installed for the whole process, encoding command
 * texts on the way in and turning the library's integer result into a Boolean. Beside the library
 * it keeps a flag that follows opening and closing, which portOpen() reports without asking the
 * printer.
 */
#include "mdFPCtrl.h"

#include "Cp1252.h"
#include "VirtualFiscalPrinter.h"

namespace mdFPCtrl {

namespace {

struct Installed
{
    std::shared_ptr<FiscalLibrary> library;
    bool open = false;
};

Installed &installed()
{
    static Installed i;
    return i;
}

} // namespace

void instalar(std::shared_ptr<FiscalLibrary> library)
{
    installed().library = std::move(library);
    // The flag spoke for the replaced library, which gets no CloseFpctrl() from here.
    installed().open = false;
}

FiscalLibrary &biblioteca()
{
    // Made at first use, so instalar(nullptr) gives a fresh virtual printer at the next call.
    if (!installed().library)
        installed().library = std::make_shared<VirtualFiscalPrinter>();
    return *installed().library;
}

bool OpenFpctrl(const QString &port)
{
    const bool ok = biblioteca().OpenFpctrl(Cp1252::encode(port)) != 0;
    installed().open = ok;
    return ok;
}

bool CloseFpctrl()
{
    const bool ok = biblioteca().CloseFpctrl() != 0;
    // portOpen() turns false even when the library reports that the close failed.
    installed().open = false;
    return ok;
}

bool SendCmd(qint32 &status, qint32 &error, const QString &command)
{
    return biblioteca().SendCmd(status, error, Cp1252::encode(command)) != 0;
}

bool UploadReportCmd(qint32 &status, qint32 &error, const QString &command, const QString &file)
{
    return biblioteca().UploadReportCmd(status, error, Cp1252::encode(command),
                                        Cp1252::encode(file)) != 0;
}

bool UploadStatusCmd(qint32 &status, qint32 &error, const QString &command, QString &answer)
{
    QByteArray raw;
    const bool ok = biblioteca().UploadStatusCmd(status, error, Cp1252::encode(command), raw) != 0;
    answer = ok ? Cp1252::decode(raw) : QString();
    return ok;
}

bool portOpen()
{
    return installed().open;
}

} // namespace mdFPCtrl
