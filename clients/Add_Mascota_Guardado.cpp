// The animal registry's writes: the row checked and gathered from the boxes,
// then stored as a new animal, written over the animal shown, or deleted.
#include "Add_Mascota.h"

#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "ReferenciasMascota.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

const QString mensajeRequeridos =
    QStringLiteral("Ha ocurrido un error, debe completar los campo en el formulario");
const QString mensajePeso = QStringLiteral("Ha ocurrido un error, el peso debe ser un número "
                                           "positivo, con coma decimal (por ejemplo 12,5)");

} // namespace

bool Add_Mascota::requeridosVacios() const
{
    return CI->text().isEmpty() || NombreMascota->text().isEmpty() ||
           Raza_combo->currentText().isEmpty() || Especie_text->currentText().isEmpty() ||
           Color_T->text().isEmpty();
}

std::optional<double> Add_Mascota::pesoLeido() const
{
    // Read as typed, decimal comma (a point counts as one): one number, its
    // unit after it allowed ("12,5 kg", the box's own label), an empty box 0.
    // What the column cannot hold, a negative weight or a text that is no
    // weight ("5abc", "5,5,5", "1e2") is refused, not stored as some other
    // number.
    // Enter makes the label's "Kg." "Kg,".
    static const QRegularExpression unidad(QStringLiteral("\\s*kg[.,]?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString texto = Peso_t->text();
    texto.remove(unidad);
    std::optional<double> peso;
    try {
        Esquema::Rango sentido;
        sentido.minimo = 0;
        peso = Cajas::numeroAdmitido(texto, Esquema::rango(Modulo_Abrir::Conexion,
                                                           QStringLiteral("mascotas"),
                                                           QStringLiteral("peso"))
                                                .y(sentido));
    } catch (const DbError &e) {
        fallo(e);
        return std::nullopt;
    }
    if (!peso)
        informar(mensajePeso);
    return peso;
}

bool Add_Mascota::numerosEspecieRaza(int &especie, int &raza) const
{
    const std::optional<int> e = ReferenciasMascota::numeroEspecie(Especie_text->currentText());
    // The breed is one of the chosen species' breeds.
    std::optional<int> r;
    if (e) {
        especie = *e;
        r = ReferenciasMascota::numeroRaza(Raza_combo->currentText(), especie);
    }
    // A change may keep the animal's own breed, whatever species it lists under.
    if (e && !r && Mascota_Actual && m_razaActual &&
        Raza_combo->currentText() == m_razaActual->second)
        r = m_razaActual->first;
    if (!e || !r) {
        informar(QStringLiteral(
            "Ha ocurrido un error, debe completar los campos de raza ó especie en el formulario"));
        return false;
    }
    raza = *r;
    return true;
}

Formulario_Registro::Campos Add_Mascota::camposFila(int especie, int raza, double peso) const
{
    return {
        {QStringLiteral("nombre"), NombreMascota->text()},
        {QStringLiteral("idrazafk"), raza},
        {QStringLiteral("idespeciefk"), especie},
        {QStringLiteral("color"), Color_T->text()},
        {QStringLiteral("sexo"), Opcion_M->isChecked() ? QStringLiteral("M") : QStringLiteral("H")},
        {QStringLiteral("peso"), peso},
        {QStringLiteral("fnacimiento"), fechaDe(FechaNacimiento)},
        {QStringLiteral("chip"), Chip_t->text()},
        {QStringLiteral("descripcion"), Descripcion_t->toPlainText()},
        {QStringLiteral("cedulafk"), CI->text()},
        {QStringLiteral("pedigri"), Pedigri_t->isChecked() ? 1 : 2},
        {QStringLiteral("foto"), rutaFotoMascota},
        {QStringLiteral("status"), QStringLiteral("activo")},
        {QStringLiteral("placa"), Text_placa->text()},
        {QStringLiteral("fecha_ingreso"), fechaDe(text_fingreso)}};
}

void Add_Mascota::aceptar()
{
    const Mensajes::Tarea tarea(QStringLiteral("Los datos no fueron guardados"));
    const QString nombreDueno = Combo2->text();
    const QString clave = CI->text();
    if (requeridosVacios()) {
        informar(mensajeRequeridos);
        return;
    }
    const std::optional<double> peso = pesoLeido();
    if (!peso)
        return;
    if (!confirmarGuardar())
        return;
    int especie = 0, raza = 0;
    if (!numerosEspecieRaza(especie, raza))
        return;
    RecordsetPtr nueva;
    if (!agregarFila(QStringLiteral("mascotas"), camposFila(especie, raza, *peso), &nueva))
        return;
    int id = 0;
    try {
        id = nueva->field(QStringLiteral("idmascota")).toInt(); // the new row stays current
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    informar(QStringLiteral("Nueva mascota agregado"));
    Limpiar();
    Bloquear();
    Combo2->setText(nombreDueno);
    CI->setText(clave);
    CI->setEnabled(true);
    Mascota_Actual = id;
    m_razaActual.reset();
}

void Add_Mascota::modificar()
{
    const Mensajes::Tarea tarea(QStringLiteral("Los datos no fueron modificados"));
    if (requeridosVacios()) {
        informar(mensajeRequeridos);
        return;
    }
    if (!Mascota_Actual)
        return; // no animal shown to change: nothing is written
    const std::optional<double> peso = pesoLeido();
    if (!peso)
        return;
    if (!confirmarModificar())
        return;
    int especie = 0, raza = 0;
    if (!numerosEspecieRaza(especie, raza))
        return;
    if (!escribirFila(QStringLiteral("mascotas"), QStringLiteral("idmascota"), *Mascota_Actual,
                      camposFila(especie, raza, *peso)))
        return;
    Limpiar();
    Bloquear();
    informar(QStringLiteral("Mascota Modificada"));
    CI->setEnabled(true);
    Mascota_Actual.reset();
    m_razaActual.reset();
}

void Add_Mascota::eliminar()
{
    const Mensajes::Tarea tarea(QStringLiteral("El registro no fue eliminado"));
    if (!Mascota_Actual) {
        sinSeleccionAviso();
        return;
    }
    if (!borrarFila(QStringLiteral("mascotas"), QStringLiteral("idmascota"), *Mascota_Actual))
        return;
    Bloquear();
    Aceptar->setEnabled(false);
    bton_modificar->setEnabled(false);
    Mascota_Actual.reset();
    m_razaActual.reset();
}
