// Every window of the system, opened as the program opens it in a main window
// of 1024 x 720 (and of 1366 x 900): reachable whole, every control inside it
// or within its scroll bars' reach, its buttons saying what they do in
// captions they hold whole and pictures of one size, its frames covering what
// lies beneath them, its boxes no longer than their columns, its grids
// writing numbers as the clinic does.
#include "Boton_Imagen.h"
#include "Cajas.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "TestMain.h"
#include "Ventanas.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>

using namespace Modulo_Abrir;

namespace {

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The windows that are not opened from the main window.
const QStringList sinAbrir{"frmSplash", "Form_Login", "MDI_ppal"};

// Shows every page of every tab set in turn (nested ones too) and calls
// `mirar` on each.
void recorrerPestanas(QWidget *w, const std::function<void()> &mirar)
{
    mirar();
    for (QTabWidget *t : w->findChildren<QTabWidget *>()) {
        const int antes = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            settle();
            mirar();
        }
        t->setCurrentIndex(antes);
    }
}

// A frame of the window: a plain frame or a group box that holds controls
// (a tab's page is shown by its tab, not over other controls).
bool esMarco(const QWidget *w)
{
    if (qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QLabel *>(w) ||
        qobject_cast<const QStackedWidget *>(w->parentWidget()))
        return false;
    if (!qobject_cast<const QGroupBox *>(w) && !qobject_cast<const QFrame *>(w))
        return false;
    for (const QObject *o : w->children())
        if (o->isWidgetType())
            return true;
    return false;
}

// The visible controls of the same parent that lie beneath the frame and
// under part of it.
bool cubreAlgo(const QWidget *marco)
{
    const QWidget *p = marco->parentWidget();
    for (const QObject *o : p->children()) {
        if (o == marco)
            break; // those after it are above it
        auto *c = qobject_cast<const QWidget *>(o);
        if (c && !c->isWindow() && c->isVisible() && c->geometry().intersects(marco->geometry()))
            return true;
    }
    return false;
}

// A name of the code, not a word of the language: "Image5", "guardar_lab",
// "btnAdelante". A caption may be the same word as its button's name
// ("Salir", "Nuevo").
bool esIdentificador(const QString &nombre)
{
    for (qsizetype i = 0; i < nombre.size(); ++i) {
        const QChar c = nombre.at(i);
        if (c.isDigit() || c == u'_' || (i > 0 && c.isUpper()))
            return true;
    }
    return false;
}

// A control a person uses or reads: not a container, not a part of another
// control (a list's edit field, a tab bar's arrows), not a pop-up.
bool esControl(const QWidget *c)
{
    if (c->isWindow() || c->objectName().startsWith("qt_"))
        return false;
    for (const QWidget *p = c->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QTabBar *>(p) || qobject_cast<const QAbstractItemView *>(p))
            return false;
    return qobject_cast<const QAbstractButton *>(c) || qobject_cast<const QLineEdit *>(c) ||
           qobject_cast<const QComboBox *>(c) || qobject_cast<const QAbstractSpinBox *>(c) ||
           qobject_cast<const QAbstractScrollArea *>(c);
}

QString describir(const QWidget *c)
{
    QString n = c->objectName();
    if (n.isEmpty())
        n = QString::fromLatin1(c->metaObject()->className());
    if (auto *b = qobject_cast<const QAbstractButton *>(c); b && !b->text().isEmpty())
        n += " \"" + b->text() + "\"";
    return n;
}

// What of the control the window cannot show: the first frame (or the window
// itself) that cuts it, as "name at x,y w x h in frame w x h"; empty when it
// lies whole inside every frame around it. A control inside a scroll area's
// view is reached by that area's scroll bars: the area stands for it.
QString cortado(const QWidget *c, const QWidget *w)
{
    for (const QWidget *p = c->parentWidget(); p && p != w; p = p->parentWidget())
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
            area && area->viewport() == p)
            c = area;
    QRect r = c->rect();
    for (const QWidget *x = c; x != w; x = x->parentWidget()) {
        r.translate(x->pos());
        const QWidget *p = x->parentWidget();
        if (!p->rect().contains(r))
            return QString("%1 at %2,%3 %4x%5 in %6 %7x%8")
                .arg(describir(c))
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(p == w ? QString("the window") : describir(p))
                .arg(p->width())
                .arg(p->height());
    }
    return QString();
}

// The characters the column a box is bound to holds (Cajas::limitarAColumna),
// none for a box bound to none.
std::optional<int> columna(const QWidget *c)
{
    if (const QVariant n = c->property("dovrana_largo_columna"); n.isValid())
        return n.toInt();
    return std::nullopt;
}

// A box a person types into whose text a column takes, and the characters
// it takes: 0 for no limit. Not one that holds a number only, a list that
// takes only its own entries, a password, nor a box whose text goes to no
// column (a word searched for, a message).
std::optional<int> tope(const QWidget *c)
{
    if (Cajas::esSinColumna(c) || c->property("dovrana_solo_seleccion").toBool())
        return std::nullopt;
    const QLineEdit *linea = qobject_cast<const QLineEdit *>(c);
    if (auto *lista = qobject_cast<const QComboBox *>(c)) {
        if (!lista->isEditable())
            return std::nullopt;
        linea = lista->lineEdit();
    } else if (linea && !esControl(linea)) {
        return std::nullopt;
    }
    if (linea && (linea->validator() || linea->echoMode() != QLineEdit::Normal))
        return std::nullopt;
    if (linea) {
        if (linea->isReadOnly())
            return std::nullopt;
        // A single-line box takes at most 32767 characters, a long text column more.
        const bool sinLimite =
            linea->maxLength() == 32767 && columna(c).value_or(0) < linea->maxLength();
        return sinLimite ? 0 : linea->maxLength();
    }
    if (auto *texto = qobject_cast<const QPlainTextEdit *>(c)) {
        if (texto->isReadOnly())
            return std::nullopt;
        return texto->property("dovrana_limite").toInt();
    }
    return std::nullopt;
}

// The button's caption does not fit in it: its widest line and its picture
// are wider than what the button shows of them.
bool captionCortada(const QAbstractButton *b)
{
    QString t = b->text();
    if (t.isEmpty())
        return false;
    t.remove(QRegularExpression("&(?!&)"));
    int ancho = 0;
    for (const QString &linea : t.split('\n'))
        ancho = std::max(ancho, b->fontMetrics().horizontalAdvance(linea));
    const int icono = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    if (auto *p = qobject_cast<const QPushButton *>(b)) {
        QStyleOptionButton o;
        o.initFrom(p);
        o.text = p->text();
        o.icon = p->icon();
        o.iconSize = p->iconSize();
        const QRect dentro = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p);
        return ancho + icono > dentro.width();
    }
    if (auto *t = qobject_cast<const QToolButton *>(b)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !b->icon().isNull())
            return false;
        const bool alLado = t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
        return ancho + (alLado ? icono : 0) > t->width() - 6;
    }
    if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) {
        const int marca = b->style()->pixelMetric(qobject_cast<const QCheckBox *>(b)
                                                      ? QStyle::PM_IndicatorWidth
                                                      : QStyle::PM_ExclusiveIndicatorWidth,
                                                  nullptr, b);
        return marca + 4 + icono + ancho > b->width();
    }
    // A picture with its caption under it, on one line; a caption alone
    // breaks between its words.
    const QRect area = b->rect().adjusted(2, 2, -2, -2);
    if (!b->icon().isNull())
        return ancho > area.width();
    const QRect escrito =
        b->fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, t);
    return escrito.width() > area.width() || escrito.height() > area.height();
}

// The list shows none of its entries cut; or, where the window has no room for them, tells the
// one it shows in its tooltip when it cuts it.
bool listaEstrecha(const QComboBox *c)
{
    if (c->count() == 0)
        return false;
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    const int campo = c->style()
                          ->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c)
                          .width();
    const auto cabe = [&](const QString &t) {
        return c->fontMetrics().horizontalAdvance(t) <= campo;
    };
    if (Cajas::esEntradaEnAyuda(c))
        return !cabe(c->currentText()) && c->toolTip() != c->currentText();
    for (int i = 0; i < c->count(); ++i)
        if (!cabe(c->itemText(i)))
            return true;
    return false;
}

// The list as a person opens it, its arrow clicked (the focus enters it first, and a list built
// on entering fills then): its pop-up is as wide as its box, or as its longest entry when that
// is wider, so every entry shows whole; closed with Escape. Empty: nothing cut; else the entry
// cut, or the pop-up's width against its box's.
QString listaAbiertaCortada(QComboBox *c)
{
    if (!c->isEnabled() || c->focusPolicy() == Qt::NoFocus)
        return QString();
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    const QRect flecha =
        c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, c);
    QTest::mouseClick(c, Qt::LeftButton, {}, flecha.center());
    settle();
    QAbstractItemView *v = c->view();
    if (!v->isVisible())
        return QString(); // an empty list opens none
    QString cortada;
    const int ancho = v->viewport()->width();
    for (int i = 0; i < c->count() && cortada.isEmpty(); ++i)
        if (v->sizeHintForIndex(c->model()->index(i, c->modelColumn(), c->rootModelIndex()))
                .width() > ancho)
            cortada = QString("\"%1\" in %2 px").arg(c->itemText(i)).arg(ancho);
    if (cortada.isEmpty() && v->window()->width() < c->width())
        cortada = QString("pop-up %1 px for a box of %2").arg(v->window()->width()).arg(c->width());
    QTest::keyClick(v, Qt::Key_Escape);
    settle();
    if (v->isVisible())
        c->hidePopup();
    return cortada;
}

// The grid writes its numbers through the system's one number display.
bool muestraNumeros(const QAbstractItemView *g)
{
    const QAbstractItemModel *m = g->model();
    while (auto *proxy = qobject_cast<const QAbstractProxyModel *>(m))
        m = proxy->sourceModel();
    return !m || qobject_cast<const ModeloGrid *>(m);
}

// The grid's column headings that their columns cut.
QStringList cabecerasCortadas(const QTableView *g)
{
    QStringList cortadas;
    const QHeaderView *h = g->horizontalHeader();
    if (!g->model() || h->isHidden())
        return cortadas;
    const int margen = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
            continue;
        const QString t = g->model()->headerData(i, Qt::Horizontal).toString();
        if (!t.isEmpty() && h->fontMetrics().horizontalAdvance(t) + margen > h->sectionSize(i))
            cortadas << t;
    }
    return cortadas;
}

// The tab strip needs its arrows, or cuts a tab's caption.
bool pestanasCortadas(const QTabBar *t)
{
    for (const QToolButton *flecha : t->findChildren<QToolButton *>())
        if (flecha->isVisible())
            return true;
    const int espacio = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
    for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i))
            continue;
        const QRect r = t->tabRect(i);
        QString texto = t->tabText(i);
        texto.remove(QRegularExpression("&(?!&)"));
        if (!t->rect().contains(r) ||
            t->fontMetrics().horizontalAdvance(texto) + espacio > r.width() + 1)
            return true;
    }
    return false;
}

// A label of one or more plain lines wider than it shows.
bool etiquetaCortada(const QLabel *l)
{
    if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull() ||
        l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
        return false;
    QString t = l->text();
    t.remove(QRegularExpression("&(?!&)"));
    int ancho = 0;
    for (const QString &linea : t.split('\n'))
        ancho = std::max(ancho, l->fontMetrics().horizontalAdvance(linea));
    const int margen = 2 * l->margin() + std::max(0, l->indent());
    return ancho + margen > l->contentsRect().width();
}

// A frame's title wider than the frame shows it.
bool tituloDeMarcoCortado(const QGroupBox *g)
{
    return !g->title().isEmpty() &&
           g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width();
}
} // namespace

class TstVentanas : public QObject
{
    Q_OBJECT
    QMainWindow *m_main = nullptr;
    QMdiArea *m_area = nullptr;

    // Where the window's frame lies beyond what the main window's client
    // area shows and its scroll bars reach; empty when it lies within.
    QString fueraDeAlcance(const QMdiSubWindow &sub) const
    {
        const QRect g = sub.geometry();
        const QSize vista = m_area->viewport()->size();
        if (g.x() < 0 || g.y() < 0)
            return QString("at %1,%2").arg(g.x()).arg(g.y());
        const int masAncho = g.right() + 1 - vista.width(),
                  masAlto = g.bottom() + 1 - vista.height();
        if (masAncho > 0 && m_area->horizontalScrollBar()->maximum() < masAncho)
            return QString("%1 px beyond the right edge").arg(masAncho);
        if (masAlto > 0 && m_area->verticalScrollBar()->maximum() < masAlto)
            return QString("%1 px beyond the bottom edge").arg(masAlto);
        return QString();
    }

    QWidget *abrir(const QString &name)
    {
        QWidget *w = WindowRegistry::show(name);
        settle();
        if (!w || !w->isVisible())
            return nullptr;
        return w;
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        // The windows read a fresh installation, whatever tests ran before, and catalogues as
        // a clinic fills them, with names as long as their columns take (up to 45 characters,
        // in wide capitals): the lists, built before their entries come or when entered, show
        // every one of them whole.
        QStringList nombres;
        for (const Tabla &t : tablas())
            nombres << t.nombre;
        TestDatabases::reset(nombres);
        const QString largo45 = "MEDICAMENTOS ANTIINFLAMATORIOS NO ESTEROIDEOS";
        const QString largo30 = "ANTIPARASITARIOS MAMIFEROS WW";
        QCOMPARE(largo45.size(), 45);
        QCOMPARE(largo30.size(), 29);
        TestDatabases::exec(
            "insert into categoria (categoria, id_grupo, porcentaje) values "
            "('Alimentos', 1, 0), ('Medicinas', 2, 0), ('Accesorios', 3, 0), ('Vacunas', 1, 0), "
            "('Servicios', 2, 30), ('Laboratorio', 3, 0), ('Higiene', 1, 0), ('Cirugía', 2, 0), "
            "('ANTIBIOTICOS', 2, 0), ('INMUNIZACIONES', 1, 0), ('" +
            largo45 + "', 2, 0)");
        const QStringList siembra = {
            "insert into grupos (id_grupo, grupo) values (901, '" + largo45 + "')",
            "insert into proveedores (cod_proveedor, nombre_proveedor, rif) values "
            "('P-901', 'DISTRIBUIDORA VETERINARIA WWW DEL CENTRO CA', 'J-123')",
            "insert into especies (idespeciepk, especie) values (901, '" + largo30 + "')",
            "insert into razas (idrazapk, raza, idespeciepk) values (901, '" + largo30 + "', 901)",
            "insert into tipoconsultas (nombre, descripcion) values ('" + largo45 + "', 'x')",
            "insert into medicamentos (medicamento, indicacion) values ('" + largo45 + "', 'x')",
            "insert into presentaciones (id_presentacion, presentacion, tipo) values (901, '" +
                largo45 + "', 'x')",
            "insert into tipo_producto (id_tipoproducto, tipoproducto) values (901, '" + largo45 +
                "')",
            "insert into tiempos (tiempo, indicacion) values ('" + largo45 + "', 'x')",
            "insert into recomendaciones (recomendacion, descripcion) values ('" + largo45 +
                "', 'x')",
            "insert into vacunas (vacuna) values ('" + largo45 + "')",
            "insert into usuarios (login, clave, nombre_usuario, profesion, nivel) values "
            "('largo', 'x', 'MARIA DE LOS ANGELES WWW RODRIGUEZ MONTILLA', 'Medico Veterinario', "
            "'Medico')",
        };
        for (const QString &sql : siembra)
            TestDatabases::exec(sql);
        WorkstationSettings s = WorkstationSettings::load();
        s.messagePort = 0;
        QVERIFY(s.save());
        registerAllWindows();
        abrirConexion(Conexion, WorkstationSettings::load().server);
        abrirConexion(Conexion_Local, WorkstationSettings::load().local);
        Module_variable::limpiar();
        sesion().Nivel_Usuario = "Admin";
        sesion().Id_Usuario = 1;
        sesion().Nombre_Usuario = "Admin";
    }

    void init()
    {
        m_main = qobject_cast<QMainWindow *>(WindowRegistry::show("MDI_ppal"));
        QVERIFY(m_main);
        // A main window restored to its own size, as without a window manager.
        m_main->setWindowState(Qt::WindowNoState);
        m_main->resize(1024, 720);
        settle();
        m_area = m_main->findChild<QMdiArea *>("MDIClient");
        QVERIFY(m_area);
    }
    void cleanup()
    {
        ScriptedBoxes boxes; // whatever closing asks is answered
        WindowRegistry::unloadAll();
        settle();
    }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("name");
        QStringList names = WindowRegistry::names();
        names.sort();
        for (const QString &n : names)
            if (!sinAbrir.contains(n))
                QTest::newRow(qPrintable(n)) << n;
    }

    // Inside the main window: the window's frame lies in the client area, or
    // starts at its top-left corner and the area scrolls to its far edges. A
    // window of its own lies on the screen.
    void everyWindow()
    {
        QFETCH(QString, name);
        ScriptedBoxes boxes;
        QWidget *w = abrir(name);
        if (!w)
            QSKIP("the window does not stay open without data");

        // Only the windows of their own by nature stand outside the main window.
        const bool propia = name == "Mensajeria" || name == "Form_loginmantenimiento";
        QCOMPARE(qobject_cast<QMdiSubWindow *>(w->parentWidget()) == nullptr, propia);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
            const QString f = fueraDeAlcance(*sub);
            QVERIFY2(f.isEmpty(), qPrintable(f));
        } else {
            const QRect pantalla = w->screen()->geometry();
            QVERIFY2(pantalla.contains(w->frameGeometry().topLeft()), qPrintable(name));
        }

        // No visible button shows its object name, nor shows nothing at all
        // (the arrows of a tab bar draw themselves).
        QStringList mudos;
        recorrerPestanas(w, [&] {
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
                if (!b->isVisible() || b->objectName().isEmpty() ||
                    b->objectName().startsWith("qt_"))
                    continue;
                auto *tool = qobject_cast<QToolButton *>(b);
                if (!qobject_cast<QPushButton *>(b) && !tool && !b->inherits("Boton_Imagen"))
                    continue;
                if (tool && tool->arrowType() != Qt::NoArrow)
                    continue;
                if ((b->text() == b->objectName() && esIdentificador(b->objectName())) ||
                    (b->text().isEmpty() && b->icon().isNull()))
                    mudos << b->objectName() + " \"" + b->text() + "\"";
            }
        });
        mudos.removeDuplicates();
        QVERIFY2(mudos.isEmpty(), qPrintable(mudos.join(", ")));

        // Every picture of the window's buttons, its frames' included whether
        // shown or not, is drawn at one size (a picture narrower than it is
        // tall, or the reverse, by its longer side).
        QMap<int, QStringList> tamanos; // 24 → the buttons drawn so
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            if (b->icon().isNull() || b->objectName().isEmpty() ||
                b->objectName().startsWith("qt_") || b->window() != w->window())
                continue;
            auto *tool = qobject_cast<QToolButton *>(b);
            if (tool && tool->arrowType() != Qt::NoArrow)
                continue;
            QSize s;
            if (auto *imagen = qobject_cast<Boton_Imagen *>(b))
                s = imagen->tamanoImagen();
            else if (qobject_cast<QPushButton *>(b) || tool)
                s = b->icon().actualSize(b->iconSize());
            else
                continue;
            tamanos[std::max(s.width(), s.height())] << b->objectName();
        }
        QStringList varios;
        for (auto i = tamanos.cbegin(); i != tamanos.cend(); ++i)
            varios << QString("%1 px (%2)").arg(i.key()).arg(i.value().join(", "));
        QVERIFY2(tamanos.size() <= 1,
                 qPrintable("pictures of several sizes: " + varios.join("; ")));

        // Every frame laid over other controls paints its own background:
        // the window drawn where the frame lies equals the frame drawn alone.
        // Frames the window keeps hidden until a command (charge, search and
        // panel frames) are shown the way the command shows them.
        QStringList transparentes;
        recorrerPestanas(w, [&] {
            for (QWidget *f : w->findChildren<QWidget *>()) {
                if (!esMarco(f) || f->isWindow() || f->window() != w->window())
                    continue;
                const bool oculto = f->isHidden();
                if (oculto && !f->parentWidget()->isVisible())
                    continue;
                if (oculto) {
                    f->show();
                    f->raise();
                }
                settle();
                if (f->isVisible() && cubreAlgo(f)) {
                    const QRect enVentana(f->mapTo(w, QPoint(0, 0)), f->size());
                    const QRect visible = enVentana.intersected(w->rect());
                    if (!visible.isEmpty()) {
                        const QImage encima =
                            w->grab(visible).toImage().convertToFormat(QImage::Format_RGB32);
                        const QImage solo = f->grab(visible.translated(-enVentana.topLeft()))
                                                .toImage()
                                                .convertToFormat(QImage::Format_RGB32);
                        if (encima != solo)
                            transparentes << f->objectName();
                    }
                }
                if (oculto)
                    f->hide();
            }
        });
        transparentes.removeDuplicates();
        QVERIFY2(transparentes.isEmpty(), qPrintable(transparentes.join(", ")));
    }

    void everyControl_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("main");
        QStringList names = WindowRegistry::names();
        names.sort();
        for (const QSize &m : {QSize(1366, 900), QSize(1024, 720)})
            for (const QString &n : names)
                if (!sinAbrir.contains(n))
                    QTest::newRow(
                        qPrintable(QString("%1 %2x%3").arg(n).arg(m.width()).arg(m.height())))
                        << n << m;
    }

    // In a main window maximised on either screen, on every tab: every
    // visible control lies whole inside its window (the main window's scroll
    // bars reach the window's far edges; a scroll area's reach those of its
    // content), every caption whole in its button, every box a person types
    // into takes a bounded text (a column's length, or its own), every grid
    // writes numbers through the one number display.
    void everyControl()
    {
        QFETCH(QString, name);
        QFETCH(QSize, main);
        m_main->resize(main);
        settle();
        ScriptedBoxes boxes;
        QWidget *w = abrir(name);
        if (!w)
            QSKIP("the window does not stay open without data");
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
            const QString f = fueraDeAlcance(*sub);
            QVERIFY2(f.isEmpty(), qPrintable(f));
        }
        // The window's title whole in its frame's title bar.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
            QStyleOptionTitleBar o;
            o.initFrom(sub);
            o.text = sub->windowTitle();
            o.titleBarFlags = sub->windowFlags();
            o.titleBarState = int(sub->windowState());
            o.rect = QRect(0, 0, sub->width(),
                           sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub));
            const QRect etiqueta = sub->style()->subControlRect(QStyle::CC_TitleBar, &o,
                                                                QStyle::SC_TitleBarLabel, sub);
            QFont negrita = sub->font();
            negrita.setBold(true);
            QVERIFY2(QFontMetrics(negrita).horizontalAdvance(o.text) <= etiqueta.width(),
                     qPrintable("title cut: " + o.text));
        }
        QStringList fuera, sinTope, largos, rejas, captions, listas, abiertas, cabeceras, pestanas,
            etiquetas;
        // Every frame the window keeps hidden until a command (provider, pending list, save,
        // search frames) is measured too, shown as its command shows it.
        // A frame kept hidden inside one (the cheque's inside the charge frame) is shown and
        // measured with it.
        const auto medirMarcosOcultos = [&](const std::function<void(QWidget *)> &medir) {
            medir(nullptr);
            const std::function<void(QWidget *)> dentro = [&](QWidget *raiz) {
                for (QWidget *f : raiz->findChildren<QWidget *>()) {
                    if (!esMarco(f) || f->isWindow() || f->window() != w->window() ||
                        !f->isHidden() || !f->parentWidget()->isVisible() ||
                        WindowRegistry::isKeptOutOfView(*f))
                        continue;
                    f->show();
                    f->raise();
                    settle();
                    medir(f);
                    dentro(f);
                    f->hide();
                }
            };
            dentro(w);
        };
        recorrerPestanas(w, [&] {
            medirMarcosOcultos([&](QWidget *marco) {
                for (QWidget *c : w->findChildren<QWidget *>()) {
                    if (!c->isVisible() || c->window() != w->window())
                        continue;
                    if (marco && !marco->isAncestorOf(c) && c != marco)
                        continue;
                    if (auto *l = qobject_cast<QLabel *>(c); l && etiquetaCortada(l))
                        etiquetas << describir(c) + " \"" + l->text() + "\"";
                    if (auto *g = qobject_cast<QGroupBox *>(c); g && tituloDeMarcoCortado(g))
                        etiquetas << describir(c) + " \"" + g->title() + "\"";
                    if (auto *t = qobject_cast<QTabBar *>(c); t && pestanasCortadas(t))
                        pestanas << describir(t->parentWidget() ? t->parentWidget() : t);
                    if (!esControl(c))
                        continue;
                    bool apartado = false;
                    for (const QWidget *p = c; p && p != w; p = p->parentWidget())
                        apartado = apartado || WindowRegistry::isKeptOutOfView(*p);
                    if (apartado)
                        continue;
                    if (const QString f = cortado(c, w); !f.isEmpty())
                        fuera << f;
                    // Every box that stores text, those of the frames kept hidden too,
                    // takes what its column holds and no more.
                    if (const std::optional<int> t = tope(c)) {
                        if (*t == 0)
                            sinTope << describir(c);
                        else if (const std::optional<int> n = columna(c); n && *t > *n)
                            largos << QString("%1 takes %2 characters, its column %3")
                                          .arg(describir(c))
                                          .arg(*t)
                                          .arg(*n);
                    }
                    if (auto *g = qobject_cast<QTableView *>(c); g && !muestraNumeros(g))
                        rejas << describir(c);
                    if (auto *b = qobject_cast<QAbstractButton *>(c); b && captionCortada(b))
                        captions << describir(c);
                    if (auto *l = qobject_cast<QComboBox *>(c); l && listaEstrecha(l))
                        listas << describir(c);
                    if (auto *l = qobject_cast<QComboBox *>(c))
                        if (const QString e = listaAbiertaCortada(l); !e.isEmpty())
                            abiertas << describir(c) + " " + e;
                    if (auto *g = qobject_cast<QTableView *>(c))
                        for (const QString &h : cabecerasCortadas(g))
                            cabeceras << describir(c) + " \"" + h + "\"";
                }
            });
        });
        for (QStringList *l : {&fuera, &sinTope, &largos, &rejas, &captions, &listas, &abiertas,
                               &cabeceras, &pestanas, &etiquetas})
            l->removeDuplicates();
        // Every fault of the window at once.
        QStringList faltas;
        const std::pair<const char *, const QStringList *> listados[] = {
            {"cut: ", &fuera},
            {"no length limit: ", &sinTope},
            {"longer than its column: ", &largos},
            {"numbers not as the clinic writes them: ", &rejas},
            {"caption cut: ", &captions},
            {"an entry cut: ", &listas},
            {"an entry cut in the open list: ", &abiertas},
            {"grid heading cut: ", &cabeceras},
            {"tabs cut or scrolled: ", &pestanas},
            {"label cut: ", &etiquetas}};
        for (const auto &[que, lista] : listados)
            if (!lista->isEmpty())
                faltas << QString::fromLatin1(que) + lista->join("; ");
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join("\n")));
    }

    // Frames that come into view on a command hold their controls whole.
    void framesShownOnACommandHoldTheirControls_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("then");       // a button of the frame pressed next
        QTest::addColumn<QStringList>("inside"); // controls that must lie inside it
        // The pending-invoice list: "Modificar" and its yellow mode box.
        QTest::newRow("pending invoices")
            << "Form_venta"
            << "Boton_buscarctaporcobrar"
            << "FrameFPCB"
            << "Command13" << QStringList{"Command13", "Text1", "Text3"};
        // The users' search slides up into the window, its grid's frame whole.
        QTest::newRow("users search") << "Nominas"
                                      << "Buscar"
                                      << "FrameReja"
                                      << "" << QStringList{"RejaConsulta", "Atras"};
    }
    void framesShownOnACommandHoldTheirControls()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, frame);
        QFETCH(QString, then);
        QFETCH(QStringList, inside);
        ScriptedBoxes boxes;
        QWidget *w = abrir(window);
        QVERIFY(w);
        auto *b = w->findChild<QAbstractButton *>(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        settle();
        if (!then.isEmpty()) {
            auto *t = w->findChild<QAbstractButton *>(then);
            QVERIFY(t);
            QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
            settle();
        }
        auto *f = w->findChild<QWidget *>(frame);
        QVERIFY(f && f->isVisible());
        // The frame lies in what the window shows.
        QVERIFY2(w->rect().contains(QRect(f->mapTo(w, QPoint(0, 0)), f->size())),
                 qPrintable(QString("%1 at %2,%3 %4x%5 in %6x%7")
                                .arg(frame)
                                .arg(f->mapTo(w, QPoint(0, 0)).x())
                                .arg(f->mapTo(w, QPoint(0, 0)).y())
                                .arg(f->width())
                                .arg(f->height())
                                .arg(w->width())
                                .arg(w->height())));
        for (const QString &n : inside) {
            auto *c = f->findChild<QWidget *>(n);
            QVERIFY2(c && c->isVisible(), qPrintable(n));
            QVERIFY2(f->rect().contains(QRect(c->mapTo(f, QPoint(0, 0)), c->size())),
                     qPrintable(n));
            // Nor does another control of the frame lie over it (the frame's "X").
            for (QObject *o : c->parentWidget()->children()) {
                auto *otro = qobject_cast<QWidget *>(o);
                if (otro && otro != c && otro->isVisible() && esControl(otro))
                    QVERIFY2(!otro->geometry().intersects(c->geometry()),
                             qPrintable(n + " under " + describir(otro)));
            }
        }
    }
};

DOVRANA_TEST_MAIN(TstVentanas)
#include "tst_ventanas.moc"
