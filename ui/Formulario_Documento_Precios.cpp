/*
 * Brings the VAT rate and the price level into the document and shows the level in the window. The
 * level, 0 to 3, is held by m_documento and mirrored by the borders of Image_p, so it is changed
 * through elegirNivel, which sets both. For a new document leerAlEmpezar comes before
 * empezarDocumento, whose presetNivel relies on the price options.
 */
#include "Formulario_Documento.h"

#include "Boton_Imagen.h"
#include "Busqueda_Producto.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Documento.h"
#include "LecturasDocumento.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"

#include <QComboBox>
#include <QLineEdit>

// The document window's VAT rate, read afresh and applied again to the lines
// that carry another, and its price levels.

void Formulario_Documento::leerIva()
{
    m_documento->leerIva();
}

bool Formulario_Documento::leerIvaMostrando()
{
    try {
        leerIva();
        return true;
    } catch (const DbError &e) {
        fallo(e);
        return false;
    }
}

void Formulario_Documento::leerAlEmpezar()
{
    try {
        // If the rate cannot be read, the price options are not reopened either, as both share one
        // try.
        leerIva();
        Modulo_Abrir::Abrir(QStringLiteral("precios"));
    } catch (const DbError &e) {
        fallo(e);
    }
}

int Formulario_Documento::retasar()
{
    const int n = m_documento->retasar();
    if (n == 0)
        return 0;
    // The window is refreshed before the message, so the new figures already stand behind it.
    TOTALIZAR();
    Llenar_datagrip();
    Mensajes::MsgBox(QStringLiteral("El IVA cambió a %1 %: el documento se calculó de nuevo")
                         .arg(Conversiones::general(m_documento->porIva())),
                     Mensajes::vbExclamation, windowTitle());
    return n;
}

// 0 means the rate was checked and no line changed; an empty result means it could not be checked.
// An optional holding 0 still tests as true, so callers must look at both.
std::optional<int> Formulario_Documento::retasarMostrando()
{
    try {
        return retasar();
    } catch (const DbError &e) {
        fallo(e);
        return std::nullopt;
    }
}

void Formulario_Documento::elegirNivel(int nivel)
{
    m_documento->ponerTipoPrecio(nivel);
    for (int i = 0; i < 4; ++i)
        Image_p[i]->setBorderStyle(i == nivel ? 1 : 0);
}

void Formulario_Documento::presetNivel()
{
    const double opcion = LecturasDocumento::opcionPrecio();
    for (Boton_Imagen *b : Image_p)
        b->setBorderStyle(0);
    // Only exactly 1, 2 or 3 selects that level; 0, 2.5 or 7 falls back to level 0.
    if (opcion == 1 || opcion == 2 || opcion == 3)
        elegirNivel(int(opcion));
    else
        elegirNivel(0);
}

void Formulario_Documento::empezarDocumento(qint64 numero)
{
    // The number is set before the focus moves, because the focus entering the code box already
    // runs TOTALIZAR.
    m_documento->ponerNumero(numero);
    Frame4->Text2->setEnabled(true);
    Frame4->Combo2->setEnabled(true);
    Text_codigo->clear();
    Text_codigo->setEnabled(true);
    Text_codigo->setFocus(Qt::OtherFocusReason);
    presetNivel();
}

double Formulario_Documento::reglaPrecio(Producto &p)
{
    return p.precios[m_documento->nivel()];
}
