#pragma once

#include "FiscalLibrary.h"
#include "PrinterWords.h"
#include "VirtualFiscalPrinter.h"

#include <QByteArray>
#include <functional>
#include <memory>

// The shipped virtual printer behind the cable of a workstation that stops
// or whose printer refuses, at a chosen moment of the next document:
//   - a stop: from that moment nothing more reaches the printer (every call
//     fails unanswered), as when the program ended there; `alParar` runs at
//     the moment (a test makes the workstation's database fail with it);
//   - a refusal: the printer answers every item with "cannot write" (its
//     folder unwritable) until it is mended; or does not answer them.
// mendar() puts the cable and the printer back, as a restart finds them.
class ImpresoraConFallas : public FiscalLibrary
{
public:
    enum class Falla {
        Ninguna,
        AntesDelPrimero, // stop before the document's first command
        TrasPrimerItem,  // stop once the printer took the first item
        TrasCierre,      // stop once the printer closed the document
        RechazaItems,    // refuses every item
        CallaItems,      // answers no item (the cable loose at the items only)
    };

    explicit ImpresoraConFallas(
        std::shared_ptr<VirtualFiscalPrinter> p = std::make_shared<VirtualFiscalPrinter>())
        : m_p(std::move(p))
    {
    }

    void preparar(Falla f, std::function<void()> alParar = {})
    {
        m_falla = f;
        m_alParar = std::move(alParar);
    }
    void mendar()
    {
        m_falla = Falla::Ninguna;
        m_cortada = false;
    }
    VirtualFiscalPrinter &impresora() { return *m_p; }

    qint32 OpenFpctrl(const QByteArray &port) override
    {
        return m_cortada ? 0 : m_p->OpenFpctrl(port);
    }
    qint32 CloseFpctrl() override { return m_cortada ? 0 : m_p->CloseFpctrl(); }
    qint32 SendCmd(qint32 &status, qint32 &error, const QByteArray &c) override
    {
        if (m_cortada)
            return sinRespuesta(status, error);
        const bool documento = c.startsWith('i');
        const bool item = !c.isEmpty() && (QByteArray(" !\"#d").contains(c.at(0)));
        const bool cierre = c == "101" || (c.startsWith('f') && c.size() == 15);
        if (m_falla == Falla::AntesDelPrimero && documento) {
            parar();
            return sinRespuesta(status, error);
        }
        if (m_falla == Falla::RechazaItems && item) {
            status = PrinterWords::DocumentOpen;
            error = PrinterWords::CannotWrite;
            return 0;
        }
        if (m_falla == Falla::CallaItems && item)
            return sinRespuesta(status, error);
        const qint32 r = m_p->SendCmd(status, error, c);
        if ((m_falla == Falla::TrasPrimerItem && item) || (m_falla == Falla::TrasCierre && cierre))
            parar();
        return r;
    }
    qint32 UploadReportCmd(qint32 &status, qint32 &error, const QByteArray &c,
                           const QByteArray &file) override
    {
        return m_cortada ? sinRespuesta(status, error)
                         : m_p->UploadReportCmd(status, error, c, file);
    }
    qint32 UploadStatusCmd(qint32 &status, qint32 &error, const QByteArray &c,
                           QByteArray &answer) override
    {
        return m_cortada ? sinRespuesta(status, error)
                         : m_p->UploadStatusCmd(status, error, c, answer);
    }

private:
    void parar()
    {
        m_cortada = true;
        m_falla = Falla::Ninguna;
        if (m_alParar)
            m_alParar();
    }
    static qint32 sinRespuesta(qint32 &status, qint32 &error)
    {
        status = PrinterWords::NotConnected;
        error = PrinterWords::NoConnection;
        return 0;
    }

    std::shared_ptr<VirtualFiscalPrinter> m_p;
    Falla m_falla = Falla::Ninguna;
    bool m_cortada = false;
    std::function<void()> m_alParar;
};
