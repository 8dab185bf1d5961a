#include "Form_consultaprecio.h"

#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FocusChain.h"
#include "Imagenes.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "ToolbarFlag.h"
#include "Utilidades.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Modulo_Abrir;
using namespace Mensajes;

namespace {

const QString listaSql = QStringLiteral(
    "SELECT cod_producto,nombre_producto,descripcion,precio,cantidad FROM productos");

const QColor colorFoco{255, 255, 128};

void fallo(const DbError &e)
{
    MsgBox(e.description(), vbCritical);
}

QLabel *dato(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(260);
    return l;
}

} // namespace

Form_consultaprecio::Form_consultaprecio(QWidget *parent) : Guarded(parent)
{
    setObjectName(QStringLiteral("Form_consultaprecio"));
    setWindowTitle(QStringLiteral("CONSULTA DE PRECIO"));
    resize(900, 520);

    auto *layout = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(SSTab1);

    auto *rapida = new QWidget(SSTab1);
    auto *g = new QGridLayout(rapida);
    Text_codigo = new QLineEdit(rapida);
    Text_codigo->setObjectName(QStringLiteral("Text_codigo"));
    Text_Producto = dato(rapida, "Text_Producto");
    text_descripcion = dato(rapida, "text_descripcion");
    Text_Precio = dato(rapida, "Text_Precio");
    Text_cantidad = dato(rapida, "Text_cantidad");
    const struct
    {
        const char *caption;
        QWidget *w;
    } filas[] = {{"CODIGO DEL PRODUCTO", Text_codigo},
                 {"PRODUCTO", Text_Producto},
                 {"DESCRIPCION", text_descripcion},
                 {"PRECIO", Text_Precio},
                 {"CANTIDAD", Text_cantidad}};
    int fila = 0;
    for (const auto &f : filas) {
        g->addWidget(new QLabel(QString::fromLatin1(f.caption), rapida), fila, 0);
        g->addWidget(f.w, fila, 1);
        ++fila;
    }
    auto *Picture1 = new QFrame(rapida);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    auto *marco = new QVBoxLayout(Picture1);
    marco->addWidget(new QLabel(QStringLiteral("IMAGEN"), Picture1));
    Image_foto = new QLabel(Picture1);
    Image_foto->setObjectName(QStringLiteral("Image_foto"));
    Image_foto->setFixedSize(220, 180);
    Image_foto->setScaledContents(true);
    marco->addWidget(Image_foto);
    g->addWidget(Picture1, 0, 2, 6, 1);
    g->setRowStretch(6, 1);
    SSTab1->addTab(rapida, QStringLiteral("CONSULTA RAPIDA"));

    auto *avanzada = new QWidget(SSTab1);
    auto *a = new QGridLayout(avanzada);
    Combo2 = new QComboBox(avanzada);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->installEventFilter(this);
    Text2 = new QLineEdit(avanzada);
    Text2->setObjectName(QStringLiteral("Text2"));
    a->addWidget(new QLabel(QStringLiteral("Grupo"), avanzada), 0, 0);
    a->addWidget(Combo2, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Busqueda por Palabra"), avanzada), 0, 2);
    a->addWidget(Text2, 0, 3);
    DataGrid1 = new QTableView(avanzada);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_modelo = new ModeloGrid(DataGrid1);
    DataGrid1->setModel(m_modelo);
    a->addWidget(DataGrid1, 1, 0, 1, 4);
    SSTab1->addTab(avanzada, QStringLiteral("CONSULTA AVANZADA"));

    for (QLineEdit *e : {Text_codigo, Text2}) {
        FocusChain::paint(e, Qt::white);
        e->installEventFilter(this);
    }

    connect(Combo2, &QComboBox::activated, this,
            [this](int i) { filtrarGrupo(Combo2->itemText(i)); });
    connect(Text2, &QLineEdit::textChanged, this, &Form_consultaprecio::buscarPalabra);
    connect(DataGrid1, &QTableView::clicked, this, &Form_consultaprecio::elegirFila);

    Utilidades::Centrar_Formulario(*this);
    llenarGrid(listaSql, {});
}

void Form_consultaprecio::llenarGrid(const QString &sql, const QVariantList &params)
{
    try {
        m_modelo->abrir(QStringLiteral("rs_aux1"), Conexion, sql, params);
    } catch (const DbError &e) {
        fallo(e);
    }
    const struct
    {
        const char *caption;
        int width;
    } columnas[] = {{" CODIGO ", 3000},
                    {" NOMBRE DEL PRODUCTO ", 5000},
                    {" DESCRIPCION ", 5000},
                    {" PRECIO ", 2000},
                    {" CANTIDAD ", 1500}};
    for (int c = 0; c < 5; ++c) {
        m_modelo->setColumna(c, QString::fromLatin1(columnas[c].caption));
        ModeloGrid::setAncho(*DataGrid1, c, columnas[c].width);
    }
}

void Form_consultaprecio::buscarPalabra(const QString &palabra)
{
    llenarGrid(listaSql + QStringLiteral(" where descripcion like ? escape '!' or descripcion "
                                         "like ? escape '!' order by descripcion"),
               {Cajas::patronContiene(palabra), Cajas::patronContiene(palabra.toUpper())});
}

void Form_consultaprecio::filtrarGrupo(const QString &grupo)
{
    llenarGrid(QStringLiteral("SELECT p.cod_producto,p.nombre_producto,p.descripcion,p.precio,"
                              "p.cantidad FROM productos p, categoria c WHERE "
                              "p.cod_categoria=c.cod_categoria and c.categoria like ? escape '!' "
                              "order by p.nombre_producto"),
               {Cajas::escaparLike(grupo)});
}

void Form_consultaprecio::llenarGrupos()
{
    Combo2->clear();
    try {
        RecordsetPtr r = rs(QStringLiteral("rs_categoria"));
        if (r->isOpen() && r->recordCount() > 0) {
            for (r->moveFirst(); !r->eof(); r->moveNext())
                Combo2->addItem(RecordsetModel::cellText(r->field(QStringLiteral("categoria"))));
            r->moveFirst();
        }
    } catch (const DbError &e) {
        fallo(e);
    }
    Combo2->setCurrentIndex(-1);
    Combo2->clearEditText();
}

bool Form_consultaprecio::consultar(const QString &codigo)
{
    bool hallado = false;
    try {
        RecordsetPtr r = rs(QStringLiteral("rs_productos"));
        if (r->isOpen() && r->recordCount() > 0) {
            for (r->moveFirst(); !r->eof(); r->moveNext()) {
                if (RecordsetModel::cellText(r->field(QStringLiteral("cod_producto"))) != codigo)
                    continue;
                double precio = r->field(QStringLiteral("precio")).toDouble();
                if (RecordsetModel::cellText(r->field(QStringLiteral("exento"))) ==
                    QLatin1String("NO"))
                    precio +=
                        precio *
                        rs(QStringLiteral("rs_iva"))->field(QStringLiteral("por_iva")).toDouble() /
                        100;
                Text_Producto->setText(
                    RecordsetModel::cellText(r->field(QStringLiteral("nombre_producto"))));
                text_descripcion->setText(
                    RecordsetModel::cellText(r->field(QStringLiteral("descripcion"))));
                Text_Precio->setText(Conversiones::moneda(precio));
                const QVariant cantidad = r->field(QStringLiteral("cantidad"));
                Text_cantidad->setText(
                    cantidad.isNull() ? QString() : Conversiones::general(cantidad.toDouble()));
                const QImage foto =
                    Imagenes::leer(RecordsetModel::cellText(r->field(QStringLiteral("foto"))));
                if (foto.isNull())
                    Image_foto->clear();
                else
                    Image_foto->setPixmap(QPixmap::fromImage(foto));
                hallado = true;
                break;
            }
            r->moveFirst();
        }
    } catch (const DbError &e) {
        fallo(e);
        return false;
    }
    if (!hallado) {
        for (QLabel *l : {Text_Producto, text_descripcion, Text_Precio, Text_cantidad, Image_foto})
            l->clear();
        MsgBox(QStringLiteral("Producto no encontrado"), vbInformation,
               QStringLiteral("busqueda de precios"));
        Text_codigo->setFocus(Qt::OtherFocusReason);
    }
    return hallado;
}

void Form_consultaprecio::elegirFila(const QModelIndex &index)
{
    // The row's code, whatever cell of it was clicked.
    if (consultar(RecordsetModel::cellText(m_modelo->claveDeFila(index))))
        SSTab1->setCurrentIndex(0);
    // The next code typed replaces the last one.
    if (auto *e = qobject_cast<QLineEdit *>(focusWidget()))
        e->selectAll();
}

bool Form_consultaprecio::eventFilter(QObject *watched, QEvent *event)
try {
    const bool entra = event->type() == QEvent::FocusIn, sale = event->type() == QEvent::FocusOut;
    if (entra || sale) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        const bool deVerdad = r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
        if (watched == Text_codigo || watched == Text2) {
            if (entra)
                FocusChain::paint(static_cast<QWidget *>(watched), colorFoco);
            else if (deVerdad)
                FocusChain::paint(static_cast<QWidget *>(watched), Qt::white);
        }
        if (watched == Combo2 && entra && deVerdad)
            llenarGrupos();
    }
    if (watched == Text_codigo && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !Text_codigo->text().isEmpty()) {
            consultar(Text_codigo->text());
            if (auto *e = qobject_cast<QLineEdit *>(focusWidget()))
                e->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void Form_consultaprecio::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    QWidget::closeEvent(event);
}
