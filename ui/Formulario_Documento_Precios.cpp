#include "Compartidos.h"
#include "Formulario_Documento.h"

#include "Boton_Imagen.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Dinero.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"

// The document window's VAT rate, read afresh and applied again to the lines
// that carry another, and its price levels.

void Formulario_Documento::leerIva()
{
    // As it stands now on the server, not as the login read it: another
    // workstation may have changed it since. 12.5 stays 12.5.
    RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    r->open(QStringLiteral("select por_iva from iva limit 1"));
    if (!r->eof() && !r->field(0).isNull())
        Por_Iva = r->field(0).toDouble();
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
        leerIva();
        Modulo_Abrir::Abrir(QStringLiteral("precios"));
    } catch (const DbError &e) {
        fallo(e);
    }
}

int Formulario_Documento::retasar()
{
    leerIva();
    const BufferDocumento &b = m_config.buffer;
    const QString y = b.donde().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
    // The taxed lines at another rate than today's, each taxed again.
    RecordsetPtr viejas = Modulo_Abrir::nuevo(b.conexion());
    viejas->open(QStringLiteral("select count(*) from %1%2%3coalesce(iva_ind,'(E)')<>'(E)' "
                                "and (iva is null or iva<>?)")
                     .arg(b.tabla(), b.donde(), y),
                 b.valores() + QVariantList{Por_Iva});
    const int n = viejas->eof() ? 0 : viejas->field(0).toInt();
    if (n == 0)
        return 0;
    // The VAT of a line to the cent, as Dinero::ivaLinea takes it (halves up).
    const auto tasa = Dinero::centesimasTasa(Por_Iva).value_or(0);
    RecordsetPtr w = Modulo_Abrir::nuevo(b.conexion());
    w->open(
        QStringLiteral("update %1 set iva=?, iva_ind=?, "
                       "iva_ind2=floor(round(coalesce(base, subtotal), 2) * ? / 100 + 0.5) / 100"
                       "%2%3coalesce(iva_ind,'(E)')<>'(E)' and (iva is null or iva<>?)")
            .arg(b.tabla(), b.donde(), y),
        QVariantList{Por_Iva, Conversiones::general(Por_Iva), tasa} + b.valores() +
            QVariantList{Por_Iva});
    b.reabrir();
    TOTALIZAR();
    Llenar_datagrip();
    Mensajes::MsgBox(QStringLiteral("El IVA cambió a %1 %: el documento se calculó de nuevo")
                         .arg(Conversiones::general(Por_Iva)),
                     Mensajes::vbExclamation, windowTitle());
    return n;
}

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
    Tipo_Precio = nivel;
    for (int i = 0; i < 4; ++i)
        Image_p[i]->setBorderStyle(i == nivel ? 1 : 0);
}

void Formulario_Documento::presetNivel()
{
    double opcion = 0;
    Recordset &precios = *Compartidos::precios();
    if (precios.isOpen() && !precios.eof() && !precios.bof())
        opcion = precios.field(QStringLiteral("opcion")).toDouble();
    for (Boton_Imagen *b : Image_p)
        b->setBorderStyle(0);
    if (opcion == 1 || opcion == 2 || opcion == 3)
        elegirNivel(int(opcion));
    else
        elegirNivel(0);
}

double Formulario_Documento::reglaPrecio(Producto &p)
{
    return p.precios[Tipo_Precio >= 1 && Tipo_Precio <= 3 ? Tipo_Precio : 0];
}
