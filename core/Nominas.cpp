/*
 * Builds the form that lists, searches, adds, changes and deletes users, and hands each read and
 * write to UsuariosDatos. Three fields carry the state between steps: Modo is 1 once elegir has
 * loaded a user and 0 otherwise, m_elegido is that user's id, and m_nivelElegido is the level as
 * it was stored. A pick in the search grid fills the boxes and sets all three; aceptar then
 * changes that row, or adds a new one when nothing is picked. A save, a deletion, Nuevo and
 * Cancelar all drop the pick, so that the next save cannot land on the earlier user.
 */
#include "Nominas.h"

#include "ModeloPaginas.h"

#include "AccessCheck.h"
#include "Banner.h"
#include "Cajas.h"
#include "Claves.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FabricaControles.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "Modulo_SoloNumeros.h"
#include "PasswordEcho.h"
#include "RecordsetModel.h"
#include "UsuariosDatos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>

namespace {

// Compared exactly with both the level in the box and the stored one. It has to stay the same text
// as the item offered in text_nivel, or the administrator rule in aceptar and eliminar no longer
// matches what is chosen.
const QString nivelAdmin = QStringLiteral("Admin");

} // namespace

Nominas::Nominas(QWidget *parent)
    : Formulario_Registro(Tipo::Completo, QStringLiteral("los usuarios"), parent)
{
    setWindowTitle(QStringLiteral("....:::: Usuarios del Sistema ::::...."));
    fijarTamano(10200, 8190);

    QWidget *f = crearMarcoDatos(QStringLiteral("Frame2"), 1200, 840, 8400, 6600);
    // x is the left edge of a column and the box starts 100 further right: column 10 puts its
    // boxes at 110 and column 290 at 390. The date, address and combo boxes placed by hand below
    // use the same 110 and 390 to line up.
    auto linea = [&](const QString &name, const QString &label, int max, int x, int y) {
        return agregarLinea(f, name, label, max, QPoint(x + 100, y), 100);
    };
    // The first column from top to bottom, then the second: the tab order.
    Cedula = linea(QStringLiteral("Cedula"), QStringLiteral("C.I"), 0, 10, 10);
    Modulo_SoloNumeros::filtrar(*Cedula);
    Nombre = linea(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 45, 10, 40);
    Profesion = linea(QStringLiteral("Profesion"), QStringLiteral("Profesión"), 45, 10, 70);
    FabricaControles::etiqueta(f, {}, QStringLiteral("F.Nacimiento"), QPoint(10, 103));
    FNacimiento = agregarFecha(f, QStringLiteral("FNacimiento"));
    FNacimiento->setGeometry(110, 100, 150, 22);
    Telefono_casa =
        linea(QStringLiteral("Telefono_casa"), QStringLiteral("Teléfono Casa"), 20, 10, 130);
    Telefono_celular =
        linea(QStringLiteral("Telefono_celular"), QStringLiteral("Teléfono Celular"), 20, 10, 160);
    Email = linea(QStringLiteral("Email"), QStringLiteral("E-mail"), 45, 10, 190);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Dirección"), QPoint(10, 223));
    Direccion = agregarTexto(f, QStringLiteral("Direccion"), 450);
    Direccion->setGeometry(110, 220, 150, 50);
    Login = linea(QStringLiteral("Login"), QStringLiteral("Login"), 45, 290, 10);
    Password = linea(QStringLiteral("Password"), QStringLiteral("Password"), 20, 290, 40);
    RepPassword =
        linea(QStringLiteral("RepPassword"), QStringLiteral("Repita Password"), 20, 290, 70);
    for (QLineEdit *e : {Password, RepPassword}) {
        e->setEchoMode(QLineEdit::Password);
        showAsterisks(*e);
    }
    FabricaControles::etiqueta(f, {}, QStringLiteral("Nivel"), QPoint(290, 103));
    text_nivel = new QComboBox(f);
    text_nivel->setObjectName(QStringLiteral("text_nivel"));
    text_nivel->setEditable(true);
    Cajas::limitarAColumna(text_nivel, QStringLiteral("usuarios"), QStringLiteral("nivel"));
    // The level can be typed freely, but Enter does not add the typed text to the list of choices.
    text_nivel->setInsertPolicy(QComboBox::NoInsert);
    text_nivel->addItems(
        {QStringLiteral("Recepcion"), QStringLiteral("Medico"), QStringLiteral("Admin")});
    // Adding items to an empty combo box makes the first one current, so without this the form
    // would open with Recepcion already chosen. Combo_tipo below is emptied for the same reason.
    text_nivel->setCurrentIndex(-1);
    text_nivel->setEditText(QString());
    text_nivel->setGeometry(390, 100, 150, 22);
    Text_dato1 = linea(QStringLiteral("Text_dato1"), QStringLiteral("MSAS"), 20, 290, 130);
    Text_dato2 = linea(QStringLiteral("Text_dato2"), QStringLiteral("CMVEM"), 20, 290, 160);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Tipo"), QPoint(290, 193));
    Combo_tipo = new QComboBox(f);
    Combo_tipo->setObjectName(QStringLiteral("Combo_tipo"));
    Combo_tipo->setEditable(true);
    Combo_tipo->setInsertPolicy(QComboBox::NoInsert);
    Combo_tipo->addItems(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("FIJO")});
    Combo_tipo->setCurrentIndex(-1);
    Combo_tipo->setEditText(QString());
    Combo_tipo->setGeometry(390, 190, 150, 22);
    Text_PF = linea(QStringLiteral("Text_PF"), QStringLiteral("% Fijo"), 20, 290, 220);
    // These four start hidden: the first three appear with the level Medico, and Text_PF with the
    // type FIJO. Hiding does not empty them, and camposFila stores their text whether they are
    // shown or not.
    for (QWidget *w : std::initializer_list<QWidget *>{Text_dato1, Text_dato2, Combo_tipo, Text_PF})
        w->hide(); // the captions stay

    // Only choosing an item shows or hides the further boxes.
    connect(text_nivel, &QComboBox::activated, this, [this] {
        const bool medico = text_nivel->currentText() == QStringLiteral("Medico");
        Text_dato1->setVisible(medico);
        Text_dato2->setVisible(medico);
        Combo_tipo->setVisible(medico);
    });
    connect(Combo_tipo, &QComboBox::activated, this,
            [this] { Text_PF->setVisible(Combo_tipo->currentText() == QStringLiteral("FIJO")); });

    using R = Boton_Imagen::Relieve;
    // One button of the row: the object name by which it is looked up again when its click is
    // connected, and the style's standard icon.
    struct DefBoton
    {
        const char *name;
        QStyle::StandardPixmap icon;
    };
    const DefBoton botones[] = {
        {"Nuevo", QStyle::SP_FileIcon},
        {"Aceptar", QStyle::SP_DialogSaveButton},
        {"Cancelar", QStyle::SP_DialogCancelButton},
        {"Eliminar", QStyle::SP_TrashIcon},
        {"Buscar", QStyle::SP_FileDialogContentsView},
        {"Salir", QStyle::SP_DialogCloseButton},
    };
    // The buttons are 52 wide and start every 60, which leaves a gap of 8: they stand at 10, 70,
    // 130, 190, 250 and 310, in the order of the table.
    int x = 10;
    for (const DefBoton &d : botones) {
        crearBoton(f, QString::fromLatin1(d.name), QString(), R::Completo,
                   style()->standardIcon(d.icon))
            ->setGeometry(x, 340, 52, 48);
        x += 60;
    }
    // Finds the button by its object name, so the names passed below must be spelled as in the
    // table and the buttons must exist by now. A name that finds nothing gives a null sender, and
    // Qt then only logs a warning and connects nothing.
    auto on = [this](const char *name, auto fn) {
        connect(findChild<Boton_Imagen *>(QString::fromLatin1(name)), &Boton_Imagen::clicked, this,
                fn);
    };
    on("Nuevo", [this] { nuevo(); });
    on("Aceptar", [this] { aceptar(); });
    on("Cancelar", [this] { cancelar(); });
    on("Eliminar", [this] { eliminar(); });
    on("Buscar", [this] { entrarBusqueda(); });
    on("Salir", [this] { cerrarVentana(); });

    crearMarcoBusqueda(QStringLiteral("FrameReja"), QStringLiteral("Atras"), 960, 7800, 8640, 6000);
    // buscar compares the chosen text with "Cédula", accent included, and takes anything else as a
    // search by name; a change of wording here has to be made there too.
    BuscarPor->addItems({QStringLiteral("Cédula"), QStringLiteral("Nombre")});
    BuscarPor->setCurrentIndex(0);
    // The id column has to be in the model, since columnaClaveGrid names it as the key of a row,
    // but it is of no use to the reader. It is hidden again after each reset because each list or
    // search loads the model anew.
    connect(m_modelo, &QAbstractItemModel::modelReset, this,
            [this] { RejaConsulta->setColumnHidden(UsuariosDatos::columnaId, true); });

    crearBanner(QStringLiteral("Flash_Nomina"), QStringLiteral("nomina.swf"))
        ->setGeometry(0, 0, 680, 50);

    // The layout's state: the record locked, the search word open.
    Bloquear();
    Palabra->setEnabled(true);

    // Opening: the users' recordset is used as the login left it.
    colocar(true);
    FNacimiento->setDate(QDate::currentDate());
}

std::optional<qint64> Nominas::numeroCedula(const QString &text)
{
    // The number the box begins with ("12-345" is 12, as the clinic writes
    // it); none when it begins with none or with more than 18 digits, which
    // used to be stored as 0.
    qsizetype n = 0;
    // isDigit also accepts the digits of other scripts, so the test below 128 keeps to 0-9.
    while (n < text.size() && text.at(n).isDigit() && text.at(n).unicode() < 128)
        ++n;
    bool cabe = false;
    const qint64 v = text.left(n).toLongLong(&cabe);
    // A number of 20 digits does not fit and leaves cabe false; one of 19 may still fit a qint64,
    // so the limit is checked apart. It is the value that counts, not the length: "0012" gives 12,
    // and a leading zero before 18 digits does no harm.
    if (n == 0 || !cabe || v > 999'999'999'999'999'999)
        return std::nullopt;
    return v;
}

// Empties only what is seen. Modo and m_elegido are left to the callers: nuevo, cancelar and
// aceptar reset them right after, as otherwise a save from the emptied form would overwrite the
// user picked before. The date goes back to today, because a date box has no empty state of its
// own.
void Nominas::Limpiar()
{
    for (QWidget *w : cajasTexto())
        ponerTexto(w, QString());
    FNacimiento->setDate(QDate::currentDate());
    text_nivel->setEditText(QString());
    Combo_tipo->setEditText(QString());
}

void Nominas::Bloquear()
{
    for (QWidget *w : cajasTexto())
        w->setEnabled(false);
    // The date and the two combo boxes are not among cajasTexto and are named one by one. Another
    // input of that kind has to be added here and in DesBloquear, or it stays open while the rest
    // is locked.
    for (QWidget *w : std::initializer_list<QWidget *>{FNacimiento, text_nivel, Combo_tipo})
        w->setEnabled(false);
}

void Nominas::DesBloquear()
{
    for (QWidget *w : cajasTexto())
        w->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{FNacimiento, text_nivel, Combo_tipo})
        w->setEnabled(true);
}

// Starts an empty record. m_nivelElegido keeps its old value, which does no harm because it is
// read only while Modo is 1.
void Nominas::nuevo()
{
    Limpiar();
    Modo = 0;
    m_elegido.reset();
    DesBloquear();
}

// Gives up the pick without writing anything; after it eliminar refuses, and aceptar would add a
// new user.
void Nominas::cancelar()
{
    Limpiar();
    Modo = 0;
    m_elegido.reset();
    for (QWidget *w : cajasTexto())
        w->setEnabled(true);
}

bool Nominas::duplicado(qint64 cedula, const QString &login) const
{
    // The user being changed does not count.
    return UsuariosDatos::duplicado(cedula, login, m_elegido);
}

// The row as column names and values, with the texts stored just as they stand in the boxes. clave
// must already be the hash made by Claves::cifrar, never the typed password. The id is not among
// the fields: escribir gets it separately.
Formulario_Registro::Campos Nominas::camposFila(qint64 cedula, double pfijo,
                                                const QString &clave) const
{
    return {{QStringLiteral("login"), Login->text()},
            {QStringLiteral("clave"), clave},
            {QStringLiteral("cedula"), cedula},
            {QStringLiteral("nombre_usuario"), Nombre->text()},
            {QStringLiteral("profesion"), Profesion->text()},
            {QStringLiteral("fnacimiento"), fechaDe(FNacimiento)},
            {QStringLiteral("tlfcasa"), Telefono_casa->text()},
            {QStringLiteral("tlfcel"), Telefono_celular->text()},
            {QStringLiteral("email"), Email->text()},
            {QStringLiteral("direccion"), Direccion->toPlainText()},
            {QStringLiteral("nivel"), text_nivel->currentText()},
            {QStringLiteral("dato1"), Text_dato1->text()},
            {QStringLiteral("dato2"), Text_dato2->text()},
            {QStringLiteral("tipo"), Combo_tipo->currentText()},
            {QStringLiteral("pfijo"), pfijo}};
}

// Checks first, then asks, then hashes and writes. Each check that fails returns before anything
// is stored and leaves Modo and m_elegido alone, so the user can correct the box and press the
// button again.
void Nominas::aceptar()
{
    // The password is required for a change too. elegir leaves both password boxes empty, so it
    // has to be typed anew each time a user is changed, and it is hashed again.
    if (Cedula->text().isEmpty() || Nombre->text().isEmpty() || Profesion->text().isEmpty() ||
        Direccion->toPlainText().isEmpty() || Login->text().isEmpty() ||
        Password->text().isEmpty()) {
        informar(QStringLiteral(
            "Ha ocurrido un error, debe completar al menos los campo: CI, Nombre, Profesion, "
            "Direccion, Login, Password, para poder guardar un usuario del sistema"));
        return;
    }
    // The box is read by its leading digits, so "12-345" is stored as 12 and "V-12" is refused
    // here.
    const std::optional<qint64> ci = numeroCedula(Cedula->text());
    if (!ci) {
        informar(QStringLiteral(
            "Ha ocurrido un error, la CI debe empezar por un número de hasta 18 cifras"));
        return;
    }
    const qint64 cedula = *ci;
    // As typed, decimal comma: "0,5" is a half, an empty box 0. A commission
    // is a percentage of what was billed: from 0 to 100, one number ("12%",
    // "5,5,5" and "1e2" are none), that the column holds.
    std::optional<double> fijo;
    try {
        Esquema::Rango porCiento;
        porCiento.minimo = 0;
        porCiento.maximo = 100;
        fijo = Cajas::numeroAdmitido(Text_PF->text(), Esquema::rango(Modulo_Abrir::Conexion,
                                                                     QStringLiteral("usuarios"),
                                                                     QStringLiteral("pfijo"))
                                                          .y(porCiento));
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (!fijo) {
        informar(QStringLiteral(
            "Ha ocurrido un error, el % Fijo debe ser un número de 0 a 100, con coma decimal "
            "(por ejemplo 12,5)"));
        return;
    }
    const double pfijo = *fijo;
    // What is typed is masked, so nobody can see which of the two is wrong; both are emptied and
    // typed again.
    if (RepPassword->text() != Password->text()) {
        informar(QStringLiteral("Ha ocurrido un error, Repita el Password correctamente"));
        Password->clear();
        RepPassword->clear();
        return;
    }
    // Only an administrator makes or changes an administrator.
    const bool tocaAdmin =
        text_nivel->currentText() == nivelAdmin || (Modo == 1 && m_nivelElegido == nivelAdmin);
    // Two cases need the permission: giving somebody the level Admin, and changing somebody stored
    // as Admin even when the box now shows another level. The stored level counts only with Modo
    // at 1, since it may be left over from an earlier pick.
    if (tocaAdmin && !Mensajes::procede(AccessCheck::permiso(AccessCheck::Rule::OnlyAdmin)))
        return;
    // For a change m_elegido leaves the user's own row out, so keeping one's number and login is
    // no duplicate; for a new user it is empty and every row counts.
    if (duplicado(cedula, Login->text())) {
        critico(QStringLiteral(" El número de cédula o el login ya exísten en otro registro"));
        return;
    }
    // Decides the question, the write and the final message alike. It also guarantees that
    // m_elegido holds a value where the write dereferences it.
    const bool cambio = Modo == 1 && m_elegido;
    if (!(cambio ? confirmarModificar() : confirmarGuardar()))
        return;
    // Hashed only after the user has confirmed, so a refusal does not pay for it. An empty result
    // means failure and must not reach the row as a password.
    const QString clave = Claves::cifrar(Password->text());
    if (clave.isEmpty()) {
        // The hashing found no memory: nothing the database said, and nothing
        // is stored.
        Mensajes::MsgBox(QStringLiteral("La operación no se pudo completar: No hay memoria "
                                        "suficiente para cifrar la contraseña."),
                         Mensajes::vbCritical);
        return;
    }
    const Campos campos = camposFila(cedula, pfijo, clave);
    // Both branches have to return the same type for the lambda to compile; agregar returns
    // nothing, so a plain Resultado<void> follows it. When hecho gives false the boxes and the
    // pick stay as they are for another try.
    if (!hecho([&] {
            if (!cambio) {
                UsuariosDatos::agregar(campos);
                return Resultado<void>();
            }
            return UsuariosDatos::escribir(*m_elegido, campos);
        }))
        return;
    informar(cambio ? QStringLiteral("Usuario Modificado")
                    : QStringLiteral("Nuevo Usuario agregado"));
    // After a save the form is empty and locked; the next record begins with Nuevo or with a pick
    // from the search.
    Limpiar();
    Modo = 0;
    m_elegido.reset();
    Bloquear();
}

// Deletes by the picked id and not by the number in the box, so editing the box after the pick
// does not turn the deletion to another user.
void Nominas::eliminar()
{
    if (Modo != 1 || !m_elegido || Cedula->text().isEmpty()) {
        sinSeleccionAviso();
        return;
    }
    // Goes by the level stored when the user was picked, as text_nivel can be edited before the
    // button is pressed.
    if (m_nivelElegido == nivelAdmin &&
        !Mensajes::procede(AccessCheck::permiso(AccessCheck::Rule::OnlyAdmin)))
        return;
    if (!borrado([&] { return UsuariosDatos::borrar(*m_elegido); }))
        return;
    Bloquear();
    Modo = 0;
    m_elegido.reset();
}

void Nominas::listar(ModeloPaginas &modelo) const
{
    UsuariosDatos::listado(modelo);
}

// elegir takes its key as a user id, so this must be the id column, the one the constructor hides.
int Nominas::columnaClaveGrid() const
{
    return UsuariosDatos::columnaId;
}

void Nominas::buscar(ModeloPaginas &modelo, const QString &campo, const QString &word) const
{
    UsuariosDatos::busqueda(modelo,
                            campo == QStringLiteral("Cédula") ? UsuariosDatos::BuscarPor::Cedula
                                                              : UsuariosDatos::BuscarPor::Nombre,
                            word);
}

void Nominas::elegir(const QVariant &clave)
{
    // A null key would turn into 0 and be looked up as an id, so it is stopped first. With no key
    // or no such user the method returns with the boxes, the pick and Modo untouched.
    const std::optional<UsuariosDatos::Usuario> u =
        clave.isNull() ? std::nullopt : UsuariosDatos::usuario(clave.toLongLong());
    if (!u)
        return;
    Login->setText(textoCampo(u->login));
    Cedula->setText(textoCampo(u->cedula));
    Nombre->setText(textoCampo(u->nombre));
    Profesion->setText(textoCampo(u->profesion));
    ponerFecha(FNacimiento, u->fnacimiento);
    Telefono_casa->setText(textoCampo(u->tlfcasa));
    Telefono_celular->setText(textoCampo(u->tlfcel));
    Email->setText(textoCampo(u->email));
    Direccion->setPlainText(textoCampo(u->direccion));
    // Sets the text without choosing an item, so a stored level that is not on the list is shown
    // too. It does not send activated either: loading a user neither shows nor hides the boxes
    // that depend on the level and the type.
    text_nivel->setEditText(textoCampo(u->nivel));
    Text_dato1->setText(textoCampo(u->dato1));
    Text_dato2->setText(textoCampo(u->dato2));
    Combo_tipo->setEditText(textoCampo(u->tipo));
    // A null percentage gives an empty box; converted directly it would read as 0.
    Text_PF->setText(u->pfijo.isNull() ? QString() : Conversiones::general(u->pfijo.toDouble()));
    // The stored hash is never shown.
    Password->clear();
    RepPassword->clear();
    // Taken from the record just read, together with its level, before Modo becomes 1: aceptar and
    // eliminar rely on the three belonging to the same user.
    m_elegido = u->id;
    m_nivelElegido = textoCampo(u->nivel);
    salirBusqueda();
    Modo = 1;
    DesBloquear();
}
