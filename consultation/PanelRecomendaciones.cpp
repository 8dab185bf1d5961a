#include "PanelRecomendaciones.h"
#include "Compartidos.h"

#include "Cajas.h"
#include "DbError.h"
#include "FabricaControles.h"
#include "Modulo_Abrir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

PanelRecomendaciones::PanelRecomendaciones(QWidget *parent, QPlainTextEdit *recomendaciones)
    : PanelCatalogo(
          parent,
          {QStringLiteral("Frame_Recomendaciones"), QStringLiteral("Recomendaciones"),
           QStringLiteral("Text_rbus"), QStringLiteral("DataGrid4"),
           QStringLiteral(" RECOMENDACIÓN "),
           QStringLiteral("select id_recomendacion, recomendacion from recomendaciones "
                          "where recomendacion like ? escape '!' order by recomendacion asc"),
           QStringLiteral("Command8"), QStringLiteral("Command6"), QStringLiteral("Command9")}),
      m_recomendaciones(recomendaciones)
{
    Text_Rec_Sel =
        FabricaControles::caja(this, QStringLiteral("Text_Rec_Sel"), enTwips(120, 3360, 6750, 315));
    QPalette azul = Text_Rec_Sel->palette();
    azul.setColor(QPalette::Base, FabricaControles::azulClaro);
    Text_Rec_Sel->setPalette(azul);
    FabricaControles::etiqueta(this, {}, QStringLiteral("Recomendación Seleccionada"),
                               enTwips(120, 3690, 4000, 255));
    Text4 = new QPlainTextEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setGeometry(enTwips(120, 3960, 4815, 2415));
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Both are composed into the visit's recommendations, which their column bounds.
    Cajas::sinColumna(Text_Rec_Sel);
    Cajas::sinColumna(Text4);
    auto *agregarBoton =
        FabricaControles::boton(this, QStringLiteral("Command5"), QStringLiteral("Agregar"),
                                enTwips(5280, 5400, 1455, 495));
    connect(agregarBoton, &QPushButton::clicked, this, [this] { agregar(); });
}

void PanelRecomendaciones::elegir(int clave)
{
    QString nombre, descripcion;
    try {
        RecordsetPtr &r = Compartidos::general();
        r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        r->open(
            QStringLiteral(
                "select r.id_recomendacion, r.recomendacion, r.descripcion from recomendaciones r "
                "where r.id_recomendacion=?"),
            {clave});
        if (r->eof())
            return; // deleted meanwhile
        nombre = r->field(QStringLiteral("recomendacion")).toString();
        descripcion = r->field(QStringLiteral("descripcion")).toString();
    } catch (const DbError &e) {
        mostrarError(e);
        return;
    }
    Text_Rec_Sel->setText(nombre);
    Text4->setPlainText(descripcion.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Text4->setFocus(Qt::OtherFocusReason);
}

void PanelRecomendaciones::agregar()
{
    // The description as edited, never the short name.
    const QString actual = m_recomendaciones->toPlainText();
    const QString texto = Text4->toPlainText();
    m_recomendaciones->setPlainText(actual.isEmpty() ? texto
                                                     : actual + QStringLiteral("\n\n") + texto);
    Text4->clear();
    Text_Rec_Sel->clear();
    vaciarPalabra();
    m_palabra->setFocus(Qt::OtherFocusReason);
}
