#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// The decorative banner of several windows. The system names a movie file of
// its Flash folder; here the banner shows a picture of the same name with
// .png when there is one beside it, and otherwise a quiet strip of its own.
// A missing file is never an error.
class Banner : public QWidget
{
    Q_OBJECT
public:
    explicit Banner(QWidget *parent = nullptr);

    // The file of the Flash folder beside the program.
    static QString rutaFlash(const QString &archivo);

    // The movie the banner shows (a full path).
    void setMovie(const QString &path);
    QString movie() const { return m_movie; }
    // Whether a picture stands in for the movie (otherwise the plain strip).
    bool showsPicture() const { return !m_picture.isNull(); }
    // Whether the plain strip writes the program's name; a banner laid behind
    // a window's controls writes none, which they would cover.
    void setLeyenda(bool on)
    {
        m_leyenda = on;
        update();
    }

    QSize sizeHint() const override { return {320, 60}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_movie;
    QPixmap m_picture;
    bool m_leyenda = true;
};
