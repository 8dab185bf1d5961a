/*
 * Builds the command row of a registry's record frame as a list of button definitions, each paired
 * with its action, then turns the list into widgets placed left to right. The actions call the
 * virtual steps on this object, so a click runs the derived window's version.
 */
#include "RegistroClientes.h"

#include <QList>

void RegistroClientes::crearComandos(QWidget *marco, const Avisos &avisos,
                                     Boton_Imagen::Relieve relieveAceptar,
                                     Boton_Imagen::Relieve relieveModificar,
                                     std::initializer_list<Comando> propios, int y, int ancho,
                                     int paso)
{
    using R = Boton_Imagen::Relieve;
    QList<Comando> fila{
        {{"Nuevo", avisos.nuevo, R::Completo, QStyle::SP_FileIcon}, [this] { nuevo(); }},
        {{"Aceptar", avisos.guardar, relieveAceptar, QStyle::SP_DialogSaveButton},
         [this] { aceptar(); }},
        {{"bton_modificar", avisos.modificar, relieveModificar, QStyle::SP_FileDialogDetailedView},
         [this] { modificar(); }},
        {{"Cancelar", "Cancelar", R::Completo, QStyle::SP_DialogCancelButton},
         [this] { cancelar(); }},
        {{"Eliminar", avisos.eliminar, R::Completo, QStyle::SP_TrashIcon}, [this] { eliminar(); }},
        {{"Buscar", avisos.buscar, R::Completo, QStyle::SP_FileDialogContentsView},
         [this] { buscar(); }}};
    fila.append(QList<Comando>(propios));
    fila.append({{"Salir", "Cerrar", R::Completo, QStyle::SP_DialogCloseButton},
                 [this] { cerrarVentana(); }});
    QList<Boton_Imagen *> hechos;
    // The first button stands at 10 and each later one `paso` further: with a `paso` of 60 they
    // stand at 10, 70 and 130.
    int x = 10;
    for (const Comando &c : fila) {
        // Made one at a time by the pattern's builder, then put in its place.
        Boton_Imagen *b = filaDeBotones(marco, {c.boton}, y, ancho, paso)
                              .value(QString::fromLatin1(c.boton.name));
        b->move(x, y);
        x += paso;
        connect(b, &Boton_Imagen::clicked, this, c.accion);
        hechos << b;
    }
    // Both are taken by position, so Nuevo, Aceptar and bton_modificar must stay the first three
    // entries; a member's own commands come later and cannot shift them.
    Aceptar = hechos.at(1);
    bton_modificar = hechos.at(2);
}
