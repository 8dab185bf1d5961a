#pragma once

#include "mdFPCtrl.h"

// Puts the virtual printer on COM1 and programs its three rates with the
// printer's own command ("PT120008002200": 12, 8 and 22 %). With a
// TraceCapture alive beside it, the printer starts in a data folder, and so
// with a fiscal memory, of its own.
inline bool programarImpresoraVirtual(const char *tasas = "PT120008002200")
{
    mdFPCtrl::instalar(nullptr);
    qint32 status = 0, error = 0;
    if (!mdFPCtrl::OpenFpctrl("COM1"))
        return false;
    const bool programada = mdFPCtrl::SendCmd(status, error, tasas);
    mdFPCtrl::CloseFpctrl();
    return programada;
}
