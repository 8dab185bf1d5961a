#pragma once

#include "FichaConsulta.h"
#include "Guarded.h"
#include "Recordset.h"

#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <vector>

class Boton_Imagen;
class ModeloGrid;
class PanelImagenes;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTimeEdit;

// The consultation window: the clinical history of one animal. It loads the
// animal whose number the session hands over (Id_Mascota) each time it is
// created, proposes the next consultation number and stores the visit.
class Consulta : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Consulta(QWidget *parent = nullptr);

    // Empties the window for a new consultation.
    void limpiartodo();
    // Show the current photo, the current laboratory image of the animal's lists.
    void Mostrar();
    void Mostrar_lab();
    // Loads the animal in Id_Mascota (after a pick in TextPaciente).
    void Activar_Carga_Mascota();
    // Shows the current consultation of the window's list.
    void Mostrar_Consulta();
    // Shows the consultation the waiting list handed over (Id_Consulta).
    void buscar_consultas();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Carga { Ventana, Eleccion, Nuevo };

    void construirBotones();
    void construirIdentificacion(QWidget *tab);
    void construirGeneral(QWidget *tab);
    void construirImagenes(QWidget *tab);
    void construirLaboratorioImagenes(QWidget *tab);
    void construirResumen(QWidget *tab);
    void construirRecordatorios(QWidget *tab);
    void construirPeluqueria(QWidget *tab);
    void construirCertificado(QWidget *tab);
    void construirResultados(QWidget *tab);

    void cargar();
    // The animal load; false when it ended early (no header, a database error).
    bool cargarMascota(Carga uso, int idMascota);
    void CargarRecordatorios();
    void CargarVacunas();
    void vaciarVacunas();
    void nuevo();
    void guardar();
    void listarMascotas();
    void elegirMascota(int index);
    void ponerRangos();
    void mostrarEdad();
    void normalizarPeso();
    void cerrar();

    // What the boxes show, for a print or a vaccination.
    FichaConsulta ficha() const;
    void imprimirRecipe();
    void imprimirHoja();
    void listarVacunas();
    void ponerRefuerzo();
    void registrarVacuna();
    void vaciarListaVacunas();
    void marcarRecordatorio(const QModelIndex &index);
    void imprimirPeluqueria();
    void abrirPropietario();
    void nuevaMascota();
    void actualizar();
    void listarVeterinarios();
    void elegirVeterinario(int index);

    // The display of a stored consultation's values (none: an empty one).
    void mostrarValores(const QVariantMap &valores);
    static QVariantMap valoresDe(const Recordset &r);
    void paso(bool adelante);
    void buscarNumero();
    void modificar();
    void eliminar();
    // The values the boxes give the consultation's columns, in the record's
    // order; nothing when the weight is not a number (the user is told).
    std::optional<QList<QPair<QString, QVariant>>> valoresDeCajas();

    // Texts of the multi-line boxes as they are stored: line breaks CR LF.
    static QString textoGuardado(const QPlainTextEdit *box);
    static void mostrarTexto(QPlainTextEdit *box, const QString &stored);

    QTabWidget *Tabs_Consulta;
    QComboBox *TextPaciente;
    QDateEdit *TextFechaConsulta;

    QLineEdit *TextNombrePro, *TextCedula, *TextTelefono;
    QComboBox *Text_vete;
    QLineEdit *TextNum, *textConsulta;
    QRadioButton *Option1, *Option2;
    QTimeEdit *TextHoraConsulta;
    QLineEdit *TextBuscarNumero;
    QLineEdit *TextEspecie, *TextRaza, *TextChip, *TextSexo, *Text_color_mascota, *Text_placa,
        *Text_fnaciemiento, *Text_edad_mascota, *Text_peso_mascota;

    QPlainTextEdit *Text_motivo, *Sintomas, *Text_pcomplementarias, *Diagnostico, *Diagnostico2, *Tratamiento,
        *Indicaciones, *Text_recipe, *Text_recomendaciones;
    std::vector<QPlainTextEdit *> m_cadena; // the Enter chain, in order

    QLabel *ImageRadio;
    QPlainTextEdit *TextDescripcionRadio;
    QLabel *Image_l;
    QPlainTextEdit *TextDescripcionRadio_lab;

    QTableView *RejaConsulta, *DataGrid1, *DataGrid2;
    ModeloGrid *m_resumen, *m_recordatorios, *m_vacunas;

    QLineEdit *Text13;
    std::vector<QCheckBox *> m_servicios; // Check1 to Check6
    std::vector<QLineEdit *> m_corte; // Text6 to Text12

    QComboBox *Combo1;
    QDateEdit *DTPicker1, *DTPicker2;
    QRadioButton *m_intervalos[3];
    Boton_Imagen *Image10;
    QString m_veterinarioMostrado; // what Text_vete showed before a choice

    QComboBox *Combo_tm;
    std::vector<QLineEdit *> m_hematologia, m_quimica;
    std::vector<QLabel *> m_viHematologia, m_vfHematologia, m_viQuimica, m_vfQuimica;

    RecordsetPtr m_consultas; // the animal's consultations, by number (by date after a hand-off)
    int m_enPantalla = 0;     // idconsulta of the consultation on screen, 0: none
    PanelImagenes *m_panelFotos = nullptr;
    PanelImagenes *m_panelLab = nullptr;
};
