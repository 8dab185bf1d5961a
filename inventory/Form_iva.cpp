#include "Form_iva.h"

#include "Ajustes.h"
#include "Boton_Imagen.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Dinero.h"
#include "InventarioDatos.h"
#include "Mensajes.h"
#include "Modulo_Fiscal.h"
#include "Utilidades.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Form_iva::Form_iva(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("IMPUESTO IVA"));
    resize(300, 150);
    auto *h = new QHBoxLayout(this);
    auto *v = new QVBoxLayout;
    v->addWidget(new QLabel(QStringLiteral("IMPUESTO IVA"), this));
    m_porcentaje = new QLineEdit(this);
    Cajas::sinColumna(m_porcentaje); // a number
    m_porcentaje->setObjectName(QStringLiteral("Text_Datos_0"));
    v->addWidget(m_porcentaje);
    v->addStretch();
    h->addLayout(v, 1);
    h->addWidget(Ajustes::botonGuardar(this, &m_guardar));
    connect(m_guardar, &Boton_Imagen::clicked, this, &Form_iva::guardar);

    Utilidades::Centrar_Formulario(*this);
    try {
        if (const std::optional<double> porcentaje = InventarioDatos::leerIva())
            m_porcentaje->setText(Conversiones::general(*porcentaje));
    } catch (const DbError &e) {
        Ajustes::avisarFallo(e);
    }
}

void Form_iva::guardar()
{
    // A rate the printer can be programmed with: 0 to 99,99, to the hundredth
    // (a third decimal would be stored and taxed but never printed).
    // One number, a percent sign after it allowed: "1e2" or "5,5,5" is no rate.
    QString texto = m_porcentaje->text().trimmed();
    if (texto.endsWith(QLatin1Char('%')))
        texto.chop(1);
    const std::optional<double> porcentaje = Conversiones::numero(texto);
    if (!porcentaje || *porcentaje < 0 || *porcentaje > 99.99 ||
        !Dinero::cabeEnDecimales(*porcentaje, 2)) {
        Mensajes::MsgBox(QStringLiteral("El porcentaje de IVA no es válido"), Mensajes::vbCritical,
                         QStringLiteral("IMPUESTO IVA"));
        return;
    }
    try {
        const Resultado<void> guardado = InventarioDatos::guardarIva(*porcentaje);
        if (guardado.rechazado()) {
            Ajustes::avisarNoModificado(guardado.rechazo());
            return;
        }
    } catch (const DbError &e) {
        Mensajes::mostrarNoGuardado(
            QStringLiteral("El impuesto IVA no fue guardado"),
            QStringLiteral("No se sabe si el impuesto IVA quedó guardado (abra la ventana otra "
                           "vez para verlo)"),
            e, QStringLiteral("INFORMACION DEL SISTEMA"));
        return;
    }
    // A printer programmed with another rate refuses every fiscal document
    // until the technician programs it: the clerk hears it now.
    if (!Modulo_Fiscal::fiscalActivo())
        return;
    const qint64 nueva = Dinero::centesimasTasa(*porcentaje).value_or(0);
    const std::optional<qint64> impresora = Modulo_Fiscal::tasaGeneral();
    if (impresora && *impresora != nueva)
        Mensajes::MsgBox(
            QStringLiteral("La impresora fiscal tiene programado %1 %: debe programarse "
                           "%2 % antes de facturar")
                .arg(Modulo_Fiscal::textoTasa(*impresora), Modulo_Fiscal::textoTasa(nueva)),
            Mensajes::vbExclamation, QStringLiteral("IMPUESTO IVA"));
}
