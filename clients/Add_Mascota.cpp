/*
 * Builds the animal registry's form and handles everything on it except the writes, which are in
 * Add_Mascota_Guardado.cpp. An animal reaches the boxes in two ways: a new one starts from the
 * owner's key in CI, whose lookup unlocks the form, and a stored one comes from the search grid
 * through elegir. Both ways share Mascota_Actual, the number that a change or delete acts on, and
 * m_razaActual, that animal's own breed. The breed list depends on the species text, so the
 * species must be set before the breeds are filled.
 */
#include "Add_Mascota.h"
#include "ClientesDatos.h"

#include "Banner.h"
#include "BusquedaMascotas.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "Imagenes.h"
#include "ListaCatalogo.h"
#include "ListadoMascotas.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "ReferenciasMascota.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>

namespace {

// Accepts the main Return key and the keypad's Enter. The type test must come first, since the
// cast is valid only for key events.
bool esEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(event)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

Add_Mascota::Add_Mascota(QWidget *parent)
    : RegistroClientes(Tipo::Completo, QStringLiteral("las mascotas"), parent)
{
    setWindowTitle(QStringLiteral("....:::: Registro de Mascotas ::::...."));
    fijarTamano(9270, 6855);
    WindowRegistry::sizeIsInnerArea(*this);

    QWidget *f = crearMarcoDatos(QStringLiteral("Frame_RegMascotas"), 360, 480, 8600, 6200);
    // x is where the label starts and the box stands 80 further right: x = 10 puts the box at 90,
    // in line with the lists placed by hand at 90.
    auto linea = [&](QWidget *parent, const QString &name, const QString &label, int max, int x,
                     int y) {
        return agregarLinea(parent, name, label, max, QPoint(x + 80, y), 80);
    };
    const QColor celeste(204, 236, 255);
    auto celestes = [&celeste](QWidget *w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, celeste);
        w->setPalette(p);
    };

    auto *grupo = new QGroupBox(QStringLiteral("Propietario"), f);
    grupo->setObjectName(QStringLiteral("Frame1"));
    grupo->setGeometry(10, 5, 540, 60);
    CI = linea(grupo, QStringLiteral("CI"), QStringLiteral("CI"), 0, 8, 24);
    Cajas::limitarAColumna(CI, QStringLiteral("mascotas"), QStringLiteral("cedulafk"));
    CI->setGeometry(30, 24, 120, 22);
    celestes(CI);
    FabricaControles::etiqueta(grupo, {}, QStringLiteral("Nombre"), QPoint(160, 27));
    Combo2 = agregarLinea(grupo, QStringLiteral("Combo2"), 0);
    Combo2->setGeometry(210, 24, 130, 22);
    FabricaControles::etiqueta(grupo, {}, QStringLiteral("Apellido"), QPoint(350, 27));
    Combo3 = agregarLinea(grupo, QStringLiteral("Combo3"), 0);
    Combo3->setGeometry(400, 24, 130, 22);
    for (QLineEdit *e : {Combo2, Combo3}) {
        // The owner's names are never typed here: they come from the key's lookup, from a picked
        // animal or from the session's owner.
        e->setReadOnly(true);
        celestes(e);
    }

    NombreMascota = linea(f, QStringLiteral("NombreMascota"), QStringLiteral("Nombre"), 45, 10, 75);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Especie"), QPoint(10, 108));
    Especie_text =
        FabricaControles::listaEditable(f, QStringLiteral("Especie_text"), QRect(90, 105, 150, 22));
    Cajas::limitarAColumna(Especie_text, QStringLiteral("especies"), QStringLiteral("especie"));
    // This is ordinary edit text and not an entry of the list; llenarEspecies wipes it when the
    // box is entered.
    Especie_text->setEditText(QStringLiteral("Seleccione..."));
    FabricaControles::etiqueta(f, {}, QStringLiteral("Sexo"), QPoint(10, 138));
    Opcion_M = new QRadioButton(QStringLiteral("M"), f);
    Opcion_M->setObjectName(QStringLiteral("Opcion_M"));
    Opcion_M->move(90, 135);
    // The button is named for F but shows H, and H is also the letter stored in the sexo column.
    Opcion_F = new QRadioButton(QStringLiteral("H"), f);
    Opcion_F->setObjectName(QStringLiteral("Opcion_F"));
    Opcion_F->move(140, 135);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Raza"), QPoint(10, 168));
    Raza_combo =
        FabricaControles::listaEditable(f, QStringLiteral("Raza_combo"), QRect(90, 165, 150, 22));
    Cajas::limitarAColumna(Raza_combo, QStringLiteral("razas"), QStringLiteral("raza"));
    Raza_combo->setEditText(QStringLiteral("Seleccione..."));
    Color_T = linea(f, QStringLiteral("Color_T"), QStringLiteral("Color"), 50, 10, 195);
    Peso_t = linea(f, QStringLiteral("Peso_t"), QStringLiteral("Peso"), 0, 10, 225);
    Cajas::sinColumna(Peso_t);
    Peso_t->setGeometry(90, 225, 100, 22);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Kg."), QPoint(195, 228));
    FabricaControles::etiqueta(f, {}, QStringLiteral("F.Nacimiento"), QPoint(10, 258));
    FechaNacimiento = agregarFecha(f, QStringLiteral("FechaNacimiento"));
    FechaNacimiento->setGeometry(90, 255, 150, 22);
    Chip_t = linea(f, QStringLiteral("Chip_t"), QStringLiteral("Chip"), 50, 260, 75);
    Text_placa =
        linea(f, QStringLiteral("Text_placa"), QStringLiteral("Nº de Placa"), 50, 260, 105);
    FabricaControles::etiqueta(f, {}, QStringLiteral("Descripción"), QPoint(260, 138));
    Descripcion_t = agregarTexto(f, QStringLiteral("Descripcion_t"), 450);
    Descripcion_t->setGeometry(340, 135, 150, 50);
    Pedigri_t = new QCheckBox(QStringLiteral("Pedigree"), f);
    Pedigri_t->setObjectName(QStringLiteral("Pedigri_t"));
    Pedigri_t->move(340, 195);
    FabricaControles::etiqueta(f, {}, QStringLiteral("fecha de Ingreso"), QPoint(260, 228));
    text_fingreso = agregarFecha(f, QStringLiteral("text_fingreso"));
    text_fingreso->setGeometry(370, 225, 125, 22);
    auto *marcoFoto = new QFrame(f);
    marcoFoto->setObjectName(QStringLiteral("Picture1"));
    marcoFoto->setFrameShape(QFrame::Box);
    marcoFoto->setGeometry(500, 75, 64, 64);
    Image_foto = new QLabel(marcoFoto);
    Image_foto->setObjectName(QStringLiteral("Image_foto"));
    Image_foto->setScaledContents(true);
    Image_foto->setGeometry(1, 1, 62, 62);

    // The focus follows the record's boxes in order; the owner's names come
    // after the animal's own boxes.
    const QList<QWidget *> orden{
        CI,        NombreMascota, Especie_text,    Opcion_M,     Opcion_F,   Raza_combo,
        Color_T,   Peso_t,        FechaNacimiento, Chip_t,       Text_placa, Descripcion_t,
        Pedigri_t, Combo2,        Combo3,          text_fingreso};
    // Each call links one box to the next, so the pairs must run in list order: the 16 boxes give
    // 15 links, the first from CI to NombreMascota.
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));

    using R = Boton_Imagen::Relieve;
    crearComandos(f,
                  {"Nueva Mascota", "Guardar Mascota", "Modificar Mascota", "Eliminar Mascota",
                   "Buscar Mascota"},
                  R::SinDobleClic, R::SinDobleClic,
                  {{{"Image8", "Imprimir Recipe", R::Ninguno, QStyle::SP_DialogApplyButton},
                    [this] { imprimirListado(); }},
                   {{"Image1", "Agregar Nueva Especie", R::Ninguno, QStyle::SP_FileDialogNewFolder},
                    [] { WindowRegistry::show(QStringLiteral("FrmEspecies")); }},
                   {{"Foto", "Agregar Foto", R::Completo, QStyle::SP_DialogOpenButton},
                    [this] { elegirFoto(); }}},
                  330, 50, 55);

    crearMarcoBusqueda(QStringLiteral("FrameReja"), QStringLiteral("Atras"), 360, 6960, 8600, 5800);
    // The lookup's result is used unchecked, so this name must stay equal to the one given to
    // crearMarcoBusqueda just above.
    findChild<Boton_Imagen *>(QStringLiteral("Atras"))->setRelieve(R::Completo);
    BuscarPor->addItems({QStringLiteral("Cédula Propietario"),
                         QStringLiteral("Apellido Propietario"), QStringLiteral("Nombre Mascota"),
                         QStringLiteral("Chip"), QStringLiteral("Nombre Propietario"),
                         QStringLiteral("Raza")});
    BuscarPor->setCurrentIndex(0);

    crearBanner(QStringLiteral("Reg_Mascota"), QStringLiteral("reg_mascota.swf"))
        ->setGeometry(0, 0, 600, 30);

    // These three boxes are the ones eventFilter treats specially; a box added there must be
    // registered here too.
    CI->installEventFilter(this);
    Peso_t->installEventFilter(this);
    Especie_text->installEventFilter(this);
    EntradaFoco::seguir();
    // activated fires when the user chooses an entry, not when code sets the text. That is why
    // elegir, which sets the species itself, has to fill the breeds on its own.
    connect(Especie_text, &QComboBox::activated, this, [this] {
        llenarRazas();
        ofrecerRazaActual();
    });

    // The layout's state: the owner's key and the search take input.
    Bloquear();
    // Must follow Bloquear, which would disable these boxes again. The rest stays locked until
    // DesBloquear runs, for instance when an active owner is found.
    for (QWidget *w : std::initializer_list<QWidget *>{CI, Palabra, BuscarPor, Combo2, Combo3})
        w->setEnabled(true);
    Aceptar->setEnabled(false);
    bton_modificar->setEnabled(false);

    // Opening: the animals and their owners, long lists, are read one at a
    // time by key; the species and breeds the lists offer are read again
    // when first offered, so that those added on another workstation since
    // are among them.
    ClientesDatos::releerEspecies();
    ClientesDatos::releerRazas();
    FechaNacimiento->setDate(QDate::currentDate());
    colocar(true);
    Module_variable &s = sesion();
    // An owner left in the session opens the form already unlocked and filled in. Setting CI's
    // text runs no lookup, so the names are copied along with the key.
    if (!s.Nombre_Propietario.isEmpty()) {
        DesBloquear();
        Combo2->setEnabled(true);
        Combo3->setEnabled(true);
        Combo2->setText(s.Nombre_Propietario);
        Combo3->setText(s.Apellido_Propietario);
        CI->setText(s.Cedula_Propietario);
    }
    // The owner is handed over once: without clearing these shared values, the next opening would
    // start with the same owner again.
    s.Nombre_Propietario.clear();
    s.Apellido_Propietario.clear();
    s.Cedula_Propietario.clear();
    text_fingreso->setDate(QDate::currentDate());
}

QString Add_Mascota::filtroFotos()
{
    return Imagenes::filtro();
}

// ---- public methods ---------------------------------------------------------

void Add_Mascota::Limpiar()
{
    Formulario_Registro::Limpiar(); // text boxes (the search word first), then the lists
    Pedigri_t->setChecked(false);
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted for a moment; otherwise the last animal's sex would stay marked.
    for (QRadioButton *o : {Opcion_M, Opcion_F}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // The path goes with the picture because it is what a save stores in foto; left behind, it
    // would be written to the next animal. Mascota_Actual is not touched here: callers decide
    // whether an animal stays current.
    rutaFotoMascota.clear();
    Image_foto->clear();
}

// Leaves the save and modify buttons alone; callers that need them off disable them separately.
void Add_Mascota::Bloquear()
{
    for (QWidget *w : cajasTexto())
        w->setEnabled(false);
    for (QComboBox *c : listas())
        c->setEnabled(false);
    FechaNacimiento->setEnabled(false);
}

// Also enables Aceptar, so a caller showing a stored animal must disable that button after this
// call, as elegir does.
void Add_Mascota::DesBloquear()
{
    for (QWidget *w : cajasTexto())
        w->setEnabled(true);
    for (QComboBox *c : listas())
        c->setEnabled(true);
    FechaNacimiento->setEnabled(true);
    Aceptar->setEnabled(true);
}

bool Add_Mascota::muestraFoto() const
{
    // Asks the label and not the path, since a path may be set while its file cannot be read.
    return !Image_foto->pixmap().isNull();
}

// ---- events -----------------------------------------------------------------

bool Add_Mascota::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == CI) {
        // The owner's key by the one rule of every window ("v-7 77" is V-777).
        if (esEnter(event)) {
            // The key is rewritten before the lookup because buscarPropietario reads it back from
            // the box. Leaving the box only rewrites it: the owner is looked up on Enter alone.
            CI->setText(Cajas::claveCliente(CI->text()));
            buscarPropietario();
        } else if (event->type() == QEvent::FocusOut) {
            CI->setText(Cajas::claveCliente(CI->text()));
        }
    } else if (watched == Peso_t) {
        // Turns a typed "12.5" into "12,5", the decimal comma the weight's error message asks for.
        if (esEnter(event) || event->type() == QEvent::FocusOut)
            Peso_t->setText(Peso_t->text().replace('.', ','));
    } else if (watched == Especie_text && event->type() == QEvent::FocusIn &&
               EntradaFoco::entra(Especie_text, event)) {
        // Refills on entering the box, which also drops the species shown until one is chosen
        // again.
        llenarEspecies();
    }
    // Handled events still go on to the base class, so Enter and focus changes keep their usual
    // effect there.
    return Formulario_Registro::eventFilter(watched, event);
} catch (const DbError &e) {
    // A failed lookup or list read must not leave the filter as an exception, as Qt's event
    // delivery does not support that. It is shown here and the event stops.
    Mensajes::mostrarError(e);
    return true;
}

void Add_Mascota::closeEvent(QCloseEvent *event)
{
    Formulario_Registro::closeEvent(event);
}

void Add_Mascota::buscarPropietario()
{
    // The two results are independent: the names are cleared when otroVisto is set, even if no
    // active owner follows. Without an active owner the method stops there and does not unlock the
    // form.
    const ReferenciasMascota::BusquedaDueno b = ReferenciasMascota::duenoActivo(CI->text());
    if (b.otroVisto) {
        Combo2->clear();
        Combo3->clear();
    }
    if (!b.activo)
        return;
    Combo2->setText(b.activo->nombre);
    Combo3->setText(b.activo->apellido);
    DesBloquear();
    NombreMascota->setFocus();
}

void Add_Mascota::llenarEspecies()
{
    // Cleared before the names are checked, so an empty catalogue leaves an empty list and not the
    // old one.
    Especie_text->clear();
    const QStringList nombres = ListaCatalogo::especies.nombres();
    if (nombres.isEmpty())
        return;
    for (const QString &n : nombres)
        Especie_text->addItem(n);
    // Adding the first entry to an empty combo box selects it. Without this reset the first
    // species would look chosen although nobody picked it.
    Especie_text->setCurrentIndex(-1);
    Especie_text->setEditText(QString());
}

void Add_Mascota::llenarRazas()
{
    Raza_combo->clear();
    const std::optional<QStringList> nombres =
        ReferenciasMascota::razasDe(Especie_text->currentText());
    // No value leaves the list cleared. An empty list of names also offers nothing, but goes on to
    // reset the selection and the text.
    if (!nombres)
        return;
    for (const QString &n : *nombres)
        Raza_combo->addItem(n);
    Raza_combo->setCurrentIndex(-1);
    Raza_combo->setEditText(QString());
}

// Call after llenarRazas, which clears the list and would remove the added entry. The search
// beforehand avoids offering the breed twice when the species already lists it.
void Add_Mascota::ofrecerRazaActual()
{
    // The shown animal keeps its own breed on offer, even one that lists
    // under no species.
    if (Mascota_Actual && m_razaActual &&
        Raza_combo->findText(m_razaActual->second, Qt::MatchExactly) < 0)
        Raza_combo->addItem(m_razaActual->second);
}

void Add_Mascota::mostrarFoto()
{
    // Three outcomes: an empty path clears the picture, a readable image replaces it, and an
    // unreadable one changes nothing.
    const QImage imagen = Imagenes::leer(rutaFotoMascota);
    // A file that cannot be shown leaves the picture area as it was.
    if (rutaFotoMascota.isEmpty())
        Image_foto->clear();
    else if (!imagen.isNull())
        Image_foto->setPixmap(QPixmap::fromImage(imagen));
}

void Add_Mascota::elegirFoto()
{
    const QString ruta = Mensajes::AbrirImagen();
    if (ruta.isEmpty())
        return; // cancelled: nothing changes
    // Only the path is kept; it reaches the table when the animal is next saved.
    rutaFotoMascota = ruta;
    mostrarFoto();
}

void Add_Mascota::nuevo()
{
    Limpiar();
    CI->setEnabled(true);
    DesBloquear();
    // A new animal is never written over the one picked before.
    bton_modificar->setEnabled(false);
    // With no current animal, modificar and eliminar write nothing. Dropping the breed as well
    // keeps the earlier animal's breed from being accepted under another species.
    Mascota_Actual.reset();
    m_razaActual.reset();
    CI->setFocus();
}

void Add_Mascota::cancelar()
{
    Limpiar();
    CI->setEnabled(true);
}

// ---- search and list --------------------------------------------------------

void Add_Mascota::buscar()
{
    entrarBusqueda();
    // Bloquear, which runs after a save or a delete, disables the text boxes and the lists, so the
    // search's own two are enabled again here.
    BuscarPor->setEnabled(true);
    Palabra->setEnabled(true);
}

void Add_Mascota::listar(ModeloPaginas &modelo) const
{
    BusquedaMascotas::ultimas(modelo);
}

void Add_Mascota::buscar(ModeloPaginas &modelo, const QString &campo, const QString &word) const
{
    BusquedaMascotas::porCampo(modelo, campo, word);
}

void Add_Mascota::elegir(const QVariant &clave)
{
    // A key that is no number ends the pick before anything is read or changed.
    bool ok = false;
    const int id = clave.toInt(&ok);
    if (!ok)
        return;
    // The animal is read by its number alone (the grid's handler shows a
    // failure to read it).
    const RecordsetPtr fila = leerFila(QStringLiteral("mascotas"), QStringLiteral("idmascota"), id);
    if (!fila)
        return;
    Recordset &r = *fila;
    try {
        auto campo = [&r](const char *c) { return r.field(QString::fromLatin1(c)); };
        // All fields and the names they refer to are read before Limpiar, so a failure among these
        // reads leaves the boxes' contents untouched.
        const QVariant nombre = campo("nombre"), idraza = campo("idrazafk"),
                       idespecie = campo("idespeciefk"), color = campo("color"),
                       sexo = campo("sexo"), peso = campo("peso"), fnac = campo("fnacimiento"),
                       chip = campo("chip"), descripcion = campo("descripcion"),
                       cedula = campo("cedulafk"), pedigri = campo("pedigri"), foto = campo("foto"),
                       placa = campo("placa"), fingreso = campo("fecha_ingreso");
        const QString raza = ListaCatalogo::razas.nombre(idraza);
        const QString especie = ListaCatalogo::especies.nombre(idespecie);
        // An owner who is not found does not stop the pick: the key is still shown, with both
        // names empty.
        const std::optional<ReferenciasMascota::Dueno> dueno = ReferenciasMascota::dueno(cedula);
        const QString nombreDueno = dueno ? dueno->nombre : QString();
        const QString apellidoDueno = dueno ? dueno->apellido : QString();

        Limpiar();
        DesBloquear();
        NombreMascota->setText(nombre.toString());
        CI->setText(cedula.toString());
        Raza_combo->setEditText(raza);
        Especie_text->setEditText(especie);
        Color_T->setText(color.toString());
        // A null weight shows as an empty box and not as 0.
        Peso_t->setText(peso.isNull() ? QString() : Conversiones::general(peso.toDouble()));
        ponerFecha(FechaNacimiento, fnac);
        Chip_t->setText(chip.toString());
        Descripcion_t->setPlainText(descripcion.toString());
        Combo2->setText(nombreDueno);
        Combo3->setText(apellidoDueno);
        Text_placa->setText(placa.toString());
        ponerFecha(text_fingreso, fingreso);
        // Whatever is not "M", null included, checks Opcion_F, and saving a change then stores H.
        if (sexo.toString() == QStringLiteral("M"))
            Opcion_M->setChecked(true);
        else
            Opcion_F->setChecked(true);
        // Saves write 1 for a pedigree and 2 for none, so the test is for 1 and not for any
        // non-zero value; null counts as none.
        Pedigri_t->setChecked(pedigri.toInt() == 1);
        rutaFotoMascota = foto.toString();
        // Reset first, so that an animal with no breed, or with a breed number that gives no name,
        // does not inherit the breed of the one shown before.
        m_razaActual.reset();
        if (!idraza.isNull() && !raza.isEmpty())
            m_razaActual = {idraza.toInt(), raza};
    } catch (const DbError &) {
        // A row the boxes cannot take abandons the pick without a word; the
        // boxes keep what they received.
        Mascota_Actual.reset();
        m_razaActual.reset();
        return;
    }
    // Reached only when every box has been filled; a failed pick returns earlier and stays in the
    // search.
    salirBusqueda();
    bton_modificar->setEnabled(true);
    // DesBloquear has just enabled this button; left on, it would store the shown animal a second
    // time as a new one.
    Aceptar->setEnabled(false);
    // Must be set before ofrecerRazaActual, which adds the breed only when there is a current
    // animal.
    Mascota_Actual = id;
    // llenarRazas empties the breed's text along with the list, so the text is kept here and put
    // back once the list is ready.
    const QString raza = Raza_combo->currentText();
    llenarRazas();
    ofrecerRazaActual();
    Raza_combo->setEditText(raza);
    mostrarFoto();
}

void Add_Mascota::imprimirListado()
{
    // The list's viewer reads the server itself, a page at a time: only
    // whether it has an animal to show is asked here.
    try {
        if (!ListadoMascotas::hayMascotas()) {
            Mensajes::MsgBox(QStringLiteral("No se encontro Ningun registro"),
                             Mensajes::vbInformation, QStringLiteral(" Busqueda "));
            return;
        }
    } catch (const DbError &e) {
        // A failed check is reported and ends here, so the viewer opens only once an animal is
        // known to exist.
        fallo(e);
        return;
    }
    WindowRegistry::show(QStringLiteral("RPT_Mascotas"));
}
