/*
 * The picture is looked up once, when the movie path is set; painting only chooses between that
 * stored pixmap and a drawn gradient.
 */
#include "Banner.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>

Banner::Banner(QWidget *parent) : QWidget(parent) {}

QString Banner::rutaFlash(const QString &archivo)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Flash/") + archivo;
}

void Banner::setMovie(const QString &path)
{
    m_movie = path;
    const QFileInfo f(path);
    // Only the last suffix is dropped, so busqueda.swf looks for busqueda.png and a.b.swf for
    // a.b.png, in the movie's own folder.
    const QString png = f.path() + '/' + f.completeBaseName() + QStringLiteral(".png");
    m_picture = QFileInfo::exists(png) ? QPixmap(png) : QPixmap();
    update();
}

void Banner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        // The picture is stretched over the whole widget without keeping its proportions, so a
        // wide banner widens it.
        p.drawPixmap(rect(), m_picture);
        return;
    }
    QLinearGradient g(rect().topLeft(), rect().topRight());
    g.setColorAt(0, QColor(32, 84, 140));
    g.setColorAt(1, QColor(150, 200, 235));
    p.fillRect(rect(), g);
    if (!m_leyenda)
        return;
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.6);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Dovrana")
                                                             : QCoreApplication::applicationName());
}
