#pragma once

#include "Boton_Imagen.h"
#include "EscrituraImagenes.h"
#include "EstadoConsulta.h"
#include "Guarded.h"
#include "Recordset.h"

#include <QObject>
#include <QString>
#include <array>

class QLabel;
class QPlainTextEdit;
class QWidget;

// One picture tab of the consultation window: the animal's photos or its
// laboratory images, browsed one at a time, each stored by its file path and
// a description. Both tabs work alike; what differs is named by Roles.
//
// Only the picture in view is changed or deleted: the row the display step
// last showed, until the picture area is emptied or another animal's list is
// read. After a store or a change the row written is shown and in view.
class PanelImagenes : public Guarded<QObject>
{
    Q_OBJECT
public:
    struct Boton
    {
        const char *nombre;
        const char *tooltip;
        Boton_Imagen::Relieve relieve;
        const char *texto; // null: a picture, the standard icon of its role
    };
    struct Roles
    {
        EscrituraImagenes::Tabla tabla;     // the table and its columns
        const char *area, *cajaDescripcion; // the picture and its description box
        // In this order: choose a file, store, change, delete, previous, next.
        std::array<Boton, 6> botones;
        QString EstadoConsulta::*rutaHeld; // the path of the picture shown or chosen last
        int EstadoConsulta::*idHeld;       // the key of the picture shown last
    };
    static const Roles fotos;
    static const Roles laboratorio;

    PanelImagenes(const Roles &roles, QLabel *area, QPlainTextEdit *descripcion,
                  const std::array<Boton_Imagen *, 6> &botones, QObject *parent);

    // Builds the tab's picture, its description box and its six buttons, laid
    // out alike on both picture tabs, and the panel that works them.
    static PanelImagenes *construir(QWidget *tab, const Roles &roles, QObject *parent);

    // Reads the animal's list again (it stands on its first row); the view
    // is left alone. 0: no animal, an empty list. Raises DbError.
    void abrir(int mascota);
    // Forgets the list and empties the view (another animal is being loaded).
    void olvidar();
    // The display step: the list's current row into the picture area and the
    // description box, and into the held values; with no row, nothing.
    void mostrar();
    // The picture area emptied: nothing is in view any more.
    void vaciarArea();

    int enVista() const { return m_enVista; }

private:
    void mover(bool adelante);
    void elegir();
    void guardar();
    void modificar();
    void eliminar();

    QString &rutaHeld() const;
    int &idHeld() const;
    // The list read again and placed on that picture, which is shown; when it
    // is gone the view is emptied. 0: the list stays on its first row and the
    // view as it is.
    void releer(int poner);
    bool irA(int clave);
    void ponerImagen(const QString &ruta);
    void nadaEnVista();
    void avisoSinImagen() const;

    const Roles &m_roles;
    QLabel *m_area;
    QPlainTextEdit *m_descripcion;
    RecordsetPtr m_lista;
    int m_mascota = 0; // whose list m_lista holds
    int m_enVista = 0; // key of the picture in view, 0: none
};
