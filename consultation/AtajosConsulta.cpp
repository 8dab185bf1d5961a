#include "AtajosConsulta.h"
#include "LecturaPropietario.h"

#include "Boton_Imagen.h"
#include "Claves.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "LecturaConsulta.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "PestanaIdentificacion.h"
#include "UsuariosDatos.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

AtajosConsulta::AtajosConsulta(const PestanaIdentificacion &tab, QObject *parent)
    : Guarded(parent), TextCedula(tab.TextCedula), Text_vete(tab.Text_vete)
{
    Text_vete->installEventFilter(this);
    EntradaFoco::seguir();
    connect(Text_vete, &QComboBox::activated, this, [this](int i) { elegirVeterinario(i); });
    connect(tab.Image13, &Boton_Imagen::clicked, this, [this] { abrirPropietario(); });
    connect(tab.Image14, &Boton_Imagen::clicked, this, [this] { nuevaMascota(); });
    connect(tab.Image15, &Boton_Imagen::clicked, this, [this] { actualizar(); });
}

bool AtajosConsulta::eventFilter(QObject *watched, QEvent *event)
try {
    // The list is built again when the focus enters the box, not when it comes back to it.
    if (watched == Text_vete && event->type() == QEvent::FocusIn &&
        EntradaFoco::entra(Text_vete, event))
        listarVeterinarios();
    return false;
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void AtajosConsulta::abrirPropietario()
{
    WindowRegistry::show(QStringLiteral("Add_Propietarios"));
    sesion().Cedula_Busqueda = TextCedula->text();
    WindowRegistry::invoke(QStringLiteral("Add_Propietarios"), QStringLiteral("busqueda_Rapida"));
    WindowRegistry::press(QStringLiteral("Add_Propietarios"), QStringLiteral("Command1"));
}

void AtajosConsulta::nuevaMascota()
{
    Module_variable &s = sesion();
    s.Cedula_Propietario = TextCedula->text();
    // The owner of exactly this number; without one the registry opens
    // without an owner, so no earlier owner's name travels with the number.
    s.Nombre_Propietario.clear();
    s.Apellido_Propietario.clear();
    if (!s.Cedula_Propietario.isEmpty()) {
        try {
            if (const auto p = LecturaPropietario::porClave(s.Cedula_Propietario)) {
                s.Cedula_Propietario = p->cedula;
                s.Nombre_Propietario = p->nombre;
                s.Apellido_Propietario = p->apellido;
            }
        } catch (const DbError &e) {
            Mensajes::mostrarError(e); // the registry opens without an owner
        }
    }
    WindowRegistry::show(QStringLiteral("Add_Mascota"));
}

void AtajosConsulta::actualizar()
{
    try {
        // The owners and animals are read by key where shown; the two
        // catalogues are read whole.
        LecturaConsulta::releerRazasYEspecies();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
}

void AtajosConsulta::listarVeterinarios()
{
    const QString texto = Text_vete->currentText();
    m_veterinarioMostrado = texto;
    const QSignalBlocker guard(Text_vete);
    Text_vete->clear();
    Text_vete->addItems(UsuariosDatos::veterinarios());
    // The entry of the name shown stays current, so that leaving the box is
    // not taken for a choice.
    Text_vete->setCurrentIndex(Text_vete->findText(texto, Qt::MatchExactly));
    Text_vete->setEditText(texto);
}

void AtajosConsulta::elegirVeterinario(int index)
{
    const QString nombre = Text_vete->itemText(index);
    auto volver = [this] {
        const QSignalBlocker guard(Text_vete);
        Text_vete->setCurrentIndex(Text_vete->findText(m_veterinarioMostrado, Qt::MatchExactly));
        Text_vete->setEditText(m_veterinarioMostrado);
    };
    const std::optional<UsuariosDatos::ConClave> u = UsuariosDatos::conClave(nombre);
    if (!u) {
        volver();
        return;
    }
    QString clave =
        Mensajes::InputBoxOculto(QStringLiteral("Contraseña de ") + nombre + QLatin1Char(':'),
                                 QStringLiteral("Seguridad del Sistema"));
    if (clave.isEmpty()) {
        volver();
        return;
    }
    const bool valida = Claves::coincide(clave, u->clave);
    clave.fill(QLatin1Char(' ')); // the typed password is not kept
    clave.clear();
    if (!valida) {
        Mensajes::MsgBox(QStringLiteral("La contraseña no es válida. Vuelva a intentarlo"),
                         Mensajes::vbCritical, QStringLiteral("Seguridad del Sistema"));
        volver();
        return;
    }
    Module_variable &s = sesion();
    s.Nombre_Usuario = u->usuario.nombre.toString();
    s.Nivel_Usuario = u->usuario.nivel.toString();
    s.Id_Usuario = u->usuario.id;
    s.Dato1_Usuario = u->usuario.dato1.toString();
    s.Dato2_Usuario = u->usuario.dato2.toString();
    s.Profesion_Usuario = u->usuario.profesion.toString();
    m_veterinarioMostrado = s.Nombre_Usuario;
    const QSignalBlocker guard(Text_vete);
    Text_vete->setEditText(s.Nombre_Usuario);
}
