#pragma once

#include "BufferDocumento.h"
#include "Documento.h"
#include "Marco_Guardar.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// What the quotation writes on the server: its save (the save frame), the
// charge frame's acceptance and the deletion of a stored quotation, each in
// one transaction. The window gathers the input and shows a failure; after a
// save or an acceptance it brings the workstation in line (alinear).
class AceptacionCotizacion
{
public:
    using Cliente = Documento::Cliente;
    struct Entrada
    {
        Cliente cliente;
        double subtotal = 0, iva = 0; // the totals shown: the lines are stamped with them
        qint64 numero = 0;            // the number the window shows (0: none)
        QString anexo;                // the save frame's annex box as typed
        QVariant idUsuario;           // who saves: a new header's user
        BufferDocumento buffer;       // the window's own lines
    };

    explicit AceptacionCotizacion(Entrada entrada);

    // What the lines carry once stored: the customer, no payment, the
    // document's totals; an accepted quotation's lines lose their payment
    // condition too.
    QVariantMap estampa(bool aceptada) const;

    // The lines, stamped, stored under a new number or annexed to the typed
    // one, and a new customer registered, in one transaction. Raises DbError,
    // and then nothing was written.
    Marco_Guardar::Hecho guardar() const;
    // The customer registered and the counter moved up to the window's
    // number (never down; with no number it is left alone), in one
    // transaction. Raises DbError, and then nothing was written.
    void aceptar() const;
    // After a save or an acceptance: the counter's and the owners' shared
    // recordsets read again, and the buffer's lines stamped as stored.
    // Raises DbError.
    void alinear(bool aceptada) const;

    // Deletes stored quotation n, its lines and its header, in one
    // transaction; returns how many rows went. Raises DbError.
    static qint64 borrar(int n);

private:
    // The owner of a new key, in the open transaction on the server; an
    // existing owner is left as it is, and an empty key registers nobody.
    void registrarPropietario() const;

    Entrada m_e;
};
