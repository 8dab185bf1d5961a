/*
 * Builds the window for the price option names and the default level, fills it from the stored row
 * and writes all four values back on a click of the save button. The constructor does the only
 * read, so the window keeps showing what was there when it opened. The position of a radio button
 * in m_opciones is the number stored, which opcion() turns back from the checked button when
 * guardar runs.
 */
#include "Form_precios.h"

#include "Ajustes.h"
#include "Boton_Imagen.h"
#include "Cajas.h"
#include "DbError.h"
#include "InventarioDatos.h"
#include "Mensajes.h"
#include "Utilidades.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

Form_precios::Form_precios(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("Opciones de Porcentajes y Precios"));
    resize(440, 260);
    auto *h = new QHBoxLayout(this);
    auto *nombres = new QVBoxLayout;
    nombres->addWidget(new QLabel(QStringLiteral("Nombre de la Opción"), this));
    for (int i = 0; i < 3; ++i) {
        m_nombres[i] = new QLineEdit(this);
        m_nombres[i]->setObjectName(QStringLiteral("Text_Datos_%1").arg(i));
        // The boxes count from 0 and the columns from 1: box 0 is limited as nombre1, box 2 as
        // nombre3. guardar passes the boxes in this same order.
        Cajas::limitarAColumna(m_nombres[i], QStringLiteral("precios"),
                               QStringLiteral("nombre%1").arg(i + 1));
        nombres->addWidget(m_nombres[i]);
    }
    nombres->addStretch();
    h->addLayout(nombres, 1);

    auto *opciones = new QVBoxLayout;
    const struct
    {
        // The order of these entries carries the stored value, so moving one changes what rows
        // already saved mean.
        const char *name, *text;
    } defs[] = {{"Option4", "PRECIO 1  Normal"},
                {"Option1", "PRECIO 2"},
                {"Option2", "PRECIO 3"},
                {"Option3", "PRECIO 4"}};
    for (int i = 0; i < 4; ++i) {
        m_opciones[i] = new QRadioButton(QString::fromLatin1(defs[i].text), this);
        m_opciones[i]->setObjectName(QString::fromLatin1(defs[i].name));
        opciones->addWidget(m_opciones[i]);
    }
    opciones->addStretch();
    h->addLayout(opciones);
    h->addWidget(Ajustes::botonGuardar(this, &m_guardar));
    connect(m_guardar, &Boton_Imagen::clicked, this, &Form_precios::guardar);

    Utilidades::Centrar_Formulario(*this);
    // Stays 0 when there is no row or the read fails. The window then still opens, on the first
    // level, with m_leido false.
    int valor = 0;
    try {
        if (const auto precios = InventarioDatos::nombresPrecios()) {
            for (int i = 0; i < 3; ++i)
                m_nombres[i]->setText(precios->nombres[size_t(i)]);
            valor = precios->opcion;
            m_leido = true;
        }
    } catch (const DbError &e) {
        Ajustes::avisarFallo(e);
    }
    // Any value but 1, 2 or 3 is the first level.
    m_opciones[valor >= 1 && valor <= 3 ? valor : 0]->setChecked(true);
}

// Only buttons 1 to 3 are tested, and 0 covers the rest. With "PRECIO 3" checked, index 1 fails
// and index 2 returns 2.
int Form_precios::opcion() const
{
    for (int v = 1; v <= 3; ++v)
        if (m_opciones[v]->isChecked())
            return v;
    return 0;
}

void Form_precios::guardar()
{
    if (!m_leido) {
        Ajustes::avisarNoModificado();
        return;
    }
    try {
        const Resultado<void> guardado = InventarioDatos::guardarPrecios(
            {m_nombres[0]->text(), m_nombres[1]->text(), m_nombres[2]->text()}, opcion());
        if (guardado.rechazado()) {
            Ajustes::avisarNoModificado(guardado.rechazo());
            return;
        }
    } catch (const DbError &e) {
        // The second text is for a failure that leaves the outcome unknown, such as a connection
        // lost during the commit.
        Mensajes::mostrarNoGuardado(
            QStringLiteral("Las opciones de precio no fueron guardadas"),
            QStringLiteral("No se sabe si las opciones de precio quedaron guardadas (abra la "
                           "ventana otra vez para verlas)"),
            e, QStringLiteral("INFORMACION DEL SISTEMA"));
        return;
    }
    Mensajes::MsgBox(QStringLiteral(" Los datos fueron actualizados con exito "),
                     Mensajes::vbInformation, QStringLiteral("Informacion del Sistema"));
}
